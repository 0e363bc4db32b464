/*
 * Runs a dialog from a registered template, modal and modeless, and checks how messages and
 * results travel through its message map. The dialog answers some messages itself and sends the
 * rest back to a subclassed button, whose own map records them and returns a value the original
 * sender must see. Handlers of both classes append to one global list, so the order of events is
 * checked too. The fixture empties that list and registers the template before each test.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "../ui/WindowTestSupport.h"
#include "AtlTestSupport.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/ui/Input.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::ScriptedInput;

namespace {

constexpr WORD kIdd = 243;
constexpr WORD kNotifier = 300;

constexpr DLGITEMTEMPLATE kControls[] = {
    {"OK", IDOK, "Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 40, 14},
    {"Cancel", IDCANCEL, "Button", WS_VISIBLE | WS_TABSTOP, 60, 40, 40, 14},
    {"Child", kNotifier, "Button", WS_VISIBLE | WS_TABSTOP, 110, 40, 40, 14},
};
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 160,
                                 60,
                                 WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                 0,
                                 "ATL dialog",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

std::vector<std::string> g_events;

// The control that hears its own notifications back from the dialog.
class CReflected : public CWindowImpl<CReflected>
{
public:
    // The dialog sends WM_COMMAND and WM_NOTIFY back as OCM_COMMAND and OCM_NOTIFY, so the control
    // can tell its own returned notifications from messages meant for it as a parent.
    BEGIN_MSG_MAP(CReflected)
    MESSAGE_HANDLER(OCM_COMMAND, OnCommand)
    MESSAGE_HANDLER(OCM_NOTIFY, OnNotify)
    DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        // The high word is the notification code; BN_CLICKED is 0, hence the expected "reflected
        // command 0".
        g_events.push_back("reflected command " + std::to_string(HIWORD(wParam)));
        return 0;
    }
    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        // The code is unsigned in NMHDR; the cast makes 4294966745 print as -551.
        g_events.push_back("reflected notify " +
                           std::to_string(static_cast<int>(reinterpret_cast<LPNMHDR>(lParam)->code)));
        return 77;
    }
};

class CTestDialog : public CDialogImpl<CTestDialog>
{
public:
    enum { IDD = kIdd };

    // Entries are tried from the top, so -1000 is answered here and REFLECT_NOTIFICATIONS, as the
    // last entry, gets just what no handler above has taken.
    BEGIN_MSG_MAP(CTestDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnClose)
    COMMAND_ID_HANDLER(IDCANCEL, OnClose)
    NOTIFY_CODE_HANDLER(-1000, OnOwnNotify)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        g_events.push_back("init " + std::to_string(lParam));
        // The controls already exist when WM_INITDIALOG arrives, so the button can be subclassed
        // before it sends anything a test looks for.
        m_child.SubclassWindow(GetDlgItem(kNotifier));
        return TRUE;
    }
    LRESULT OnClose(WORD, WORD id, HWND, BOOL&)
    {
        EndDialog(id == IDOK ? 11 : 12);
        return 0;
    }
    LRESULT OnOwnNotify(int, LPNMHDR, BOOL&) { return 55; }
    void OnFinalMessage(HWND) override { ++finals; }

    CReflected m_child;
    int finals = 0;
};

class CDialogImplTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_events.clear();
        RegisterDialogResource(kModule, kIdd, &kDialog);
    }

    const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7400);

private:
    // Initialised from kModule, so it has to stay declared after it: members are initialised in
    // declaration order.
    KivTest::ScopedResourceInstance m_resources{kModule};
};

TEST_F(CDialogImplTest, DoModalRunsTheMapsHandlersAndAnswersEndDialogsResult)
{
    CTestDialog dialog;
    // DoModal does not return before the dialog ends, so the click has to be scripted ahead of the
    // call.
    ScriptedInput input({[&] {
        EXPECT_EQ(GetActiveWindow(), dialog.m_hWnd);
        EXPECT_TRUE(ClickWindow(dialog.GetDlgItem(IDOK)));
    }});
    EXPECT_EQ(dialog.DoModal(nullptr, 9), 11);
    EXPECT_EQ(g_events, std::vector<std::string>{"init 9"});
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.finals, 1);
    EXPECT_EQ(dialog.m_child.m_hWnd, nullptr); // the subclassed control let go with its window
}

TEST_F(CDialogImplTest, AHandledNotificationAnswersThroughTheDialogAndTheRestIsReflected)
{
    CTestDialog dialog;
    HWND window = dialog.Create(nullptr, 4);
    ASSERT_NE(window, nullptr);
    NMHDR own{window, 0, static_cast<UINT>(-1000)};
    EXPECT_EQ(SendMessageA(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&own)), 55);

    HWND child = dialog.GetDlgItem(kNotifier);
    NMHDR fromChild{child, kNotifier, static_cast<UINT>(-551)};
    EXPECT_EQ(SendMessageA(window, WM_NOTIFY, kNotifier, reinterpret_cast<LPARAM>(&fromChild)), 77);
    SendMessageA(child, BM_CLICK, 0, 0); // the button's BN_CLICKED goes to the dialog, then back
    EXPECT_EQ(g_events, (std::vector<std::string>{"init 4", "reflected notify -551", "reflected command 0"}));

    // A reflected message the control does not handle gets the default answer.
    const LRESULT brush = SendMessageA(window, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(child));
    EXPECT_EQ(brush, DefWindowProcA(child, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(child)));
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.finals, 1);
}

TEST_F(CDialogImplTest, AMissingTemplateFailsAndLeavesNoObjectWaitingForAWindow)
{
    UnregisterModuleResources(kModule);
    CTestDialog dialog;
    EXPECT_EQ(dialog.DoModal(nullptr), -1);
    EXPECT_EQ(dialog.Create(nullptr), nullptr);
    // A window made now is not mistaken for the dialog's.
    CReflected other;
    // ATL keeps an object waiting in a list until its window's first message claims it; an entry
    // left by the failed calls would be taken by this window.
    ASSERT_NE(other.Create(nullptr, nullptr, "", WS_POPUP), nullptr);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    other.DestroyWindow();
}

} // namespace
