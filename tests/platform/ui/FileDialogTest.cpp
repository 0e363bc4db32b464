/*
 * Checks the open-file dialog through CFileDialog and GetOpenFileNameA without showing a window. A
 * handler stands in for the user: it records the OPENFILENAMEA it is given and returns a path or a
 * cancel, after which the tests look at what the dialog made of that answer. A second handler
 * collects message boxes, so refusals can be counted. Both handlers are global and capture the
 * fixture, so they are set for each test and taken away after it.
 */
#include "platform/ui/CFileDialog.h"
#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/IsolatedHome.h"

namespace {

using PlatformTest::IsolatedHome;

// Labels and patterns alternate, each ended by a null. The literal's own terminator follows the
// last written one, and this double null ends the list.
const char kXmlFilter[] = "XML Files (*.xml)\0*.xml\0All Files (*.*)\0*.*\0";
const DWORD kImportFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

class FileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IsolatedHome::Write(m_home.File("source.xml"), "<x/>");
        // Answers at once, so a refused file cannot leave a test waiting on a message box.
        SetMessageBoxHandler([this](HWND, LPCSTR text, LPCSTR, UINT) {
            m_messages.push_back(text);
            return IDOK;
        });
    }

    void TearDown() override
    {
        // The handlers hold a pointer to this fixture and must be gone before it is destroyed.
        SetOpenFileNameHandler(nullptr);
        SetMessageBoxHandler(nullptr);
    }

    // Answers every dialog with answer (cancel when null) and keeps what it was shown.
    void Answer(const char* answer)
    {
        // Only the pointer to answer is captured, so the caller's string must live until the
        // dialog has run. The fields are recorded before the cancel check, so a cancelled dialog
        // is recorded too.
        SetOpenFileNameHandler([this, answer](const OPENFILENAMEA& dialog, std::string& path) {
            m_owner = dialog.hwndOwner;
            m_flags = dialog.Flags;
            // The marker tells a missing default extension from an empty one.
            m_defaultExtension = dialog.lpstrDefExt != nullptr ? dialog.lpstrDefExt : "<null>";
            m_filters = FileDialogFilterPairs(dialog.lpstrFilter);
            if (answer == nullptr)
                return false;
            path = answer;
            return true;
        });
    }

    IsolatedHome m_home;
    std::vector<std::string> m_messages;
    HWND m_owner = nullptr;
    DWORD m_flags = 0;
    std::string m_defaultExtension;
    std::vector<std::pair<std::string, std::string>> m_filters;
};

TEST_F(FileDialogTest, TheHandlerSeesTheDialogAsSetUpAndItsAnswerComesBackWhole)
{
    const std::string source = m_home.File("source.xml");
    Answer(source.c_str());
    // The value is no real window; it is only compared with what the handler received.
    const HWND owner = reinterpret_cast<HWND>(0x55);
    CFileDialog dialog(TRUE, "xml", nullptr, kImportFlags, kXmlFilter, nullptr);
    ASSERT_EQ(dialog.DoModal(owner), IDOK);
    EXPECT_STREQ(dialog.m_szFileName, source.c_str());
    EXPECT_STREQ(dialog.m_szFileTitle, "source.xml");
    // "source.xml" has 10 characters and "xml" has 3. For "/t/source.xml", 13 long, the name
    // starts at 3 and the extension, after its dot, at 10.
    EXPECT_EQ(dialog.m_ofn.nFileOffset, source.size() - 10);
    EXPECT_EQ(dialog.m_ofn.nFileExtension, source.size() - 3);
    EXPECT_EQ(m_owner, owner);
    EXPECT_EQ(m_flags, kImportFlags);
    EXPECT_EQ(m_defaultExtension, "xml");
    EXPECT_EQ(m_filters, (std::vector<std::pair<std::string, std::string>>{{"XML Files (*.xml)", "*.xml"},
                                                                           {"All Files (*.*)", "*.*"}}));
    EXPECT_TRUE(m_messages.empty());

    // An owner given to the constructor stays.
    const HWND constructorOwner = reinterpret_cast<HWND>(0x66);
    CFileDialog owned(TRUE, "xml", nullptr, kImportFlags, kXmlFilter, constructorOwner);
    ASSERT_EQ(owned.DoModal(owner), IDOK);
    EXPECT_EQ(m_owner, constructorOwner);
}

TEST_F(FileDialogTest, RelativeNamesAndNamesWithoutExtensionAreCompleted)
{
    // With a null buffer getcwd allocates the result itself, hence the free below.
    char* saved = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(m_home.Files().c_str()), 0);
    Answer("source");
    CFileDialog dialog(TRUE, "xml", nullptr, kImportFlags, kXmlFilter);
    // The result is kept and checked only after the directory is restored, because a failing
    // ASSERT returns at once and would leave later tests in the wrong directory.
    const INT_PTR result = dialog.DoModal();
    ::chdir(saved);
    std::free(saved);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(std::string(dialog.m_szFileName), m_home.File("source.xml"));
}

TEST_F(FileDialogTest, CancelledAndRefusedAnswersGiveCancel)
{
    struct Case
    {
        const char* what;
        bool handler;
        const char* answer;
        // Whether the user is told why: a bad choice brings one message, while a cancel or an
        // empty answer stays silent.
        bool message;
    };
    const std::string missing = m_home.File("missing.xml");
    const std::string folder = m_home.Files();
    const Case cases[] = {
        {"no handler", false, nullptr, false},    {"the user cancels", true, nullptr, false},
        {"an empty answer", true, "", false},     {"a file that does not exist", true, missing.c_str(), true},
        {"a folder", true, folder.c_str(), true},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        if (c.handler)
            Answer(c.answer);
        else
            SetOpenFileNameHandler(nullptr);
        CFileDialog dialog(TRUE, "xml", nullptr, kImportFlags, kXmlFilter);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.what;
        // Zero marks a plain cancel, as opposed to a dialog that failed.
        EXPECT_EQ(CommDlgExtendedError(), 0u) << c.what;
        EXPECT_EQ(m_messages.size(), c.message ? 1u : 0u) << c.what;
    }
    // Without OFN_FILEMUSTEXIST a new name in an existing folder is taken.
    Answer(missing.c_str());
    CFileDialog dialog(TRUE, "xml", nullptr, OFN_HIDEREADONLY, kXmlFilter);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(FileDialogTest, LongPathsAreNeverCut)
{
    std::string folder = m_home.Files();
    // Each turn adds 41 characters and one level. The depth is needed because a single name of 300
    // is beyond the usual file system limit, and create_directory makes only one level at a time.
    while (folder.size() < 300) {
        folder += "/" + std::string(40, 'd');
        std::filesystem::create_directory(folder);
    }
    const std::string source = folder + "/source.xml";
    IsolatedHome::Write(source, "<x/>");
    Answer(source.c_str());
    CFileDialog dialog(TRUE, "xml", nullptr, kImportFlags, kXmlFilter);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.m_szFileName), source);

    // A buffer of MAX_PATH refuses it, as Windows does, and tells the size needed.
    char buffer[MAX_PATH];
    // The known filler shows afterwards which bytes the call has written.
    std::memset(buffer, 'x', sizeof buffer);
    OPENFILENAMEA open{};
    open.lStructSize = sizeof open;
    open.lpstrFile = buffer;
    open.nMaxFile = MAX_PATH;
    EXPECT_FALSE(GetOpenFileNameA(&open));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    WORD needed = 0;
    // The size needed, with its terminator, is left in the first two bytes. They are copied out
    // because a char array need not be aligned for a WORD.
    std::memcpy(&needed, buffer, sizeof needed);
    EXPECT_EQ(needed, source.size() + 1);
    EXPECT_EQ(std::string(buffer + 2, 4), "xxxx");

    // A structure size that is not valid has an error of its own, distinct from the short buffer.
    open.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&open));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

} // namespace
