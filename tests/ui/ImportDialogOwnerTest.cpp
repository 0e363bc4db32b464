// The owner of an import's open dialog: the window that invoked the command, or the active
// window when the shell gives none.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "PageTestSupport.h"
#include "platform/shell/IContextMenu.h"
#include "platform/ui/FileDialog.h"
#include "shellext/ContextMenuCommand.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"

namespace {

class ImportDialogOwnerTest : public KivUiTest::DialogTest
{
protected:
    ImportDialogOwnerTest()
    {
        m_previousDialog = SetOpenFileNameHandler([this](const OPENFILENAMEA& dialog, std::string&) {
            m_owners.push_back(dialog.hwndOwner);
            return false; // cancelled: nothing is imported
        });
    }
    ~ImportDialogOwnerTest() override { SetOpenFileNameHandler(m_previousDialog); }

    // Invokes the command at offset with hwnd as the invoking window on the image; the owners
    // of the dialogs it showed.
    std::vector<HWND> Invoke(UINT offset, HWND hwnd)
    {
        m_owners.clear();
        IShellPropSheetExt* extension = PageTest::MakeExtension({m_image});
        if (extension == nullptr)
            return m_owners;
        IContextMenu* menu = nullptr;
        EXPECT_EQ(extension->QueryInterface(IID_IContextMenu, reinterpret_cast<void**>(&menu)), S_OK);
        extension->Release();
        if (menu == nullptr)
            return m_owners;
        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof info;
        info.hwnd = hwnd;
        info.lpVerb = MAKEINTRESOURCEA(offset);
        EXPECT_EQ(menu->InvokeCommand(&info), S_OK);
        menu->Release();
        return m_owners;
    }

    KivTest::TempDir m_dir;
    std::string m_image = m_dir.Path("photo.jpg");
    std::vector<HWND> m_owners;

private:
    OpenFileNameHandler m_previousDialog;
};

TEST_F(ImportDialogOwnerTest, TheInvokingWindowOwnsTheDialogElseTheActiveWindowDoes)
{
    KivTest::WriteStandardFixture(m_image);
    KivUiTest::ScriptWindow active;
    KivUiTest::ScriptWindow invoking;
    SetActiveWindow(active);
    ASSERT_EQ(GetActiveWindow(), static_cast<HWND>(active));

    for (const UINT offset : {CmdImportXml, CmdImportText, CmdImportExcel}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(Invoke(offset, invoking), std::vector<HWND>{invoking});
        EXPECT_EQ(Invoke(offset, nullptr), std::vector<HWND>{active});
    }
}

} // namespace
