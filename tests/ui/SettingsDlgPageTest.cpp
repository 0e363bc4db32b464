// The settings page that nothing uses: six three-state check boxes over six integers of the
// caller's, in a template of the test's own (the module has none).
#include <gtest/gtest.h>

#include <iterator>

#include "DialogTestSupport.h"
#include "platform/atl/AtlBaseModule.h"
#include "platform/ui/Resources.h"
#include "platform/ui/controls/ButtonControl.h"
#include "ui/SettingsDlgPage.h"

using namespace KivUiTest;

namespace {

constexpr int kBoxes[] = {1041, 1042, 1043, 1050, 1044, 1081};
constexpr DWORD kBox = WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE;

constexpr DLGITEMTEMPLATE kSettingsControls[] = {
    // text  id    class     style x   y   cx  cy
    {"A", 1041, "Button", kBox, 7, 7, 60, 10},  {"B", 1042, "Button", kBox, 7, 20, 60, 10},
    {"C", 1043, "Button", kBox, 7, 33, 60, 10}, {"D", 1050, "Button", kBox, 7, 46, 60, 10},
    {"E", 1044, "Button", kBox, 7, 59, 60, 10}, {"F", 1081, "Button", kBox, 7, 72, 60, 10},
};
constexpr DLGTEMPLATE kSettingsDialog = {0,
                                         0,
                                         120,
                                         110,
                                         DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                         0,
                                         "Settings",
                                         8,
                                         "MS Shell Dlg",
                                         kSettingsControls,
                                         static_cast<WORD>(std::size(kSettingsControls))};

char g_settingsModule; // the instance the test's template is registered under

class SettingsDlgPageTest : public DialogTest
{
protected:
    SettingsDlgPageTest()
    {
        static const bool registered =
            RegisterDialogResource(&g_settingsModule, CSettingsDlgPage::IDD, &kSettingsDialog);
        EXPECT_TRUE(registered);
        m_previous = _AtlBaseModule.SetResourceInstance(&g_settingsModule);
    }
    ~SettingsDlgPageTest() override { _AtlBaseModule.SetResourceInstance(m_previous); }

    HINSTANCE m_previous;
};

// Written to the boxes in their order, a setting outside 0 to 2 first becoming 0; read back as
// the boxes are after the user's clicks.
TEST_F(SettingsDlgPageTest, TheSettingsAreTheBoxesStates)
{
    int settings[6] = {-1, 0, 1, 2, 3, 1};
    CSettingsDlgPage page(settings);
    HWND window = page.Create(nullptr);
    ASSERT_NE(window, nullptr);
    const int written[6] = {0, 0, 1, 2, 0, 1};
    for (size_t i = 0; i < std::size(kBoxes); ++i) {
        EXPECT_EQ(settings[i], written[i]);
        EXPECT_EQ(static_cast<int>(IsDlgButtonChecked(window, kBoxes[i])), written[i]) << kBoxes[i];
    }
    page.DestroyWindow();

    CSettingsDlgPage shown(settings);
    // Each box clicked once: unchecked to checked, checked to indeterminate, indeterminate to
    // unchecked.
    std::string clicks;
    for (int box : kBoxes)
        clicks += "click " + std::to_string(box) + "\n";
    // The page's owner reads it; the script's end then cancels it.
    EXPECT_EQ(RunScript(shown, Script(clicks).Then([&shown] { shown.DoDataExchange(DDX_SAVE); })), IDCANCEL);
    const int read[6] = {1, 1, 2, 0, 1, 2};
    for (size_t i = 0; i < std::size(kBoxes); ++i)
        EXPECT_EQ(settings[i], read[i]) << kBoxes[i];
}

} // namespace
