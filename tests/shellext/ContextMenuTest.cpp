// The context menu the handler builds (QueryContextMenu) and the verbs InvokeCommand refuses.
#include <sstream>

#include "ShellHostFixture.h"

namespace ShellTest {
namespace {

// The menu the host prints: hostItems items of its own with the handler's six items inserted at
// index (ids from first), or none; the menu bitmap beside each submenu and command.
std::string ExpectedMenu(unsigned hostItems, unsigned index, unsigned first, bool inserted)
{
    // One entry for each top-level item. A submenu is a single entry whose text spans several
    // lines, so positions in this vector are positions in the menu itself.
    std::vector<std::string> items;
    // The host's own ids start at 0xF000 and are printed in decimal: two host items get ids 61440
    // and 61441.
    for (unsigned k = 0; k < hostItems; ++k)
        items.push_back("item \"Host item " + std::to_string(k + 1) + "\" id " + std::to_string(0xF000 + k));
    if (inserted) {
        // The text of one submenu, its three commands numbered from first + from. Separators take
        // a position but no id: with first 100 and from 3, positions 0, 2 and 4 carry ids 103, 104
        // and 105. There is no line break at the end because the loop that numbers the items adds
        // it.
        auto submenu = [first](const char* title, unsigned from) {
            std::ostringstream text;
            text << "popup \"" << title << "\" [bitmap]\n"
                 << "  0: item \"XML\" id " << first + from << " [bitmap]\n"
                 << "  1: separator\n"
                 << "  2: item \"CSV\" id " << first + from + 1 << " [bitmap]\n"
                 << "  3: separator\n"
                 << "  4: item \"MS Excel\" id " << first + from + 2 << " [bitmap]";
            return text.str();
        };
        // Six top-level entries but seven commands: offsets 0 to 2 export, 3 to 5 import, 6
        // clears. The offsets must stay in step with the verbs InvokeCommand accepts.
        const std::vector<std::string> mine = {
            "separator",
            submenu("Export Exif/Iptc Info", 0),
            submenu("Import Exif/Iptc Info", 3),
            "separator",
            "item \"Clear Exif/Iptc/Xmp Info\" id " + std::to_string(first + 6) + " [bitmap]",
            "separator",
        };
        // An index past the end appends: with 2 host items and index 9, the handler's items start
        // at position 2.
        const size_t at = index < items.size() ? index : items.size();
        items.insert(items.begin() + static_cast<long>(at), mine.begin(), mine.end());
    }
    std::ostringstream menu;
    menu << "menu:\n";
    // Numbering comes after the insertion, so host items behind the inserted ones move: with 4
    // host items and index 2, the handler takes positions 2 to 7 and "Host item 3" is printed at
    // 8.
    for (size_t i = 0; i < items.size(); ++i)
        menu << i << ": " << items[i] << "\n";
    return menu.str();
}

// The part of the host's output from "menu:" on.
std::string PrintedMenu(const std::string& out)
{
    // Without a menu the result is empty, which can equal no ExpectedMenu, since that starts with
    // "menu:" even for a menu of no items.
    const size_t at = out.find("menu:\n");
    return at == std::string::npos ? std::string() : out.substr(at);
}

// Each test gets a registered module and one image for the host to build the menu for.
class ContextMenuTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp();
        RegisterModule();
        m_image = FixtureImage("a.jpg");
    }

    // Runs the host's menu command for m_image. The numbers go over as decimal text, so flags 0x21
    // is passed as "33".
    KivTest::CommandResult Menu(unsigned hostItems, unsigned index, unsigned first, unsigned last, unsigned flags = 0)
    {
        return Host({"menu", "--items", std::to_string(hostItems), "--index", std::to_string(index), "--first",
                     std::to_string(first), "--last", std::to_string(last), "--flags", std::to_string(flags), m_image});
    }

    // Also tells whether an export ran: the tests of refused commands look for this path with
    // ".xml" added.
    std::string m_image;
};

// The answer is 16 ids although only seven are used. Each range here runs to 0x7FFF and holds more
// than that, so the range never limits the claim.
TEST_F(ContextMenuTest, InsertsItsItemsAtTheGivenPositionAndClaimsSixteenIds)
{
    struct Case
    {
        unsigned hostItems;
        unsigned index;
        unsigned first;
    };
    // An empty menu, then the front, the middle and the end of a menu of four, then an index past
    // the end.
    const Case cases[] = {{0, 0, 1}, {4, 0, 100}, {4, 2, 100}, {4, 4, 30000}, {2, 9, 1}};
    for (const Case& c : cases) {
        const KivTest::CommandResult result = Menu(c.hostItems, c.index, c.first, 0x7FFF);
        ASSERT_TRUE(result.Succeeded()) << result.Describe({"menu"});
        EXPECT_EQ(Answer(result.out, "query"), "0x00000010") << c.index;
        EXPECT_EQ(PrintedMenu(result.out), ExpectedMenu(c.hostItems, c.index, c.first, true))
            << "items " << c.hostItems << ", index " << c.index;
    }
}

TEST_F(ContextMenuTest, DefaultOnlyInsertsNothing)
{
    // Both values have bit 0x1 set. The second adds 0x20, so a handler that compared the whole
    // value with 1 instead of testing the bit would fail here.
    for (unsigned flags : {0x1u, 0x21u}) {
        const KivTest::CommandResult result = Menu(3, 1, 1, 0x7FFF, flags);
        ASSERT_TRUE(result.Succeeded()) << result.Describe({"menu"});
        EXPECT_EQ(Answer(result.out, "query"), "0x00000000") << flags;
        EXPECT_EQ(PrintedMenu(result.out), ExpectedMenu(3, 1, 1, false)) << flags;
    }
}

// The claim is the size of the range, last - first + 1, up to 16, and 0 when that is below seven:
// 100 to 110 holds eleven ids, hence 0x0000000B.
TEST_F(ContextMenuTest, ClaimsNoMoreIdsThanTheRangeHoldsAndNothingWhenSevenDoNotFit)
{
    struct Case
    {
        unsigned first;
        unsigned last;
        const char* answer;
        bool inserted;
    };
    // The ranges at the top of the unsigned type catch arithmetic that wraps: 0xFFFFFFF0 + 16 is
    // 0, yet that range holds exactly 16 ids. For 10 to 5, last - first wraps to a huge number,
    // which must not pass for a large range.
    const Case cases[] = {
        {1, 6, "0x00000000", false},  // six ids
        {10, 5, "0x00000000", false}, // last before first
        {0xFFFFFFFBu, 0xFFFFFFFFu, "0x00000000", false},
        {1, 7, "0x00000007", true}, // exactly the seven commands
        {100, 110, "0x0000000B", true},
        {1, 16, "0x00000010", true},
        {0xFFFFFFF0u, 0xFFFFFFFFu, "0x00000010", true},
    };
    for (const Case& c : cases) {
        const KivTest::CommandResult result = Menu(2, 1, c.first, c.last);
        ASSERT_TRUE(result.Succeeded()) << result.Describe({"menu"});
        EXPECT_EQ(Answer(result.out, "query"), c.answer) << c.first << " to " << c.last;
        EXPECT_EQ(PrintedMenu(result.out), ExpectedMenu(2, 1, c.first, c.inserted)) << c.first << " to " << c.last;
    }
}

TEST_F(ContextMenuTest, RefusesVerbsGivenAsTextAndOffsetsAboveSix)
{
    // In the offset 255 case this file comes before a good one, so the refusal has to survive a
    // first file that does not open.
    const std::string unreadable = UnreadableFile("bad.jpg");
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        const char* answer;
    };
    const Case cases[] = {
        {"text verb", {"--text-verb", "Export Exif/Iptc Info>XML", m_image}, "0x80070057"},
        {"offset 7", {"7", m_image}, "0x80070057"},
        {"offset 255", {"255", unreadable, m_image}, "0x80070057"},
        // The offset is looked at once a file opened: with none, the walk ends without a word.
        {"offset 9, no readable file", {"9", unreadable}, "0x00000000"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"run"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const KivTest::CommandResult result = Host(arguments);
        EXPECT_EQ(Answer(result.out, "invoke"), c.answer) << c.name << "\n" << result.out;
        const bool refused = std::string(c.answer) != "0x00000000";
        EXPECT_EQ(result.exitCode, refused ? 1 : 0) << c.name;
        // The host's error names the verb as it was given: the argument after --text-verb, or else
        // the offset, which is the first argument.
        const std::string named = "tessarel-shell: the handler has no command \"" +
                                  c.arguments[c.arguments[0] == "--text-verb" ? 1 : 0] + "\"\n";
        EXPECT_EQ(result.err.find(named) != std::string::npos, refused) << c.name << "\n" << result.err;
        EXPECT_TRUE(MessageBoxes(result.out).empty()) << c.name << "\n" << result.out;
        // The text verb spells a real menu command, so a handler that accepted text would leave
        // this export behind.
        EXPECT_FALSE(Exists(m_image + ".xml")) << c.name;
    }
}

// A format that does not exist, a submenu without its command, and the mere beginning of a title.
// The exit code is 2, as the host itself finds the mistake; a verb the handler refuses gives 1.
TEST_F(ContextMenuTest, MenuTextsTheMenuDoesNotHaveAreAUsageErrorAndNothingIsInvoked)
{
    for (const char* command : {"Export Exif/Iptc Info>PDF", "Export Exif/Iptc Info", "Clear"}) {
        const KivTest::CommandResult result = Host({"run", command, m_image});
        EXPECT_EQ(result.exitCode, 2) << command;
        EXPECT_EQ(result.out.find("invoke:"), std::string::npos) << command << "\n" << result.out;
        EXPECT_NE(result.err.find(std::string("the menu has no command \"") + command + "\""), std::string::npos)
            << command << "\n"
            << result.err;
        EXPECT_FALSE(Exists(m_image + ".xml")) << command;
    }
}

} // namespace
} // namespace ShellTest
