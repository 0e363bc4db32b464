/*
 * Checks the numeric type codes behind CKivVarType with tables of expected answers: validity,
 * element size, name, lookup by name and the mapping to and from Exiv2 type ids. The lookups
 * return a bool and write through an output argument, so the tests preset that argument with a
 * marker and expect it unchanged when the lookup fails. The last tests cover conversion and
 * comparison at run time, and the static_asserts check while compiling that codes and plain
 * numbers do not mix implicitly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarType.h"

namespace KIVLib {
namespace {

// The tables below give codes as the numbers they are.
KivTypeCode Code(unsigned short number)
{
    // The cast is required because int does not convert to KivTypeCode. It also lets the tables
    // use numbers outside the named codes, such as 0xFFFF.
    return static_cast<KivTypeCode>(number);
}

TEST(KivVarTypeTest, ValidityElementSizeAndNameOfEveryCode)
{
    struct Case
    {
        unsigned short code;
        bool valid;
        int size;
        const char* name;
    };
    // A name does not make a code valid: 6 and 8 are called "invalid6" and "invalid8" but have
    // size 0. From 14 on the name is an empty string, not null, which EXPECT_STREQ would tell
    // apart.
    const std::vector<Case> cases = {
        {0, false, 0, "invalid0"},  {1, true, 1, "byte"},         {2, true, 1, "ascii"},      {3, true, 2, "ushort"},
        {4, true, 4, "ulong"},      {5, true, 8, "urational"},    {6, false, 0, "invalid6"},  {7, true, 1, "undefined"},
        {8, false, 0, "invalid8"},  {9, true, 4, "slong"},        {10, true, 8, "srational"}, {11, true, 8, "iptcdate"},
        {12, true, 11, "iptctime"}, {13, true, 8, "sysdatetime"}, {14, false, 0, ""},         {15, false, 0, ""},
        {16, false, 0, ""},         {0xFFFF, false, 0, ""},
    };
    for (const Case& c : cases) {
        // The same question goes to an object and to the static function taking a bare code, so
        // the two forms cannot drift apart.
        const CKivVarType type(Code(c.code));
        EXPECT_EQ(type.IsValid(), c.valid) << c.code;
        EXPECT_EQ(CKivVarType::IsValid(Code(c.code)), c.valid) << c.code;
        EXPECT_EQ(type.GetElementSize(), c.size) << c.code;
        EXPECT_EQ(CKivVarType::GetElementSize(Code(c.code)), c.size) << c.code;
        EXPECT_STREQ(type.GetName(), c.name) << c.code;
    }
}

TEST(KivVarTypeTest, FromNameMatchesExactlyAndInCodeOrder)
{
    struct Case
    {
        const char* name;
        bool found;
        unsigned short code;
    };
    // Case and trailing blanks count, so "Ushort" and "ushort " fail. "invalid6" is found although
    // code 6 is not valid, so a caller must still check validity after a successful lookup. The
    // empty text is refused even though GetName gives "" for code 14.
    const std::vector<Case> cases = {
        {"ushort", true, 3},   {"Ushort", false, 0},   {"invalid6", true, 6},
        {"invalid0", true, 0}, {"iptctime", true, 12}, {"sysdatetime", true, 13},
        {"ushort ", false, 0}, {"", false, 0},         {"xmptext", false, 0},
    };
    for (const Case& c : cases) {
        KivTypeCode code = Code(0xABCD);
        EXPECT_EQ(CKivVarType::FromName(c.name, code), c.found) << c.name;
        EXPECT_EQ(code, Code(c.found ? c.code : 0xABCD)) << c.name;
    }
    KivTypeCode code = Code(0xABCD);
    EXPECT_FALSE(CKivVarType::FromName(nullptr, code));
    EXPECT_EQ(code, Code(0xABCD));
}

TEST(KivVarTypeTest, EveryNamedCodeReadsBackFromItsName)
{
    // The round trip ends at 13 because code 14 has an empty name, which FromName refuses.
    for (unsigned short number = 0; number < 14; ++number) {
        KivTypeCode back = Code(0xFFFF);
        ASSERT_TRUE(CKivVarType::FromName(CKivVarType(Code(number)).GetName(), back)) << number;
        EXPECT_EQ(back, Code(number));
    }
}

TEST(KivVarTypeTest, ExivTypeIdsMapBothWays)
{
    struct FromId
    {
        uint32_t id;
        bool found;
        unsigned short code;
    };
    // Codes 11 and 12 have the Exiv2 ids 0x10001 and 0x10002, so the plain ids 11 and 12 are not
    // found. Code 0 belongs to id 0x1FFFE, and id 0 itself is not found.
    const std::vector<FromId> fromIds = {
        {0x10001, true, 11}, {0x10002, true, 12}, {0x1FFFE, true, 0},  {6, true, 6},   {1, true, 1},
        {10, true, 10},      {11, false, 0},      {12, false, 0},      {13, false, 0}, {0, false, 0},
        {0x10000, false, 0}, {0x10003, false, 0}, {0x20001, false, 0}, // the low 16 bits alone must not match
    };
    for (const FromId& c : fromIds) {
        KivTypeCode code = Code(0xABCD);
        EXPECT_EQ(CKivVarType::FromExivTypeId(c.id, code), c.found) << std::hex << c.id;
        EXPECT_EQ(code, Code(c.found ? c.code : 0xABCD)) << std::hex << c.id;
    }

    struct ToId
    {
        unsigned short code;
        bool found;
        uint32_t id;
    };
    // Code 13 has a name and a size but no Exiv2 id, so the mapping fails for it just as for 15
    // and 16. Codes 5 and 8 keep their own number as id.
    const std::vector<ToId> toIds = {
        {0, true, 0x1FFFE},  {5, true, 5},   {8, true, 8},   {11, true, 0x10001},
        {12, true, 0x10002}, {13, false, 0}, {15, false, 0}, {16, false, 0},
    };
    for (const ToId& c : toIds) {
        uint32_t id = 0xDEADBEEF;
        EXPECT_EQ(CKivVarType::ToExivTypeId(Code(c.code), id), c.found) << c.code;
        EXPECT_EQ(id, c.found ? c.id : 0xDEADBEEF) << c.code;
    }
}

TEST(KivVarTypeTest, ConvertsToAndComparesWithPlainCodes)
{
    const CKivVarType byDefault;
    EXPECT_EQ(static_cast<unsigned short>(byDefault), 0);
    EXPECT_EQ(byDefault, KivTypeInvalid);

    const CKivVarType type(KivTypeIptcTime);
    const CKivVarType copy(type);
    EXPECT_TRUE(copy == KivTypeIptcTime);
    EXPECT_TRUE(copy == Code(12));
    EXPECT_FALSE(copy != Code(12));
    EXPECT_TRUE(copy != KivTypeIptcDate);
    EXPECT_TRUE(copy == type);
    // The code stands on the left here, so the comparison has to work in both operand orders.
    EXPECT_TRUE(KivTypeIptcTime == copy);
    const KivTypeCode code = copy;
    EXPECT_EQ(code, KivTypeIptcTime);
    EXPECT_EQ(static_cast<unsigned short>(copy), 12);
}

// A code meets a plain number or an Exiv2 type id only through a cast, never by accident.
static_assert(!std::is_convertible_v<int, KivTypeCode> && !std::is_convertible_v<KivTypeCode, int>);
// A CKivVarType becomes a KivTypeCode implicitly, as the test above uses, but the step on to a
// number needs a static_cast.
static_assert(!std::is_convertible_v<CKivVarType, unsigned short> && !std::is_convertible_v<CKivVarType, int>);
static_assert(!std::is_convertible_v<unsigned short, CKivVarType> && !std::is_convertible_v<uint32_t, CKivVarType>);
static_assert(!std::is_convertible_v<KivTypeCode, uint32_t> && !std::is_convertible_v<CKivVarType, uint32_t>);

} // namespace
} // namespace KIVLib
