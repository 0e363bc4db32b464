// The driver's text helpers answer ASCII and well-formed UTF-8 texts without their UTF-16 units:
// those answers are the ones that the units give, for every kind of text.
#include <gtest/gtest.h>

#include <string>

#include "platform/exceldriver/AnsiText.h"

namespace {

using exceldriver::AnsiToUtf16;
using exceldriver::Utf16ToAnsi;

const std::string kTexts[] = {
    "",
    "Tag",
    "ValueOfTag",
    "/Exif/Image/Model",
    "tag",
    "TAG",
    "t\xC3\xA4g",       // UTF-8 a-umlaut
    "T\xC3\x84G",       // UTF-8 A-umlaut
    "t\xE4g",           // 1252 a-umlaut
    "T\xC4G",           // 1252 A-umlaut
    "\xF0\x9F\x98\x80", // a character beyond the BMP
    "\xC3",             // a cut UTF-8 sequence
    "\xED\xA0\x80",     // a surrogate written as UTF-8
    "\xC0\xAF",         // an overlong form
    "\x80\x9F\xFF",     // 1252 bytes
    std::string("a\0b", 3),
    // Runs of ASCII longer than a machine word before, between and after other characters.
    "/Xmp/dc/dc:description caf\xC3\xA9 au lait \xF0\x9F\x98\x80 and more",
    "Latin-1 text: caf\xE9 cr\xE8me br\xFBl\xE9"
    "e, \x80 9.99",
    "an ASCII text of more than eight bytes\xC3",
};

TEST(AnsiText, LengthsAndWellFormedTextsAreThoseOfTheUtf16Units)
{
    for (const std::string& text : kTexts) {
        const std::u16string units = AnsiToUtf16(text);
        EXPECT_EQ(exceldriver::Utf16Length(text), units.size()) << text;
        EXPECT_EQ(exceldriver::WellFormedAnsi(text), Utf16ToAnsi(units)) << text;
    }
}

TEST(AnsiText, NamesCompareWithoutRegardToCase)
{
    struct Case
    {
        std::string a, b;
        bool equal;
    };
    // clang-format off
    const Case cases[] = {
        {"Tessarel", "TESSAREL", true},   {"Tag", "Tags", false},        {"", "", true},
        {"a_1", "A_1", true},             {"a[", "A{", false},           {"t\xC3\xA4g", "T\xC3\x84G", true},
        {"t\xE4g", "T\xC4G", true},       {"t\xE4g", "T\xC3\x84G", true}, {"tag", "t\xE4g", false},
        {"TAG", "t\xC3\xA4g", false},      {"SELECT", "S\xC9LECT", false}, {"y", "\xFF", false},
        {"\xFF", "\x9F", true},           {"\xC3", "\xC3", true},        {"\xC3", "\xE3", true},          {"\xC3", "\xC4", false},
        {std::string("a\0b", 3), std::string("A\0B", 3), true},          {std::string("a\0b", 3), "a", false},
        {"\xE4xyz", "\xC4xyw", false},   {"Column of caf\xC3\xA9s", "COLUMN OF CAF\xC9S", true},
        {"Column of caf\xC3\xA9s", "COLUMN OF CAF\xC3\x89T", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(exceldriver::EqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(exceldriver::EqualNoCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

} // namespace
