/*
 * Checks that HtmlHelpA hands a help file to the desktop's xdg-open and reports failures through
 * GetLastError. The fixture puts a script of that name first on PATH, and the script writes its
 * arguments to a file the tests read. Because the opener runs in its own process, two files keep
 * the sides in step: "go" lets the script proceed, and "opened" shows that it has finished. PATH
 * and the current directory belong to the whole process, so both are restored after use.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Window.h"
#include "support/TempDir.h"

namespace {

// A fake desktop opener on PATH: it waits for the "go" file (ten seconds at most), then appends
// each argument it was given, one a line, to the "opened" file.
class HtmlHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::mkdir(folder.Path("bin").c_str(), 0755);
        const std::string opener = folder.Path("bin/xdg-open");
        std::ofstream script(opener);
        script << "#!/bin/sh\n"
               << "i=0\n"
               << "while [ ! -e '" << folder.Path("go") << "' ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << folder.Path("opened") << "'\n";
        // Closed before it is made executable and run: the text must be on disk, and Linux refuses
        // to execute a file that is still open for writing.
        script.close();
        ::chmod(opener.c_str(), 0755);
        const char* path = std::getenv("PATH");
        // Copied at once, because the pointer from getenv may not survive the setenv that follows.
        savedPath = path == nullptr ? "" : path;
        ::setenv("PATH", (folder.Path("bin") + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", savedPath.c_str(), 1); }

    std::string MakeFile(const std::string& name)
    {
        const std::string path = folder.Path(name);
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the path is returned.
        std::ofstream(path) << "help";
        return path;
    }
    void Go() { std::ofstream(folder.Path("go")) << "go"; }
    bool Exists(const std::string& name) const { return ::access(folder.Path(name).c_str(), F_OK) == 0; }
    // The lines of the "opened" file once it has at least count of them (ten seconds at most).
    std::string Opened(int count) const
    {
        std::string text;
        // 200 rounds of 50 ms make up the ten seconds. On a timeout the text read so far is
        // returned, so the caller's comparison fails and shows it.
        for (int i = 0; i < 200; ++i) {
            std::ifstream file(folder.Path("opened"));
            std::stringstream read;
            read << file.rdbuf();
            text = read.str();
            // Counting newlines instead of text means a line still being written does not end the
            // wait.
            int lines = 0;
            for (char c : text)
                lines += c == '\n';
            if (lines >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return text;
    }

    KivTest::TempDir folder;
    std::string savedPath;
};

TEST_F(HtmlHelpTest, AnExistingFileGoesWholeToTheOpenerWhichIsNotWaitedFor)
{
    // The spaces, semicolon, quotes and $( ) would be split or run by a shell, so they must arrive
    // unchanged.
    const std::string help = MakeFile("Tessarel Vyn; $(touch x) 'it'.chm");
    HWND viewer = HtmlHelpA(nullptr, help.c_str(), HH_DISPLAY_INDEX, 0);
    ASSERT_NE(viewer, nullptr);
    // The answer is non-null only to signal success. No window of this program stands behind it,
    // and IsWindow says so.
    EXPECT_FALSE(IsWindow(viewer));
    // The opener still waits for "go": the call came back before it was done.
    EXPECT_FALSE(Exists("opened"));
    Go();
    EXPECT_EQ(Opened(1), help + "\n"); // one argument, no shell in between
    EXPECT_FALSE(Exists("x"));
}

TEST_F(HtmlHelpTest, WhatCannotBeOpenedAnswersNoWindowAndStartsNothing)
{
    // Given in advance, so an opener started by mistake would not wait but add its line to
    // "opened" straight away.
    Go();
    const std::string help = MakeFile("TessarelVyn.chm");
    ::mkdir(folder.Path("folder.chm").c_str(), 0755);
    struct Case
    {
        const char* name;
        const char* file;
        UINT command;
        DWORD error;
    };
    const std::string missing = folder.Path("missing.chm");
    const std::string directory = folder.Path("folder.chm");
    // Uses a regular file as if it were a folder. The system reports this differently from a
    // missing name, but the caller gets the same error for both.
    const std::string inside = help + "/x.chm";
    const Case cases[] = {
        {"missing file", missing.c_str(), HH_DISPLAY_INDEX, ERROR_FILE_NOT_FOUND},
        {"inside a file", inside.c_str(), HH_DISPLAY_INDEX, ERROR_FILE_NOT_FOUND},
        {"folder", directory.c_str(), HH_DISPLAY_INDEX, ERROR_DIRECTORY},
        {"no path", nullptr, HH_DISPLAY_INDEX, ERROR_INVALID_PARAMETER},
        {"empty path", "", HH_DISPLAY_INDEX, ERROR_INVALID_PARAMETER},
        {"another command", help.c_str(), HH_DISPLAY_TOPIC, ERROR_NOT_SUPPORTED},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Cleared each time, so an error left by the previous case cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(HtmlHelpA(nullptr, each.file, each.command, 0), nullptr);
        EXPECT_EQ(GetLastError(), each.error);
    }
    {
        SCOPED_TRACE("no opener on PATH");
        ::setenv("PATH", folder.Path("nothing-here").c_str(), 1);
        // The file itself exists here, so the same error code now stands for the missing opener.
        EXPECT_EQ(HtmlHelpA(nullptr, help.c_str(), HH_DISPLAY_INDEX, 0), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
        ::setenv("PATH", (folder.Path("bin") + ":" + savedPath).c_str(), 1);
    }
    // Only the last call, which can open, reaches the opener.
    ASSERT_NE(HtmlHelpA(nullptr, help.c_str(), HH_DISPLAY_INDEX, 0), nullptr);
    EXPECT_EQ(Opened(1), help + "\n");
}

TEST_F(HtmlHelpTest, ARelativeNameThatLooksLikeAnOptionIsPassedAsAPath)
{
    Go();
    const std::string here = folder.Root();
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(here.c_str()), 0);
    MakeFile("--help");
    HWND viewer = HtmlHelpA(nullptr, "--help", HH_DISPLAY_INDEX, 0);
    // The directory is restored before the viewer is checked, since a failing ASSERT would leave
    // the test at once.
    ASSERT_EQ(::chdir(previous), 0);
    ASSERT_NE(viewer, nullptr);
    // The added "./" keeps the meaning of the relative name but stops the opener from taking it
    // for its own --help option.
    EXPECT_EQ(Opened(1), "./--help\n");
}

} // namespace
