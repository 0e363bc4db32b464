/*
 * Checks file deletion through SHFileOperationA, for good and into the Trash, against real files
 * in an isolated home. The fixture replaces the message box with a handler that records each text
 * and answers from a field, so a test can count the questions and error boxes a call raised. Tests
 * build a zero-separated list, pass it with flags through one helper, then compare the returned
 * error with what is left in the folder and in the Trash. The handler is global state, set before
 * each test and cleared after it.
 */
#include "platform/shell/ShFileOperation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/IsolatedHome.h"
#include "platform/ui/MessageBox.h"
#include "platform/win32/FileApi.h"

namespace {

using PlatformTest::IsolatedHome;

// The flags the image replacement uses, without FOF_ALLOWUNDO.
constexpr FILEOP_FLAGS kQuietDelete =
    FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI | FOF_NORECURSION;

class ShFileOperationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so it must not outlive it; TearDown takes it out
        // again.
        SetMessageBoxHandler([this](HWND, LPCSTR text, LPCSTR caption, UINT type) {
            m_boxes.push_back(std::string(caption) + ": " + text);
            // Only a yes/no question gets the answer the test chose. The mask is needed because
            // type also carries icon and button bits.
            return (type & MB_TYPEMASK) == MB_YESNO ? m_answer : IDOK;
        });
    }

    void TearDown() override { SetMessageBoxHandler(nullptr); }

    // The file list form: each name ends in a zero, the list in a second one.
    static std::string List(const std::vector<std::string>& names)
    {
        // For {"a", "b"} the result is a, zero, b, zero, zero. The zeros are part of the string's
        // length, so they survive copying.
        std::string list;
        for (const std::string& name : names)
            list += name + '\0';
        return list + '\0';
    }

    int Delete(const std::string& list, FILEOP_FLAGS flags, SHFILEOPSTRUCTA* result = nullptr)
    {
        SHFILEOPSTRUCTA operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = list.c_str();
        operation.fFlags = flags;
        const int answer = SHFileOperationA(&operation);
        // The structure is copied back after the call, so that a test can read
        // fAnyOperationsAborted. Its pFrom still points into list and is valid only as long as the
        // caller's string.
        if (result != nullptr)
            *result = operation;
        return answer;
    }

    size_t TrashCount() const { return IsolatedHome::Names(m_home.Trash() + "/files").size(); }

    IsolatedHome m_home;
    std::vector<std::string> m_boxes;
    int m_answer = IDYES;
};

TEST_F(ShFileOperationTest, DeletesForGoodOrToTheTrash)
{
    struct Case
    {
        const char* what;
        FILEOP_FLAGS flags;
        size_t inTrash;
    };
    // The order matters: the counts are totals for the one Trash both passes share, so the
    // deletion for good has to run while it is still empty.
    const Case cases[] = {
        {"for good (0x1614)", kQuietDelete, 0},
        {"to the Trash (0x1654)", kQuietDelete | FOF_ALLOWUNDO, 1},
    };
    // FOF_ALLOWUNDO is 0x40, which turns 0x1614 into the 0x1654 of the second case.
    static_assert(kQuietDelete == 0x1614, "the replacement's flags");
    for (const Case& c : cases) {
        const std::string path = m_home.File("photo.jpg");
        IsolatedHome::Write(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0); // read-only: deleted all the same
        EXPECT_EQ(Delete(List({path}), c.flags), 0) << c.what;
        EXPECT_FALSE(IsolatedHome::Exists(path)) << c.what;
        EXPECT_EQ(TrashCount(), c.inTrash) << c.what;
        EXPECT_TRUE(m_boxes.empty()) << c.what;
    }
}

TEST_F(ShFileOperationTest, EveryFileOfTheListIsDeletedUntilOneFails)
{
    const std::vector<std::string> names = {m_home.File("a.jpg"), m_home.File("b.jpg"), m_home.File("missing.jpg"),
                                            m_home.File("c.jpg")};
    // missing.jpg is not written, so the list fails at its third name, with one good name still to
    // come.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        IsolatedHome::Write(m_home.File(name), name);
    EXPECT_EQ(Delete(List(names), kQuietDelete | FOF_ALLOWUNDO), static_cast<int>(ERROR_FILE_NOT_FOUND));
    // The two files before the failure stay in the Trash and are not brought back; c.jpg, after
    // it, is not touched.
    EXPECT_EQ(IsolatedHome::Names(m_home.Files()), std::vector<std::string>{"c.jpg"});
    EXPECT_EQ(TrashCount(), 2u);
    // On its own c.jpg can be deleted, so it was the earlier failure that spared it.
    EXPECT_EQ(Delete(List({m_home.File("c.jpg")}), kQuietDelete), 0);
}

TEST_F(ShFileOperationTest, AFileInUseStaysAndTheFailureIsShownUnlessAskedNotTo)
{
    const std::string path = m_home.File("photo.jpg");
    IsolatedHome::Write(path, "old");
    // Without FILE_SHARE_DELETE in the share mode, the open handle blocks both the deletion and
    // the move to the Trash.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    for (FILEOP_FLAGS undo : {FILEOP_FLAGS(0), FOF_ALLOWUNDO}) {
        // The second pass starts with the box of the first one still recorded.
        m_boxes.clear();
        EXPECT_EQ(Delete(List({path}), kQuietDelete | undo), static_cast<int>(ERROR_SHARING_VIOLATION));
        EXPECT_TRUE(m_boxes.empty());
        // Dropping FOF_NOERRORUI changes only what the user sees: the error code stays the same
        // and one box names the file.
        EXPECT_EQ(Delete(List({path}), (kQuietDelete & ~FOF_NOERRORUI) | undo),
                  static_cast<int>(ERROR_SHARING_VIOLATION));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].find(path), std::string::npos) << m_boxes[0];
    }
    CloseHandle(held);
    EXPECT_EQ(IsolatedHome::Read(path), "old");
    EXPECT_EQ(TrashCount(), 0u);
}

TEST_F(ShFileOperationTest, AReadOnlyFileThatCannotBeDeletedStaysReadOnly)
{
    const std::string path = m_home.File("photo.jpg");
    IsolatedHome::Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Delete(List({path}), kQuietDelete), static_cast<int>(ERROR_SHARING_VIOLATION));
    CloseHandle(held);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Deleting a read-only file works, so any change of mode made for that has to be undone when
    // the deletion fails.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(ShFileOperationTest, WithoutNoConfirmationTheUserIsAsked)
{
    const std::string path = m_home.File("photo.jpg");
    IsolatedHome::Write(path, "old");
    // FOF_NOERRORUI stays set, so the refusal itself raises no further box and the count below is
    // exactly one.
    const FILEOP_FLAGS flags = (kQuietDelete & ~FOF_NOCONFIRMATION) | FOF_ALLOWUNDO;
    m_answer = IDNO;
    SHFILEOPSTRUCTA result{};
    EXPECT_EQ(Delete(List({path}), flags, &result), static_cast<int>(ERROR_CANCELLED));
    EXPECT_TRUE(result.fAnyOperationsAborted);
    EXPECT_TRUE(IsolatedHome::Exists(path));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "Delete File: Move \"" + path + "\" to the Trash?");

    m_answer = IDYES;
    // The helper overwrites the whole result, so the flag checked next belongs to this call and
    // not to the refused one.
    EXPECT_EQ(Delete(List({path}), flags, &result), 0);
    EXPECT_FALSE(result.fAnyOperationsAborted);
    EXPECT_FALSE(IsolatedHome::Exists(path));
    EXPECT_EQ(m_boxes.size(), 2u);
}

TEST_F(ShFileOperationTest, OnlyTheDeletionOfFilesIsDone)
{
    std::filesystem::create_directory(m_home.File("folder"));
    IsolatedHome::Write(m_home.File("a.jpg"), "a");
    const std::string list = List({m_home.File("a.jpg")});
    for (UINT function : {FO_MOVE, FO_COPY, FO_RENAME}) {
        SHFILEOPSTRUCTA operation{};
        operation.wFunc = function;
        operation.pFrom = list.c_str();
        // The written zero and the literal's own one together end the list.
        operation.pTo = "/tmp\0";
        operation.fFlags = kQuietDelete;
        EXPECT_EQ(SHFileOperationA(&operation), static_cast<int>(ERROR_NOT_SUPPORTED)) << function;
    }
    EXPECT_EQ(Delete(List({m_home.File("folder")}), kQuietDelete), static_cast<int>(ERROR_ACCESS_DENIED));
    // Two zeros alone are a list without a name, which is refused like a null operation.
    EXPECT_EQ(Delete(std::string(2, '\0'), kQuietDelete), static_cast<int>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SHFileOperationA(nullptr), static_cast<int>(ERROR_INVALID_PARAMETER));
    // The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(IsolatedHome::Names(m_home.Files()), (std::vector<std::string>{"a.jpg", "folder"}));
}

} // namespace
