// The background of the controls that ask their parent for it with WM_CTLCOLOR*.
#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/ListBoxControl.h"
#include "platform/ui/controls/StaticControl.h"

namespace {

constexpr COLORREF kGreen = RGB(20, 180, 40);

// Makes each control in turn on one host, has it painted, and checks both which WM_CTLCOLOR
// message it sent and how much of the answered green shows.
TEST(ControlBackgroundTest, TheParentIsAskedByTheControlsKindAndItsBrushFillsTheBackground)
{
    const HBRUSH green = CreateSolidBrush(kGreen);
    HWND control = nullptr;
    std::vector<UINT> asked;
    KivTest::ControlHost host(RECT{0, 0, 300, 200},
                              [&](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
                                  // The WM_CTLCOLOR messages have consecutive numbers, so a range
                                  // check catches them all. While control is null, as during Make
                                  // and between cases, every message is declined; only those
                                  // naming the current control count.
                                  if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC ||
                                      control == nullptr || reinterpret_cast<HWND>(lParam) != control || wParam == 0)
                                      return false;
                                  asked.push_back(message);
                                  answer = reinterpret_cast<LRESULT>(green);
                                  return true;
                              });
    struct Case
    {
        const char* name;
        LPCSTR className;
        DWORD style;
        UINT message;
        bool filled; // the brush shows over most of the control
    };
    // The styles matter as much as the class: an edit asks with WM_CTLCOLOREDIT, but read-only or
    // disabled it is expected to ask with WM_CTLCOLORSTATIC.
    const Case cases[] = {
        {"push button", WC_BUTTON, BS_PUSHBUTTON, WM_CTLCOLORBTN, false}, // its face covers it
        {"check box", WC_BUTTON, BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC, true},
        {"static", WC_STATIC, SS_LEFT, WM_CTLCOLORSTATIC, true},
        {"edit", WC_EDIT, ES_AUTOHSCROLL, WM_CTLCOLOREDIT, true},
        {"read-only edit", WC_EDIT, ES_READONLY, WM_CTLCOLORSTATIC, true},
        {"disabled edit", WC_EDIT, WS_DISABLED, WM_CTLCOLORSTATIC, true},
        {"list box", WC_LISTBOX, 0, WM_CTLCOLORLISTBOX, true},
        {"drop-down list", WC_COMBOBOX, CBS_DROPDOWNLIST, WM_CTLCOLOREDIT, true},
        {"disabled drop-down list", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_DISABLED, WM_CTLCOLORSTATIC, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        control = host.Make(each.className, "", each.style, RECT{10, 10, 110, 40}, 100);
        ASSERT_NE(control, nullptr);
        asked.clear();
        RECT rect;
        GetWindowRect(control, &rect);
        const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
        // InkOf updates the window before counting, so the painting that fills asked happens by
        // this call, after the clear above. It returns the pixels that are not green: for a
        // control of 100 by 30, filled means fewer than 1500 of 3000.
        const int unfilled = KivTest::InkOf(control, kGreen);
        ASSERT_FALSE(asked.empty());
        // Painting may ask more than once, so the expected list repeats the one message to the
        // recorded length; the check above keeps two empty lists from passing as equal.
        EXPECT_EQ(asked, std::vector<UINT>(asked.size(), each.message));
        if (each.filled) {
            EXPECT_LT(unfilled, area / 2);
        }
        DestroyWindow(control);
        control = nullptr;
    }
    DeleteObject(green);
}

} // namespace
