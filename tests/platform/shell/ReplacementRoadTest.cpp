// The platform calls an image replacement is built from, put together as its two roads use them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "support/IsolatedHome.h"
#include "platform/shell/MoveFile.h"
#include "platform/shell/ShFileOperation.h"
#include "platform/shell/TempFiles.h"
#include "platform/shell/Trash.h"
#include "platform/win32/FileApi.h"

namespace {

using PlatformTest::IsolatedHome;

// FOF_ALLOWUNDO is left out on purpose: without it the deletion is for good, so the test that
// wants the old image in the Trash adds it itself.
constexpr FILEOP_FLAGS kDeleteFlags =
    FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI | FOF_NORECURSION;

class ReplacementRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_image = m_home.File("photo.jpg");
        IsolatedHome::Write(m_image, "old image");
        // 0640 differs from the 0600 a new temporary file gets, so a mode lost in the replacement
        // shows.
        ASSERT_EQ(::chmod(m_image.c_str(), 0640), 0);
    }

    // A temporary file beside the image holding the new image.
    std::string WriteTemporary()
    {
        char name[MAX_PATH] = "";
        // Number 0 makes the call create the file, not just compose a name. EXPECT is used because
        // ASSERT cannot return from a function with a result.
        EXPECT_NE(GetTempFileNameA((m_home.Files() + "/").c_str(), "KIV", 0, name), 0u);
        IsolatedHome::Write(name, "new image");
        return name;
    }

    IsolatedHome m_home;
    std::string m_image;
};

TEST_F(ReplacementRoadTest, DeleteThenMoveLeavesTheNewImageAndTheOldOneInTheTrash)
{
    const std::string temporary = WriteTemporary();
    const std::string list = m_image + std::string(2, '\0');
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = kDeleteFlags | FOF_ALLOWUNDO;
    ASSERT_EQ(SHFileOperationA(&operation), 0);
    // The deletion has to come first, as this call is given no leave to replace. Between the two
    // calls the path names no file.
    ASSERT_TRUE(MoveFileA(temporary.c_str(), m_image.c_str()));
    EXPECT_EQ(IsolatedHome::Read(m_image), "new image");
    EXPECT_EQ(IsolatedHome::Names(m_home.Files()), std::vector<std::string>{"photo.jpg"});
    EXPECT_EQ(IsolatedHome::Read(m_home.Trash() + "/files/photo.jpg"), "old image");
}

TEST_F(ReplacementRoadTest, ARenameOverTheImageNeverLeavesItsPathWithoutACompleteFile)
{
    const std::string temporary = WriteTemporary();
    struct stat original;
    ASSERT_EQ(::stat(m_image.c_str(), &original), 0);
    // A rename brings the temporary file's own mode along, so the image's bits go on before it.
    // The mask drops the file type: 0100640 becomes 0640.
    ASSERT_EQ(::chmod(temporary.c_str(), original.st_mode & 07777), 0);
    // A copy, not a move, so that the path stays filled until the rename swaps the content in one
    // step.
    ASSERT_TRUE(CopyFileToTrash(m_image.c_str()));
    EXPECT_EQ(IsolatedHome::Read(m_image), "old image"); // still whole
    ASSERT_TRUE(MoveFileExA(temporary.c_str(), m_image.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(IsolatedHome::Read(m_image), "new image");
    struct stat replaced;
    ASSERT_EQ(::stat(m_image.c_str(), &replaced), 0);
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    EXPECT_EQ(IsolatedHome::Names(m_home.Files()), std::vector<std::string>{"photo.jpg"});
    EXPECT_EQ(IsolatedHome::Read(m_home.Trash() + "/files/photo.jpg"), "old image");
}

TEST_F(ReplacementRoadTest, AFailedRenameLeavesTheImageAsItWasAndTheTemporaryFileCanGo)
{
    const std::string temporary = WriteTemporary();
    // The handle shares reading only. Without FILE_SHARE_DELETE nothing may be renamed over the
    // image while it is open.
    HANDLE held = CreateFileA(m_image.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(MoveFileExA(temporary.c_str(), m_image.c_str(), MOVEFILE_REPLACE_EXISTING));
    CloseHandle(held);
    // A failed move leaves its source where it was, so removing the temporary file is the caller's
    // task.
    ASSERT_TRUE(DeleteFileA(temporary.c_str()));
    EXPECT_EQ(IsolatedHome::Read(m_image), "old image");
    EXPECT_EQ(IsolatedHome::Names(m_home.Files()), std::vector<std::string>{"photo.jpg"});
}

} // namespace
