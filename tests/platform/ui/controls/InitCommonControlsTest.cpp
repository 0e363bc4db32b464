/*
 * Checks that InitCommonControlsEx takes a request whose size field is exactly the struct's size
 * and refuses null, a smaller size and a larger one. Afterwards the tab, date, calendar and
 * up-down classes must be found by name, each with a window procedure.
 */
#include <gtest/gtest.h>

#include "platform/ui/CommCtrl.h"

namespace {

TEST(InitCommonControlsTest, AWellFormedRequestRegistersTheClassesAndAMalformedOneIsRefused)
{
    struct Case
    {
        const char* name;
        bool given;
        DWORD size;
        BOOL answer;
    };
    const Case cases[] = {
        {"null", false, 0, FALSE},
        {"a size too small", true, sizeof(INITCOMMONCONTROLSEX) - 1, FALSE},
        {"a size too large", true, sizeof(INITCOMMONCONTROLSEX) + 4, FALSE},
        {"the struct's size", true, sizeof(INITCOMMONCONTROLSEX), TRUE},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        INITCOMMONCONTROLSEX init{each.size, ICC_TAB_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS};
        // The refused rows leave ERROR_INVALID_PARAMETER behind, and the accepted row expects 0,
        // so the error is cleared each time.
        SetLastError(0);
        EXPECT_EQ(InitCommonControlsEx(each.given ? &init : nullptr), each.answer);
        EXPECT_EQ(GetLastError(), each.answer ? 0u : ERROR_INVALID_PARAMETER);
    }
    for (const char* name : {WC_TABCONTROLA, DATETIMEPICK_CLASSA, MONTHCAL_CLASSA, UPDOWN_CLASSA}) {
        SCOPED_TRACE(name);
        WNDCLASSA info{};
        EXPECT_TRUE(GetClassInfoA(nullptr, name, &info));
        EXPECT_NE(info.lpfnWndProc, nullptr);
    }
}

} // namespace
