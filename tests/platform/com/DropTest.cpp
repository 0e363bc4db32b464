/*
 * Checks the block of file paths that a drop hands over, from its making to its release. Lists
 * come from CreateDropFiles or are put together byte by byte, and DragQueryFileA reads them back
 * in three ways: the index kCount asks for the number of paths, a null buffer for the length of
 * one path, and a real buffer for its text. CDropDataObject offers the same lists through
 * IDataObject, where a STGMEDIUM carries the block and says who frees it.
 */
#include "platform/com/Drop.h"
#include "platform/com/DropDataObject.h"
#include "platform/com/ClassFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Passed as the index, it asks DragQueryFileA for the number of paths instead of one path.
constexpr UINT kCount = 0xFFFFFFFFu;

// A block holding exactly the given bytes.
HGLOBAL BlockOf(const std::string& bytes)
{
    // GHND gives a movable block, so the result is a handle and not an address; the bytes can be
    // copied just between GlobalLock and GlobalUnlock. The caller frees the block.
    HGLOBAL memory = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

// The raw bytes of a list's head. offset counts from the start of the block to the first path; the
// string is built with a length because the head contains zero bytes.
std::string Head(DWORD offset, BOOL wide = FALSE)
{
    DROPFILES head{};
    head.pFiles = offset;
    head.fWide = wide;
    return std::string(reinterpret_cast<const char*>(&head), sizeof head);
}

// Every path of the list, each read with a buffer sized from the length query.
std::vector<std::string> ReadAll(HDROP drop)
{
    std::vector<std::string> paths;
    const UINT count = DragQueryFileA(drop, kCount, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the closing zero, so the buffer needs one more byte, and the
        // second call must return the same length again.
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::vector<char> buffer(length + 1, 'x');
        EXPECT_EQ(DragQueryFileA(drop, i, buffer.data(), length + 1), length);
        paths.emplace_back(buffer.data());
    }
    return paths;
}

TEST(DropTest, PathsComeBackWholeAndInOrderWhateverTheirLength)
{
    // The second path has 1 + 400 + 10 = 411 characters.
    const std::vector<std::string> paths = {
        "/photos/IMG_0001.JPG",
        "/" + std::string(400, 'a') + "/scan.Tiff", // far beyond MAX_PATH
        "/x",
    };
    HGLOBAL drop = CreateDropFiles(paths);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DragQueryFileA(drop, kCount, nullptr, 0), 3u);
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), paths[1].size());
    EXPECT_EQ(ReadAll(drop), paths);
    GlobalFree(drop);
}

TEST(DropTest, ASmallBufferIsFilledAsWindowsDoes)
{
    // 1 + 300 + 4 = 305 characters, against a MAX_PATH of 260: the buffer gets the first 259 and a
    // zero, and the call returns 259. The length query still tells 305.
    const std::string path = "/" + std::string(300, 'b') + ".jpg";
    HGLOBAL drop = CreateDropFiles({path});
    char buffer[MAX_PATH];
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, MAX_PATH), MAX_PATH - 1u);
    EXPECT_EQ(std::string(buffer), path.substr(0, MAX_PATH - 1));
    // The length query tells that the buffer was too small.
    EXPECT_GT(DragQueryFileA(drop, 0, nullptr, 0), MAX_PATH - 1u);

    // Sizes 0 and 1 both return 0, so the fill byte has to tell them apart: size 0 leaves the
    // buffer untouched, size 1 writes the closing zero and nothing else.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 0), 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 1), 0u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(DragQueryFileA(drop, 1, buffer, MAX_PATH), 0u); // past the list
    GlobalFree(drop);
}

// Each block breaks one rule of the layout, and the reader must give back the paths that are still
// whole without leaving the block.
TEST(DropTest, DamagedListsAreReadWithinTheirBlock)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> paths;
    };
    // A path counts once its own zero is inside the block: "/b" is listed although the closing
    // empty path is missing, while "/bcd" at the very end is not. In the row with an offset of its
    // own, the head's 20 bytes and 4 filler bytes make 24. The byte strings are given with lengths
    // because they hold zeros.
    const Case cases[] = {
        {"shorter than its head", Head(sizeof(DROPFILES)).substr(0, 10), {}},
        {"paths start past the block", Head(4096) + std::string("a\0\0", 3), {}},
        {"wide paths", Head(sizeof(DROPFILES), TRUE) + std::string("a\0\0\0\0\0", 6), {}},
        {"no empty path at the end", Head(sizeof(DROPFILES)) + std::string("/a\0/b\0", 6), {"/a", "/b"}},
        {"the last path without its zero", Head(sizeof(DROPFILES)) + std::string("/a\0/bcd", 7), {"/a"}},
        {"paths at an offset of their own", Head(24) + std::string(4, 'z') + std::string("/c\0\0", 4), {"/c"}},
        {"nothing after the head", Head(sizeof(DROPFILES)), {}},
    };
    for (const Case& c : cases) {
        HGLOBAL drop = BlockOf(c.bytes);
        EXPECT_EQ(ReadAll(drop), c.paths) << c.what;
        GlobalFree(drop);
    }
}

// Asking for one path by its index must work even when the list is damaged further on. In the
// first row path 1 is "/bc", length 3, although 5000 bytes without a zero follow it.
TEST(DropTest, APathIsReadWhateverFollowsIt)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        UINT file;
        std::string path;
    };
    // Two whole paths without the empty path that would close the list, so bytes added after it
    // read as a further path.
    const std::string list = Head(sizeof(DROPFILES)) + std::string("/a\0/bc\0", 7);
    const Case cases[] = {
        {"a path without its zero after it", list + std::string(5000, 'z'), 1, "/bc"},
        {"a path without its zero two paths on", list + std::string("/d\0", 3) + "/efg", 0, "/a"},
        {"no empty path at the end", list, 1, "/bc"},
    };
    for (const Case& c : cases) {
        HGLOBAL drop = BlockOf(c.bytes);
        char buffer[16];
        EXPECT_EQ(DragQueryFileA(drop, c.file, nullptr, 0), c.path.size()) << c.what;
        EXPECT_EQ(DragQueryFileA(drop, c.file, buffer, sizeof buffer), c.path.size()) << c.what;
        EXPECT_EQ(std::string(buffer), c.path) << c.what;
        GlobalFree(drop);
    }
}

// The handle value is still at hand after GlobalFree, but the query must notice that no block
// belongs to it any more and answer 0, as it does for null.
TEST(DropTest, AFreedOrMadeUpHandleHasNoPaths)
{
    HGLOBAL drop = CreateDropFiles({"/a.jpg"});
    GlobalFree(drop);
    char buffer[16];
    EXPECT_EQ(DragQueryFileA(drop, kCount, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, sizeof buffer), 0u);
    EXPECT_EQ(DragQueryFileA(nullptr, kCount, nullptr, 0), 0u);
}

// An empty path would read as the end of the list, and a zero byte inside a path would split it:
// "/a\0b" would come back as "/a" and "b".
TEST(DropTest, PathsThatCannotStandInAListAreRefused)
{
    const std::vector<std::string> refused[] = {{""}, {"/a", ""}, {std::string("/a\0b", 4)}};
    for (const auto& paths : refused) {
        // Cleared first, so the code checked below was set by this call and is not left over from
        // the previous round.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateDropFiles(paths), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        // Starts as a pointer that is not null, so the check below proves that a failed Create
        // clears its output.
        IDataObject* object = reinterpret_cast<IDataObject*>(1);
        EXPECT_EQ(CDropDataObject::Create(paths, &object), E_INVALIDARG);
        EXPECT_EQ(object, nullptr);
    }
}

// The one request that the data object accepts as it stands; an lindex of -1 asks for the whole
// content.
FORMATETC DropFormat()
{
    return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// Every GetData call must return a block of its own. pUnkForRelease is null, so the receiver owns
// the block and frees it with ReleaseStgMedium; a shared block would be freed twice here.
TEST(DropTest, DataObjectHandsOverAFreshListEachTime)
{
    IDataObject* object = nullptr;
    ASSERT_EQ(CDropDataObject::Create({"/a.jpg", "/b.png"}, &object), S_OK);
    FORMATETC format = DropFormat();
    EXPECT_EQ(object->QueryGetData(&format), S_OK);
    STGMEDIUM first{};
    STGMEDIUM second{};
    ASSERT_EQ(object->GetData(&format, &first), S_OK);
    ASSERT_EQ(object->GetData(&format, &second), S_OK);
    EXPECT_EQ(first.tymed, TYMED_HGLOBAL);
    EXPECT_EQ(first.pUnkForRelease, nullptr);
    EXPECT_NE(first.hGlobal, second.hGlobal);
    EXPECT_EQ(ReadAll(first.hGlobal), (std::vector<std::string>{"/a.jpg", "/b.png"}));

    // Kept aside because ReleaseStgMedium clears the medium, and the handle is needed to see that
    // the block is gone.
    HGLOBAL released = first.hGlobal;
    ReleaseStgMedium(&first);
    EXPECT_EQ(first.tymed, TYMED_NULL);
    EXPECT_EQ(first.hGlobal, nullptr);
    EXPECT_EQ(GlobalLock(released), nullptr); // freed
    ReleaseStgMedium(&second);
    EXPECT_EQ(object->Release(), 0u);
}

TEST(DropTest, DataObjectRefusesOtherFormats)
{
    IDataObject* object = nullptr;
    ASSERT_EQ(CDropDataObject::Create({"/a.jpg"}, &object), S_OK);
    struct Case
    {
        FORMATETC format;
        HRESULT expected;
    };
    // Each refused row departs from DropFormat in one field and expects the error for that field.
    // tymed is a set of bits: the last row accepts a stream or a global block, and one match is
    // enough.
    const Case cases[] = {
        {{1, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
        {{CF_HDROP, nullptr, 4, -1, TYMED_HGLOBAL}, DV_E_DVASPECT},
        {{CF_HDROP, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL}, DV_E_LINDEX},
        {{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}, DV_E_TYMED},
        {{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM | TYMED_HGLOBAL}, S_OK},
    };
    for (const Case& c : cases) {
        FORMATETC format = c.format;
        // Zeroed, its tymed is TYMED_NULL, so the release below has nothing to free when GetData
        // refuses.
        STGMEDIUM medium{};
        EXPECT_EQ(object->QueryGetData(&format), c.expected);
        EXPECT_EQ(object->GetData(&format, &medium), c.expected);
        ReleaseStgMedium(&medium);
    }
    FORMATETC format = DropFormat();
    EXPECT_EQ(object->GetData(&format, nullptr), E_INVALIDARG);
    EXPECT_EQ(object->GetData(nullptr, nullptr), E_INVALIDARG);
    object->Release();
}

// Follows the reference count along with the answers. Create gives 1 and the two successful
// queries raise it to 3; the refused ones add nothing, so the releases at the end return 2, 1 and
// 0.
TEST(DropTest, DataObjectAnswersOnlyItsInterfaces)
{
    IDataObject* object = nullptr;
    ASSERT_EQ(CDropDataObject::Create({"/a.jpg"}, &object), S_OK);
    void* found = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, &found), S_OK);
    EXPECT_EQ(found, object);
    ASSERT_EQ(object->QueryInterface(IID_IDataObject, &found), S_OK);
    // Set to something other than null, so that the refusal is seen to clear it.
    found = object;
    EXPECT_EQ(object->QueryInterface(IID_IClassFactory, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(object->Release(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
}

// Counts its releases, for media handed over with pUnkForRelease.
struct ReleaseCounter : IUnknown
{
    int releases = 0;
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    // Counts up and deletes nothing, since the object lives on the test's stack.
    ULONG Release() override { return static_cast<ULONG>(++releases); }
};

// With pUnkForRelease set, the medium does not own its block: ReleaseStgMedium calls Release on
// that object once and leaves the memory alone. The last call passes null, which must simply do
// nothing.
TEST(DropTest, AMediumWithAReleaseObjectIsReleasedThroughIt)
{
    ReleaseCounter counter;
    HGLOBAL memory = GlobalAlloc(GHND, 4);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = memory;
    medium.pUnkForRelease = &counter;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(counter.releases, 1);
    EXPECT_NE(GlobalLock(memory), nullptr); // not freed: its owner frees it
    GlobalFree(memory);
    ReleaseStgMedium(nullptr);
}

} // namespace
