// Tag paths over the built dictionary: the walk from path to node and key, numeric tokens,
// separators, case, length limits and extra tokens; node paths; walks by ids.
#include <string>

#include <gtest/gtest.h>

#include "support/kivlib/RegistryFixture.h"

namespace KIVLib {
namespace {

// Checks that a slash-separated path, a run of ids and a node path agree about the same nodes of
// the dictionary. TagKeyFromPath and FindNode are run on the same texts, FindTag narrows the
// result to tags, and GetNodePath goes back from node to text. A key is packed from the ids met on
// the way down: 0x02010132 is family 2, group 1, tag 0x132.
constexpr TagKey kDateTime = 0x02010132;

class TagPath : public RegistryFixture
{};

// The key has as many parts as the path has levels: one level gives the family id (0x2), two give
// family and group in a byte each (0x0203), and a tag adds its id in the low 16 bits.
TEST_F(TagPath, PathsGiveTheKeysOfTheNodesTheyName)
{
    struct Case
    {
        const char* path;
        // 0 stands for a path that names no node; the null check in the loop relies on it.
        TagKey key;
    };
    // The numeric rows spell one id in several bases: 306, 0x132 and octal 0462 (4*64 + 6*8 + 2)
    // all lead to DateTime. The base matters for short numbers: "10" is group 0x0A, "010" is group
    // 8 and "0x10" is group 0x10.
    const Case cases[] = {
        {"/Exif/Image/DateTime", kDateTime},
        {"/Exif/Gps", 0x0203},
        {"/Exif", 0x2},
        {"/Iptc/Application", 0x0302},
        {"/File/Main/FilePath", 0x01010001},
        {"/File/Main/FileOSType", 0x01010009},
        {"/Exif/Nikon Preview", 0x021B}, // blanks belong to the name
        {"/", 0xFFFFFFFF},               // the root; its id is no key
        // numeric tokens: hexadecimal, "%i" prefixes, decimal, and ids for every level
        {"/Exif/Image/0x132", kDateTime},
        {"/Exif/Image/0X132", kDateTime},
        {"/Exif/Image/306", kDateTime},
        {"/Exif/Image/0462", kDateTime}, // octal
        {"/2/1/306", kDateTime},
        {"/2/1/0x132", kDateTime},
        {"/02/01/0x0132", kDateTime},
        {"/Exif/010", 0x0208}, // octal 010 is group 8
        {"/Exif/0x10", 0x0210},
        {"/Exif/10", 0x020A},
        {"/Exif/12ab", 0x020C},  // only the leading number counts
        {"/Exif/1x5", 0x0201},   // "%x" stops at the x
        {"/Exif/0x", 0},         // "%i" reads 0: no group 0
        {"/Exif/08", 0},         // octal stops at 8: 0
        {"/Exif/4294967297", 0}, // beyond 32 bits: no wrap to 1
        {"/Exif/0x100000001", 0},
        {"/Exif/99999999999999999999", 0},
        // separators
        {"//Exif//Image//DateTime", kDateTime},
        {"/Exif/Image/DateTime/", kDateTime},
        {"/Exif/Image/DateTime///", kDateTime},
        {"Exif/Image/DateTime", kDateTime}, // relative, from the root
        // case and exact names
        {"/exif/image/datetime", 0},
        {"/Exif/Image/datetime", 0},
        {"/EXIF/Image/DateTime", 0},
        {"/Exif/Image/DateTime ", 0},
        {"/Exif/Image/ DateTime", 0},
        // extra tokens after a tag are ignored
        {"/Exif/Image/DateTime/Model", kDateTime},
        {"/Exif/Image/DateTime/.", kDateTime},
        {"/Exif/Image/DateTime/..", kDateTime},
        {"/Exif/Image/DateTime/0x110", kDateTime},
        {"/Exif/Image/DateTime/no such/thing", kDateTime},
        // "." and ".."
        {"/Exif/Image/..", 0x2},
        {"/Exif/.", 0x2},
        {"/./Exif/./Image/./DateTime", kDateTime},
        {"/Exif/Image/../Gps", 0x0203},
        {"/..", 0},
        {"/../Exif", 0},
        // nothing
        {"", 0},
        {"/Exif/NoSuchGroup", 0},
        {"/5", 0},
        {"/Exif/Image/99999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Registry().TagKeyFromPath(c.path), c.key);
        // Key and node must fail together. The root passes too, since its key is 0xFFFFFFFF and
        // not 0.
        EXPECT_EQ(Registry().FindNode(c.path) != nullptr, c.key != 0);
    }
}

TEST_F(TagPath, PathsOf260BytesOrMoreNameNothing)
{
    std::string path = "/Exif/Image/DateTime";
    // The path has 20 characters, so 239 slashes bring it to 259, the longest length accepted.
    // Trailing slashes change the length but not the node, which leaves the limit as the only
    // reason for a failure.
    path.resize(259, '/');
    EXPECT_EQ(Registry().TagKeyFromPath(path.c_str()), kDateTime);
    path.push_back('/');
    ASSERT_EQ(path.size(), 260u);
    EXPECT_EQ(Registry().FindNode(path.c_str()), nullptr);
    EXPECT_EQ(Registry().TagKeyFromPath(path.c_str()), 0u);
    path.append(1000, '/');
    EXPECT_EQ(Registry().TagKeyFromPath(path.c_str()), 0u);
    EXPECT_EQ(Registry().FindNode(nullptr), nullptr);
    EXPECT_EQ(Registry().TagKeyFromPath(nullptr), 0u);
}

// The registered name ends in a tab. A lookup that trimmed its tokens, or treated blank and tab
// alike, would break one of these three lines.
TEST_F(TagPath, TrailingBlanksAndTabsBelongToTheName)
{
    EXPECT_NE(Registry().FindTag("/Xmp/Adobe Dynamic Media Group/Audio Channel Type\t"), nullptr);
    EXPECT_EQ(Registry().FindTag("/Xmp/Adobe Dynamic Media Group/Audio Channel Type"), nullptr);
    EXPECT_EQ(Registry().FindTag("/Xmp/Adobe Dynamic Media Group/Audio Channel Type \t"), nullptr);
}

// FindTag adds a class check to the walk: a path that ends at a group, a family or the root finds
// a node there and still gives null.
TEST_F(TagPath, FindTagAcceptsPlainAndEnumeratedTagsOnly)
{
    const CTagsRegNodeTag* dateTime = Registry().FindTag("/Exif/Image/DateTime");
    ASSERT_NE(dateTime, nullptr);
    EXPECT_STREQ(dateTime->GetName(), "DateTime");
    const CTagsRegNodeTag* orientation = Registry().FindTag("/Exif/Image/Orientation");
    ASSERT_NE(orientation, nullptr);
    EXPECT_TRUE(orientation->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeEnum)));
    EXPECT_EQ(Registry().FindTag("/Exif/Image"), nullptr);
    EXPECT_EQ(Registry().FindTag("/Exif"), nullptr);
    EXPECT_EQ(Registry().FindTag("/"), nullptr);
    EXPECT_EQ(Registry().FindTag("/Exif/Image/NoSuchTag"), nullptr);
}

// The text is rebuilt from the names of the node and its ancestors, whatever form the lookup had.
// The root's name is written only when the root itself is asked for.
TEST_F(TagPath, NodePathsAreAbsoluteAndMadeOfNames)
{
    struct Case
    {
        const char* path; // as looked up
        const char* text; // as written
    };
    const Case cases[] = {
        {"/Iptc/Application/ObjectName", "/Iptc/Application/ObjectName"},
        {"/File/Main/FilePath", "/File/Main/FilePath"},
        {"/2/1/0x132", "/Exif/Image/DateTime"},
        {"/Exif/3", "/Exif/Gps"},
        {"/4", "/Xmp"},
        {"/", "/dbroot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Filled beforehand so that a call that appends, or writes nothing, is noticed.
        CStringA text("left over");
        Registry().GetNodePath(text, Registry().FindNode(c.path));
        EXPECT_EQ(text, c.text);
    }
    CStringA text("left over");
    Registry().GetNodePath(text, nullptr);
    EXPECT_EQ(text, "");
}

TEST_F(TagPath, IdWalksStartAtTheRootAndStopAtATag)
{
    CTagsRegistryServer& registry = Registry();
    const CTagsRegNode* dateTime = registry.FindNode("/Exif/Image/DateTime");
    ASSERT_NE(dateTime, nullptr);
    // The first argument is the number of ids that follow, one for each level below the root.
    EXPECT_EQ(registry.FindNodeByIds(3, 2, 1, 0x132), dateTime);
    EXPECT_EQ(registry.FindNodeByIds(4, 2, 1, 0x132, 77), dateTime);
    // Family 2 has no group 99, and there is no family 9. A missing level gives null, not the last
    // node reached.
    EXPECT_EQ(registry.FindNodeByIds(3, 2, 99, 1), nullptr);
    EXPECT_EQ(registry.FindNodeByIds(3, 9, 1, 1), nullptr);
    EXPECT_EQ(registry.FindNodeByIds(2, 2, 3), registry.FindNode("/Exif/Gps"));
    EXPECT_EQ(registry.FindNodeByIds(1, 3), registry.FindNode("/Iptc"));
    EXPECT_EQ(registry.FindNodeByIds(0), registry.GetRoot());

    const int ids[] = {2, 1, 0x132, 5};
    EXPECT_EQ(registry.FindNodeByIdArray(3, ids), dateTime);
    EXPECT_EQ(registry.FindNodeByIdArray(4, ids), dateTime);
    EXPECT_EQ(registry.FindNodeByIdArray(2, ids), registry.FindNode("/Exif/Image"));
    EXPECT_EQ(registry.FindNodeByIdArray(0, ids), registry.GetRoot());
    // A negative count takes no step, like 0, while a null array with steps to take gives null.
    EXPECT_EQ(registry.FindNodeByIdArray(-1, ids), registry.GetRoot());
    EXPECT_EQ(registry.FindNodeByIdArray(3, nullptr), nullptr);
}

} // namespace
} // namespace KIVLib
