// The free accessors that take the three forms of a key apart.
#include <gtest/gtest.h>

#include "kivlib/registry/TagKey.h"

namespace KIVLib {
namespace {

TEST(TagKey, AccessorsReadEachFormOfKey)
{
    struct Case
    {
        TagKey key;
        int family;
        int group;
        int tag;
    };
    const Case cases[] = {
        {0x02010132, 2, 1, 0x132},  // tag key: /Exif/Image/DateTime
        {0x0302FFFF, 3, 2, 0xFFFF}, // tag key with the largest tag id
        {0x00010000, 0, 1, 0},      // smallest tag key: bits 16 and above decide the form
        {0xFFFFFFFF, 0xFF, 0xFF, 0xFFFF},
        {0x0203, 2, 3, -1},       // group key: /Exif/Gps
        {0x0100, 1, 0, -1},       // group key with group 0
        {0xFFFF, 0xFF, 0xFF, -1}, // largest group key
        {0x2, 2, -1, -1},         // family key: /Exif
        {0xFF, 0xFF, -1, -1},     // largest family key
        {0, 0, -1, -1},           // no key reads as family 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.key);
        EXPECT_EQ(TagKeyFamily(c.key), c.family);
        EXPECT_EQ(TagKeyGroup(c.key), c.group);
        EXPECT_EQ(TagKeyTag(c.key), c.tag);
    }
}

} // namespace
} // namespace KIVLib
