/*
 * Runs scripts over two kit controls, a tab strip and a property list, to check that scripts reach
 * them by the text of their tabs and rows as they do the standard controls. SetUp creates the
 * dialog, attaches the list object to the dialog's list box and creates the strip as a child
 * window. The tests then read the selection from the controls and the notifications from the
 * dialog. Selection, focus and folding live in the controls, so they carry over from one Run to
 * the next in a test.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "../../kits/KitTestSupport.h"
#include "ScriptTestSupport.h"
#include "platform/kits/PropertyList/PropertyList.h"
#include "platform/kits/TabStrip/DotNetTabCtrl.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/script/UiScript.h"

using KivTest::ScriptOutcome;

namespace {

// Scripts and expected output below contain 236 and 240 as text, so they must change along with
// these.
constexpr WORD kList = 236;
constexpr WORD kStrip = 240;

// The page's layout: a tab strip above the property list.
// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text   id      class      style                                        x    y    cx   cy   extended
    {nullptr, kList,  "ListBox", 0x503101a0,                                  2,   20,  170, 60,  WS_EX_STATICEDGE},
    {"OK",    IDOK,   "Button",  WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,  120, 90,  50,  14},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 180,
                                 110,
                                 WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT,
                                 0,
                                 "Page",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

class UiScriptKitsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        // Takes over the list box that the dialog template created, so the dialog has to exist by
        // now and the items can be added only afterwards.
        ASSERT_TRUE(list.SubclassWindow(dialog.GetDlgItem(kList)));
        list.SetExtendedListStyle(PLS_EX_CATEGORIZED | PLS_EX_SHOWSELALWAYS);
        // Categories take up rows too: "Main" is 0, "Make" 1, "Model" 2, "Camera" 3, and "Setting
        // 0" to "Setting 11" are 4 to 15.
        list.AddItem(PropCreateCategory("Main"));
        list.AddItem(PropCreateReadOnlyItem("Make", "Canon"));
        list.AddItem(PropCreateReadOnlyItem("Model", "EOS \"5D\""));
        list.AddItem(PropCreateCategory("Camera"));
        for (int i = 0; i < 12; ++i)
            list.AddItem(PropCreateReadOnlyItem(("Setting " + std::to_string(i)).c_str(), "on"));
        RECT rect{0, 5, 200, 27};
        ASSERT_NE(strip.Create(dialog, rect, nullptr, 0, 0, kStrip), nullptr);
        for (const char* text : {"File", "Exif", "Exif GPS information", "IPTC Image", "Xmp"}) {
            CCustomTabItem* item = strip.CreateNewItem();
            item->SetText(text);
            // Inserting at the current count appends, so "File" is tab 0 and "Xmp" tab 4.
            strip.InsertItem(strip.GetItemCount(), item, false);
        }
        KivTest::PumpDialog(dialog);
        dialog.notifications.clear();
    }

    ScriptOutcome Run(const std::string& script) { return KivTest::RunScript(dialog, script, "kits.ui"); }

    // Declared first and so destroyed last, after the list and strip objects whose windows belong
    // to it.
    KivTest::CReflectingDialog dialog{&kDialog};
    CPropertyListCtrl list;
    CDotNetButtonTabCtrl<CCustomTabItem> strip;
};

TEST_F(UiScriptKitsTest, TheTabStripsTabsAreChosenByTheirText)
{
    const std::string kSelChange = std::to_string(static_cast<int>(TCN_SELCHANGE));
    struct Case
    {
        const char* script;
        int selected;
    };
    const Case cases[] = {
        {"tab \"Exif\"\n", 1},
        {"tab \"Xmp\"\n", 4}, // beyond the strip's end
        {"click \"File\"\nexpect-checked \"File\" yes\n", 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        dialog.notifications.clear();
        const ScriptOutcome outcome = Run(each.script);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(strip.GetCurSel(), each.selected);
        // Cleared for each case, the record must equal a single code, so a second notification for
        // one click would fail here.
        EXPECT_EQ(dialog.notifications, kSelChange);
    }
}

TEST_F(UiScriptKitsTest, APropertyListsRowsAreSelectedByNameAndCategoriesFold)
{
    const ScriptOutcome folded = Run("select 236 \"Setting 11\"\n" // scrolled into view
                                     "select 236 \"Main\"\n"
                                     "key Left\n" // folds it
                                     "select 236 \"Model\"\n");
    EXPECT_EQ(folded.code, 1);
    EXPECT_EQ(folded.err, "kits.ui:4: no item \"Model\" in 236\n");
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);

    // Relies on the first script having left the focus and the selection on "Main". Unfolded,
    // "Model" is row 2 again.
    const ScriptOutcome unfolded = Run("key Right\nselect 236 \"Model\"\n");
    EXPECT_EQ(unfolded.code, 0);
    EXPECT_EQ(unfolded.err, "");
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(UiScriptKitsTest, DumpShowsTheTabsAndTheRows)
{
    strip.SetCurSel(1, false);
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    const ScriptOutcome outcome = Run("dump\n");
    EXPECT_EQ(outcome.code, 0);
    const std::string& out = outcome.out;
    EXPECT_NE(out.find("\n  ButtonTabStrip 240 \"\" 0,5 200x22 visible enabled\n"
                       "    tab \"File\"\n    tab \"Exif\" selected\n    tab \"Exif GPS information\"\n"),
              std::string::npos);
    // The quotes inside the value "EOS "5D"" come out with backslashes, the same escapes that
    // scripts use in their texts.
    EXPECT_NE(out.find("\n    category \"Main\" expanded\n"
                       "    row \"Make\" \"Canon\" selected\n"
                       "    row \"Model\" \"EOS \\\"5D\\\"\"\n"
                       "    category \"Camera\" expanded\n"
                       "    row \"Setting 0\" \"on\"\n"),
              std::string::npos);
}

} // namespace
