// The formatter bindings as the dictionary leaves them: tags with a formatter show, edit and
// parse their values through it; the others through the value's own text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kivlib/registry/TagsRegNodeContainer.h"
#include "support/kivlib/RegistryFixture.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"

namespace KIVLib {
namespace {

using TagFormatBindings = RegistryFixture;

TEST_F(TagFormatBindings, BoundTagsShowTheirValuesAsAPhotographerReadsThem)
{
    struct Case
    {
        const char* path;
        const char* text; // parsed through the tag's own node
        const char* display;
    };
    const Case cases[] = {
        {"/Exif/Photo/ExposureTime", "1/125", "1/125 sec"},
        {"/Exif/Photo/FNumber", "28/10", "f/2.8"},
        {"/Exif/Gps/VersionID", "2.2.0.0", "2.2.0.0"},
        {"/Exif/Photo/ExifVersion", "0221", "0221"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTagsRegNodeTag* tag = Registry().FindTag(c.path);
        ASSERT_NE(tag, nullptr);
        CKivPtr<CKivVar> value;
        ASSERT_NE(tag->ParseText(value, c.text), 0);
        CStringA display;
        ASSERT_NE(tag->ValueToDisplayText(value, display), 0);
        EXPECT_STREQ(display.GetString(), c.display);
    }
}

TEST_F(TagFormatBindings, GpsVersionExportsAndImportsAsFourNumbers)
{
    CTagsRegNodeTag* tag = Registry().FindTag("/Exif/Gps/VersionID");
    ASSERT_NE(tag, nullptr);
    const BYTE version[] = {2, 2, 0, 0};
    CKivPtr<CKivVar> value = new CKivVarByte(version, 4);
    CStringA text;
    ASSERT_NE(tag->ValueToText(value, text), 0);
    EXPECT_STREQ(text.GetString(), "2.2.0.0");

    CKivPtr<CKivVar> back;
    ASSERT_NE(tag->ParseText(back, text), 0);
    // Equal items alone are not enough for a GPS version: the count is checked too, because the
    // text form needs exactly four numbers.
    EXPECT_EQ(back->Compare(value.Get()), 0);
    EXPECT_EQ(back->GetCount(), 4);
    // Three numbers are refused, not padded to four. The return value is what tells, as back
    // already holds a value from the parse before.
    EXPECT_EQ(tag->ParseText(back, "2.2.0"), 0);
}

TEST_F(TagFormatBindings, UnboundTagsUseTheValuesOwnText)
{
    CTagsRegNodeTag* tag = Registry().FindTag("/Exif/Image/XResolution");
    ASSERT_NE(tag, nullptr);
    CKivPtr<CKivVar> value;
    ASSERT_NE(tag->ParseText(value, "72/1"), 0);
    CStringA display;
    ASSERT_NE(tag->ValueToDisplayText(value, display), 0);
    // The expected text is taken from the value, not written out, so the test holds whatever form
    // ToShortText gives 72/1.
    CStringA own;
    ASSERT_TRUE(value->ToShortText(own));
    EXPECT_EQ(display, own);
}

// Every tag below node whose edit text or parse is a formatter's (the others export and import
// through the value's own text).
void CollectBoundTags(CTagsRegNode* node, std::vector<CTagsRegNodeTag*>& tags)
{
    if (CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(node)) {
        if (tag->GetEditTextCallback() != nullptr || tag->GetParseCallback() != nullptr)
            tags.push_back(tag);
        return;
    }
    if (node == nullptr || !node->IsKindOf(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        return;
    const auto* container = static_cast<CTagsRegNodeContainer*>(node);
    for (POSITION pos = container->GetFirstChildPosition(); pos != nullptr;)
        CollectBoundTags(container->GetNextChild(pos), tags);
}

// A fraction as a pair a/b compared by cross products; every fraction of denominator 0 is alike
// (its text is "<infinite>").
template <typename Item>
bool SameFraction(const Item& a, const Item& b)
{
    if (a.denominator == 0 || b.denominator == 0)
        return a.denominator == b.denominator;
    return static_cast<int64_t>(a.numerator) * b.denominator == static_cast<int64_t>(b.numerator) * a.denominator;
}

template <typename Value>
bool SameFractions(const CKivVar& a, const CKivVar& b)
{
    const auto& x = static_cast<const Value&>(a);
    const auto& y = static_cast<const Value&>(b);
    for (int i = 0; i < x.GetCount(); ++i) {
        if (!SameFraction(x.GetAt(i), y.GetAt(i)))
            return false;
    }
    return true;
}

// The same value: the same class and count, and the same numbers (a fraction need not be in the
// same terms) or the same raw bytes.
bool SameValue(const CKivPtr<CKivVar>& a, const CKivPtr<CKivVar>& b)
{
    if (a->GetRuntimeClass() != b->GetRuntimeClass() || a->GetCount() != b->GetCount())
        return false;
    if (a->IsExactClass(KIV_RUNTIME_CLASS(CKivVarRational)))
        return SameFractions<CKivVarRational>(*a, *b);
    if (a->IsExactClass(KIV_RUNTIME_CLASS(CKivVarSRational)))
        return SameFractions<CKivVarSRational>(*a, *b);
    std::vector<BYTE> x(static_cast<size_t>(a->GetSize())), y(x.size());
    return a->WriteRaw(x.data(), a->GetSize(), 2) && b->WriteRaw(y.data(), b->GetSize(), 2) && x == y;
}

// Texts that the parsers of these tags take or refuse, then random ones of their characters.
std::vector<CStringA> ProbeTexts()
{
    const std::string fixed[] = {
        "",
        "0",
        "0220",
        "0100",
        std::string("0\0"
                    "12",
                    4),
        std::string("02\0\0", 4),
        "\x01\x02"
        "ab",
        "ab\tc",
        "12\n4",
        "\x7f"
        "abc",
        "\xe9t\xe9!",
        "1/3",
        "1/0",
        "0/0",
        "-1/3",
        "1.5",
        "123.456",
        "0.004",
        "42949672.95",
        "99999.99",
        "1e2",
        "14:30:05.5",
        "14:30:05.25",
        "1.9:2.9:3.456",
        "25:61:75",
        "00:00:59.95",
        "0:0:60",
        "23:59:59.9",
        "4294967295:0:0",
        "100000:0:0.5",
        "2.2.0.0",
        "255.255.255.255",
        "1 2 3 0",
        "10 11 12 13",
        "0x10",
        "-1",
        "1e300",
        "nan",
        "<infinite>",
    };
    std::vector<CStringA> texts;
    for (const std::string& text : fixed)
        texts.emplace_back(text.data(), static_cast<int>(text.size()));
    const char alphabet[] = "0123456789012345.:/ -e\0\x01a";
    std::mt19937 random(16);
    std::uniform_int_distribution<size_t> length(1, 12);
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
    for (int i = 0; i < 3000; ++i) {
        std::string text(length(random), ' ');
        for (char& c : text)
            c = alphabet[pick(random)];
        texts.emplace_back(text.data(), static_cast<int>(text.size()));
    }
    return texts;
}

// What a tag's parser accepts, its text gives back: the exports write ValueToText and the imports
// read it with ParseText, so a value that did not survive its own text would be dropped or
// changed on the way into another image.
TEST_F(TagFormatBindings, EveryValueAParserAcceptsSurvivesItsOwnText)
{
    std::vector<CTagsRegNodeTag*> tags;
    CollectBoundTags(Registry().GetRoot(), tags);
    // The three version tags and the GPS version, altitude and time stamp.
    ASSERT_EQ(tags.size(), 6u);
    const std::vector<CStringA> texts = ProbeTexts();
    for (CTagsRegNodeTag* tag : tags) {
        CStringA path;
        Registry().GetNodePath(path, tag);
        int accepted = 0;
        for (const CStringA& text : texts) {
            CKivPtr<CKivVar> value;
            if (tag->ParseText(value, text) == 0)
                continue;
            ++accepted;
            const std::string shown(text.GetString(), static_cast<size_t>(text.GetLength()));
            SCOPED_TRACE(std::string(path.GetString()) + " of \"" + shown + "\"");
            CStringA written;
            if (!value || tag->ValueToText(value, written) == 0) {
                ADD_FAILURE() << "no text";
                continue;
            }
            const std::string shownText = "its text \"" + std::string(written.GetString()) + "\"";
            CKivPtr<CKivVar> back;
            if (tag->ParseText(back, written) == 0 || !back)
                ADD_FAILURE() << shownText << " is refused";
            else
                EXPECT_TRUE(SameValue(back, value)) << shownText;
        }
        EXPECT_GT(accepted, 0) << path.GetString();
    }
}

} // namespace
} // namespace KIVLib
