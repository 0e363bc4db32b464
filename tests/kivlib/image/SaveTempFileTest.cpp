// The save's temporary file is one of this system's (CTempFileFolder): marked while it lives,
// and what it becomes is marked only when it took the place of another such file, as an image
// replacement's temporary file is. So a killed replacement's file is known by the next one, and
// a saved image carries no mark.
#include <gtest/gtest.h>

#include <string>

#include "ImageTestSupport.h"
#include "platform/shell/TempFileFolder.h"

namespace KIVLib {
namespace {

class SaveTempFile : public ImageTest::ImageDocumentTest
{};

TEST_F(SaveTempFile, TheSavedFileKeepsBeingWhatItsTargetWas)
{
    const std::string plain = m_dir.Path("plain.jpg");
    char temp[MAX_PATH];
    {
        CTempFileFolder folder(m_dir.Root().c_str(), "KIV", false);
        ASSERT_NE(folder.MakeTempFile(temp), 0u);
    }
    if (!CTempFileFolder::IsMarked(temp))
        GTEST_SKIP() << "the file system of " << m_dir.Root() << " keeps no mark";
    CKivPtr<CKivImage> image = OpenAndRead(WriteStandardImage("photo.jpg"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Save(plain.c_str()), S_OK);
    ASSERT_EQ(image->Save(temp), S_OK);
    EXPECT_FALSE(CTempFileFolder::IsMarked(plain.c_str()));
    EXPECT_TRUE(CTempFileFolder::IsMarked(temp));
    EXPECT_FALSE(CTempFileFolder::IsMarked(m_dir.Path("photo.jpg").c_str()));
}

} // namespace
} // namespace KIVLib
