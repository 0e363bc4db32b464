/*
 * Checks the text form of GUIDs in both directions and their comparison. StringFromGUID2 and
 * CLSIDFromString are run against the same table, so an error in one is not hidden by a matching
 * error in the other. The refusals also check that an output is left as it was.
 */
#include "platform/com/ClassFactory.h"
#include "platform/com/Guid.h"
#include "platform/com/ObjIdl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr CLSID kShellExtension = {0x5D0C2E71, 0x9A4B, 0x4F3E, {0x8B, 0x21, 0x6C, 0x7A, 0x0E, 0x93, 0xD4, 0xF8}};

struct GuidText
{
    GUID guid;
    const char* text;
};

// The small interface ids show that leading zeros are written out: 0x10E becomes 0000010E.
const GuidText kGuidTexts[] = {
    {kShellExtension, "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}"},
    {{0xA7F31C02, 0x6E58, 0x4B9D, {0x93, 0xC4, 0x1F, 0x2B, 0x8D, 0x6E, 0x0A, 0x57}},
     "{A7F31C02-6E58-4B9D-93C4-1F2B8D6E0A57}"},
    {IID_IUnknown, "{00000000-0000-0000-C000-000000000046}"},
    {IID_IClassFactory, "{00000001-0000-0000-C000-000000000046}"},
    {IID_IDataObject, "{0000010E-0000-0000-C000-000000000046}"},
};

TEST(GuidTest, TextFormRoundTripsInUpperCase)
{
    for (const GuidText& entry : kGuidTexts) {
        char text[40];
        // 32 digits, 4 dashes and 2 braces make 38 characters, and the closing zero makes 39,
        // which the returned count includes.
        ASSERT_EQ(StringFromGUID2(entry.guid, text, sizeof text), 39) << entry.text;
        EXPECT_STREQ(text, entry.text);
        CLSID read{};
        ASSERT_EQ(CLSIDFromString(entry.text, &read), S_OK) << entry.text;
        EXPECT_TRUE(IsEqualGUID(read, entry.guid)) << entry.text;
    }
}

TEST(GuidTest, TextBufferTooSmallIsLeftUntouched)
{
    char text[39];
    std::memset(text, 'x', sizeof text);
    // One less than needed: the 38 characters would fit, but not their zero. The call returns 0
    // and writes nothing, not even a shortened text.
    EXPECT_EQ(StringFromGUID2(kShellExtension, text, 38), 0);
    EXPECT_EQ(text[0], 'x');
    EXPECT_EQ(StringFromGUID2(kShellExtension, nullptr, 39), 0);
}

TEST(GuidTest, LowerCaseDigitsAreRead)
{
    CLSID read{};
    ASSERT_EQ(CLSIDFromString("{5d0c2e71-9a4b-4f3e-8b21-6c7a0e93d4f8}", &read), S_OK);
    EXPECT_EQ(read, kShellExtension);
}

TEST(GuidTest, OtherTextsAreRefusedAndLeaveTheOutputAlone)
{
    const char* const refused[] = {
        "",
        "5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8",    // no braces
        "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8",   // no closing brace
        "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F}",   // a digit short
        "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8A}", // a digit too many
        "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8} ", // text after it
        "{5D0C2E719-A4B-4F3E-8B21-6C7A0E93D4F8}",  // dash misplaced
        "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4G8}",  // not a hex digit
        "{+D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}",  // a sign
        "Tessarel.TessarelShlExt",                 // a ProgID
    };
    for (const char* text : refused) {
        // Starts as a known id that none of the texts spells, so a partly parsed text would show
        // in the comparison below.
        CLSID read = IID_IUnknown;
        EXPECT_EQ(CLSIDFromString(text, &read), CO_E_CLASSSTRING) << '"' << text << '"';
        EXPECT_EQ(read, IID_IUnknown) << text;
    }
    CLSID read{};
    EXPECT_EQ(CLSIDFromString(nullptr, &read), E_INVALIDARG);
    EXPECT_EQ(CLSIDFromString(kGuidTexts[0].text, nullptr), E_INVALIDARG);
}

TEST(GuidTest, EveryFieldTakesPartInEquality)
{
    // Three number fields and eight bytes make 11; from 3 on, field - 3 walks through Data4[0] to
    // Data4[7]. Flipping one bit must be enough to make the ids differ.
    for (int field = 0; field < 11; ++field) {
        GUID other = kShellExtension;
        if (field == 0)
            other.Data1 ^= 1;
        else if (field == 1)
            other.Data2 ^= 1;
        else if (field == 2)
            other.Data3 ^= 1;
        else
            other.Data4[field - 3] ^= 1;
        EXPECT_FALSE(IsEqualGUID(other, kShellExtension)) << field;
    }
}

} // namespace
