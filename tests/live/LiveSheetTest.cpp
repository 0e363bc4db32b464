// The host's properties command on the live display, as a user at a desktop has it: the sheet in
// a window that shows what the off-screen snapshot of the same state shows, a real click on a
// tab, and the window manager's close, which ends the host with nothing changed.
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <thread>

#include "../shellext/ShellHostFixture.h"
#include "support/RunCommand.h"

extern char** environ;

namespace ShellTest {
namespace {

// The virtual X server the program runs on (the fixture takes DISPLAY away from the host).
const std::string g_display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";

// An image of 32-bit pixels (0x00RRGGBB).
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Picture ReadPng(const std::string& path)
{
    Picture picture;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                picture.pixels.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// A window's picture as xwd takes it from the X server (ZPixmap, 32 bits a pixel).
Picture ScreenshotOf(const std::string& window)
{
    Picture picture;
    const KivTest::CommandResult result = KivTest::RunCommand({"xwd", "-id", window, "-silent"}, 20);
    const std::string& bytes = result.out;
    auto card = [&](size_t index) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[index * 4 + i]);
        return value;
    };
    if (!result.Succeeded() || bytes.size() < 100 || card(2) != 2 || card(11) != 32)
        return picture;
    const uint32_t headerSize = card(0);
    const uint32_t width = card(4);
    const uint32_t height = card(5);
    const bool mostFirst = card(7) != 0;
    const uint32_t bytesPerLine = card(12);
    const uint32_t colours = card(19);
    const size_t start = headerSize + colours * 12;
    if (bytes.size() < start + static_cast<size_t>(bytesPerLine) * height)
        return picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start +
                                     static_cast<size_t>(y) * bytesPerLine + x * 4;
            const uint32_t value = mostFirst
                                       ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                                       : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
            picture.pixels.push_back(value & 0xFFFFFF);
        }
    }
    return picture;
}

// The pixels in which two pictures of one size differ by more than a step of a channel.
int Differing(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF)) > 2) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// The centre of the tab that a tab change selects: the rows of the tab strip are the first rows
// from the top in which the pictures before and after differ; the chosen tab is drawn there,
// in the picture after, in what is not the row's background (the tab chosen before is drawn
// over the background in the picture before).
std::pair<int, int> ChosenTabCentre(const Picture& before, const Picture& after)
{
    auto at = [](const Picture& picture, int x, int y) { return picture.pixels[y * picture.width + x]; };
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < before.height && bottom < 0; ++y) {
        bool differs = false;
        for (int x = 0; x < before.width && !differs; ++x)
            differs = at(before, x, y) != at(after, x, y);
        if (differs && top < 0)
            top = y;
        else if (!differs && top >= 0)
            bottom = y;
    }
    int left = before.width;
    int right = -1;
    for (int y = top; top >= 0 && y < bottom; ++y) {
        std::map<uint32_t, int> counts;
        for (int x = 0; x < after.width; ++x)
            ++counts[at(after, x, y)];
        uint32_t background = 0;
        int most = 0;
        for (const auto& [colour, count] : counts) {
            if (count > most) {
                most = count;
                background = colour;
            }
        }
        for (int x = 0; x < after.width; ++x) {
            if (at(before, x, y) != at(after, x, y) && at(after, x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (right < 0)
        return {-1, -1};
    return {(left + right) / 2, (top + bottom) / 2};
}

// The host running on the live display, beside the test.
class LiveHost
{
public:
    LiveHost(const std::string& host, const std::vector<std::string>& arguments, const std::string& output)
    {
        std::vector<std::string> argv{host};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args;
        for (std::string& each : argv)
            args.push_back(each.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        ::setenv("DISPLAY", g_display.c_str(), 1);
        // Under the sanitizers, the count of the leaks suppressed (fontconfig's) is not the host's
        // output.
        const char* leaks = std::getenv("LSAN_OPTIONS");
        const std::string leakOptions = leaks != nullptr ? leaks : "";
        if (leaks != nullptr)
            ::setenv("LSAN_OPTIONS", (leakOptions + ":print_suppressions=0").c_str(), 1);
        if (posix_spawn(&m_pid, argv[0].c_str(), &files, nullptr, args.data(), environ) != 0)
            m_pid = -1;
        if (leaks != nullptr)
            ::setenv("LSAN_OPTIONS", leakOptions.c_str(), 1);
        ::unsetenv("DISPLAY");
        posix_spawn_file_actions_destroy(&files);
    }
    ~LiveHost()
    {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // The exit code once the host ended within the time; -1 when it did not (it is then killed).
    int Wait(int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (m_pid > 0 && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
};

KivTest::CommandResult X(const std::vector<std::string>& argv)
{
    ::setenv("DISPLAY", g_display.c_str(), 1);
    KivTest::CommandResult result = KivTest::RunCommand(argv, 20);
    ::unsetenv("DISPLAY");
    return result;
}

// Takes pictures of the window until one is the expected one (a window is drawn a little after
// it shows); the number of pixels that still differ in the last.
int DifferingWhenSettled(const std::string& window, const Picture& expected)
{
    int differing = -1;
    for (int attempt = 0; attempt < 50 && differing != 0; ++attempt) {
        ::setenv("DISPLAY", g_display.c_str(), 1);
        differing = Differing(ScreenshotOf(window), expected);
        ::unsetenv("DISPLAY");
        if (differing != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return differing;
}

class LiveSheetTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(g_display.empty()) << "runs on an X server (with-xvfb.sh)";
        ShellHostTest::SetUp();
        RegisterModule();
        image = FixtureImage("harbour.jpg");
        // Read, the file keeps its times (an access newer than the change is not written
        // again for a day), so every picture of its page shows the same dates.
        const timespec times[2] = {{std::time(nullptr), 0}, {std::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, image.c_str(), times, 0);
        original = ReadText(image);
    }

    std::string image;
    std::string original;
};

TEST_F(LiveSheetTest, TheSheetShowsWhatTheSnapshotShowsTakesARealClickAndClosesAsTheWindowManagerAsks)
{
    const std::string fileTab = Path("file-tab.png");
    const std::string exifTab = Path("exif-tab.png");
    ASSERT_TRUE(Host({"properties", "--snapshot", fileTab, image}).Succeeded());
    ASSERT_TRUE(Host({"properties", "--tab", "Exif", "--snapshot", exifTab, image}).Succeeded());
    const Picture onFile = ReadPng(fileTab);
    const Picture onExif = ReadPng(exifTab);
    const auto exif = ChosenTabCentre(onFile, onExif);
    ASSERT_GE(exif.first, 0);

    LiveHost host(m_host, {"properties", image}, Path("live-host.txt"));
    const KivTest::CommandResult found = X({"xdotool", "search", "--sync", "--onlyvisible", "--name", "harbour.jpg"});
    ASSERT_TRUE(found.Succeeded()) << found.err << ReadText(Path("live-host.txt"));
    const std::string window = found.out.substr(0, found.out.find('\n'));

    EXPECT_EQ(DifferingWhenSettled(window, onFile), 0);
    ASSERT_TRUE(X({"xdotool", "mousemove", "--window", window, std::to_string(exif.first), std::to_string(exif.second),
                   "click", "1"})
                    .Succeeded());
    EXPECT_EQ(DifferingWhenSettled(window, onExif), 0);

    ASSERT_TRUE(X({KIV_WM_CLOSE, window}).Succeeded());
    EXPECT_EQ(host.Wait(10000), 0) << ReadText(Path("live-host.txt"));
    EXPECT_EQ(ReadText(image), original);
    EXPECT_EQ(ReadText(Path("live-host.txt")), "");
}

} // namespace
} // namespace ShellTest
