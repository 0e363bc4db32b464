// The shell object's undo option: the clear command's replaced image goes to the Trash while
// m_bAllowUndo is set, and nowhere once it is cleared.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "PageTestSupport.h"
#include "platform/shell/IContextMenu.h"
#include "shellext/ContextMenuCommand.h"
#include "shellext/TessarelShlExt.h"
#include "support/ApiReader.h"
#include "support/FixtureMetadata.h"
#include "support/IsolatedHome.h"

namespace {

class ShellExtUndoTest : public KivUiTest::DialogTest
{};

TEST_F(ShellExtUndoTest, TheClearedImageGoesToTheTrashOnlyWithUndo)
{
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "no undo");
        // A new home for each pass, so an image trashed in the first cannot be found in the
        // second.
        PlatformTest::IsolatedHome home;
        const std::string image = home.File("photo.jpg");
        KivTest::WriteStandardFixture(image);
        IShellPropSheetExt* extension = PageTest::MakeExtension({image});
        ASSERT_NE(extension, nullptr);
        // The downcast holds because the module's factory makes this class; it adds no reference,
        // so object must not be used after the Release below.
        auto* object = static_cast<CTessarelShlExt*>(extension);
        EXPECT_TRUE(object->m_bAllowUndo); // on until cleared
        object->m_bAllowUndo = undo;

        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof info;
        // The command is passed as a number in the pointer's low word, not as a verb string.
        info.lpVerb = MAKEINTRESOURCEA(CmdClearMetadata);
        EXPECT_EQ(object->InvokeCommand(&info), S_OK);
        extension->Release();

        const KivTest::ExifDatums left = KivTest::ReadExifDatums(image);
        EXPECT_TRUE(left.ok) << left.error;
        // The metadata must be gone in both passes; the option changes only whether the replaced
        // image is kept.
        EXPECT_TRUE(left.datums.empty());
        EXPECT_EQ(PlatformTest::IsolatedHome::Exists(home.Trash() + "/files/photo.jpg"), undo);
        EXPECT_EQ(m_reports, KivUiTest::Reports{"box: " + std::string(kClearCompletedText)});
        // Emptied so that the next pass compares only its own message box.
        m_reports.clear();
    }
}

} // namespace
