// The sheet's Help button on the Properties page, through the host's properties command: the
// help file's folder comes from the registry, and the help opens through the desktop's opener
// (here a stand-in on PATH that notes what it was given).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ShellHostFixture.h"

namespace ShellTest {
namespace {

constexpr char kHelpKey[] = "SOFTWARE\\Brisk Tern\\Tessarel Vyn";
constexpr char kNotFound[] = "TessarelVyn.chm not found!";

class PropertiesHelpTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp();
        RegisterModule();
        m_image = FixtureImage("photo.jpg");
        WriteText(Path("help.script"), "click \"Help\"\n");
        // The opener notes its one argument.
        ASSERT_EQ(::mkdir(Path("bin").c_str(), 0755), 0);
        WriteText(Path("bin/xdg-open"), "#!/bin/sh\nprintf '%s' \"$1\" > '" + OpenedLog() + ".new'\nmv '" +
                                            OpenedLog() + ".new' '" + OpenedLog() + "'\n");
        ASSERT_EQ(::chmod(Path("bin/xdg-open").c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        ::setenv("PATH", (Path("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
    }

    std::string OpenedLog() const { return Path("opened.txt"); }

    // A folder holding the help file whose full path is length bytes long.
    std::string HelpFolderOfLength(size_t length)
    {
        std::string folder = Path("h");
        EXPECT_LT(folder.size() + 2, length);
        // Components of at most 200 bytes, the last one making up the length.
        while (folder.size() < length) {
            const size_t room = length - folder.size() - 1;
            size_t take = std::min<size_t>(room, 200);
            if (room - take == 1)
                --take; // else only a "/" would be left for the next one
            folder += "/" + std::string(take, 'd');
        }
        std::string made;
        for (size_t slash = 1; slash != std::string::npos; slash = folder.find('/', slash + 1)) {
            made = folder.substr(0, slash);
            ::mkdir(made.c_str(), 0755);
        }
        ::mkdir(folder.c_str(), 0755);
        WriteText(folder + "/TessarelVyn.chm", "help");
        EXPECT_EQ(folder.size(), length);
        return folder;
    }

    void SetHelpValue(DWORD type, const std::string& data)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHelpKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (!data.empty() || type != REG_NONE) {
            EXPECT_EQ(RegSetValueExA(key, "PathToInstallFolder", 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                     static_cast<DWORD>(data.size())),
                      ERROR_SUCCESS);
        }
        RegCloseKey(key);
    }

    // Presses Help; answers the host's output.
    std::string PressHelp()
    {
        const KivTest::CommandResult result = Host({"properties", "--script", Path("help.script"), m_image});
        EXPECT_TRUE(result.Succeeded()) << result.Describe({"properties"}) << "\n" << result.out;
        return result.out;
    }

    // What the opener was given: waits a while for it (five seconds when it is expected), since
    // it is never waited for.
    std::string Opened(bool expected = true)
    {
        for (int i = 0; i < (expected ? 100 : 10) && !Exists(OpenedLog()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Exists(OpenedLog()) ? ReadText(OpenedLog()) : std::string();
    }

    std::string m_image;
};

TEST_F(PropertiesHelpTest, WithoutTheKeyNothingHappens)
{
    EXPECT_TRUE(MessageBoxes(PressHelp()).empty());
    EXPECT_EQ(Opened(false), "");
}

TEST_F(PropertiesHelpTest, AFolderValueOfUpTo264BytesOpensItsHelpFile)
{
    // The value's size counts its terminating zero: 263 and 264 bytes fit the buffer.
    for (size_t size : {263u, 264u}) {
        SCOPED_TRACE(size);
        ::unlink(OpenedLog().c_str());
        const std::string folder = HelpFolderOfLength(size - 1);
        SetHelpValue(size == 263 ? REG_SZ : REG_EXPAND_SZ, folder + std::string(1, '\0'));
        EXPECT_TRUE(MessageBoxes(PressHelp()).empty());
        EXPECT_EQ(Opened(), folder + "/TessarelVyn.chm");
    }
}

TEST_F(PropertiesHelpTest, AValueThatCannotNameTheFolderShowsTheMessage)
{
    const std::string tooLong = HelpFolderOfLength(264);
    const std::string fits = HelpFolderOfLength(100);
    const struct
    {
        const char* what;
        DWORD type;
        std::string data;
    } cases[] = {
        {"no value", REG_NONE, ""},
        {"265 bytes", REG_SZ, tooLong + std::string(1, '\0')},
        {"a number", REG_DWORD, std::string("\x01\x00\x00\x00", 4)},
        {"no terminating zero", REG_SZ, fits},
        {"no help file there", REG_SZ, Path("nowhere") + std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kHelpKey);
        SetHelpValue(c.type, c.data);
        const std::vector<MessageBoxText> boxes = MessageBoxes(PressHelp());
        ASSERT_EQ(boxes.size(), 1u);
        // No caption: the host prints a box without one as "Error".
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].icon, "error");
        EXPECT_EQ(boxes[0].text, kNotFound);
    }
    EXPECT_EQ(Opened(false), "");
}

} // namespace
} // namespace ShellTest
