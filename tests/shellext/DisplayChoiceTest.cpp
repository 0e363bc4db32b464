// The host's choice of display: the live display only where a desktop is, and never for a
// script or a snapshot; asked for without a desktop, a usage error that says why.
#include "ShellHostFixture.h"

namespace ShellTest {
namespace {

// Runs the host with no desktop to show a window on and compares its exit code and output for each
// choice of display.
class DisplayChoiceTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp(); // takes DISPLAY and WAYLAND_DISPLAY away
        RegisterModule();
        image = FixtureImage("photo.jpg");
    }

    std::string image;
};

TEST_F(DisplayChoiceTest, TheLiveDisplayRefusedIsAUsageErrorThatSaysWhy)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Compared with the whole error output, so nothing else may be printed there.
    const std::string noDisplay =
        "tessarel-shell: --display live: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
    const std::string offscreenOnly = "tessarel-shell: --script and --snapshot use the off-screen display\n";
    // In the last two cases both refusals would fit, as no display is set either. The host must
    // name the script or snapshot, which setting DISPLAY would not cure.
    const Case cases[] = {
        {{"properties", "--display", "live", image}, noDisplay},
        {{"run", "--display", "live", "Export Exif/Iptc Info>XML", image}, noDisplay},
        {{"properties", "--display", "live", "--script", "-", image}, offscreenOnly},
        {{"properties", "--display", "live", "--snapshot", Path("page.png"), image}, offscreenOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const KivTest::CommandResult result = Host(c.arguments);
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.out, "");
    }
    // One of the cases is an export; the refusal has to come before the command runs.
    EXPECT_FALSE(Exists(image + ".xml"));

    // A value that is neither choice is answered with the list of those accepted.
    const KivTest::CommandResult unknown = Host({"properties", "--display", "window", image});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("--display offscreen|live"), std::string::npos);
}

TEST_F(DisplayChoiceTest, WithoutADesktopThePageIsPrintedAndOffscreenCanBeAskedFor)
{
    const KivTest::CommandResult byDefault = Host({"properties", image});
    const KivTest::CommandResult asked = Host({"properties", "--display", "offscreen", image});
    ASSERT_TRUE(byDefault.Succeeded()) << byDefault.err;
    ASSERT_TRUE(asked.Succeeded()) << asked.err;
    // The tab list shows that a page was really printed; without it, the comparison below would
    // also hold for two empty outputs.
    EXPECT_NE(byDefault.out.find("tabs: "), std::string::npos);
    EXPECT_EQ(asked.out, byDefault.out);
}

} // namespace
} // namespace ShellTest
