// The formatter bindings as the dictionary leaves them: tags with a formatter show, edit and
// parse their values through it; the others through the value's own text.
#include <gtest/gtest.h>

#include "kivlib/support/RegistryFixture.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"

namespace KIVLib {
namespace {

using TagFormatBindings = RegistryFixture;

TEST_F(TagFormatBindings, BoundTagsShowTheirValuesAsAPhotographerReadsThem)
{
    struct Case {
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
    // Each text is parsed by the tag and the result shown by the same tag, so a wrong display can
    // come from either direction. For FNumber, 28/10 is 2.8 and shows as "f/2.8". The ASSERTs end
    // the test at the first failure, since the next step would use a null tag or value.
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

} // namespace
} // namespace KIVLib
