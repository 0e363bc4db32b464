/*
 * Checks the widths of the Windows integer types at compile time, and the mapping of Win32 error
 * codes to HRESULT values at run time.
 */
#include "platform/win32/WinTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

static_assert(sizeof(LONG) == 4 && sizeof(ULONG) == 4 && sizeof(DWORD) == 4, "long means 32 bits");
static_assert(sizeof(WCHAR) == 2 && sizeof(HRESULT) == 4 && sizeof(SHORT) == 2, "Windows widths");

TEST(WinTypesTest, Win32ErrorsBecomeTheHresultsWindowsGives)
{
    struct Case
    {
        uint32_t error;
        HRESULT result;
    };
    // A plain code lands in the low 16 bits under 0x8007, so 2 becomes 0x80070002; zero stays
    // S_OK.
    const std::vector<Case> cases = {
        {0, S_OK},
        {5, E_ACCESSDENIED}, // ERROR_ACCESS_DENIED
        {14, E_OUTOFMEMORY}, // ERROR_OUTOFMEMORY
        {87, E_INVALIDARG},  // ERROR_INVALID_PARAMETER
        {2, static_cast<HRESULT>(0x80070002u)},
        {0x80004005u, E_FAIL}, // already an HRESULT: kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(HRESULT_FROM_WIN32(c.error), c.result) << c.error;
    EXPECT_TRUE(FAILED(HRESULT_FROM_WIN32(5)) && SUCCEEDED(S_FALSE));
}

} // namespace
