/*
 * Runs small real programs through RunCommand and checks each way a run can end: an exit code, a
 * failed start, a time limit or a signal. The fields of CommandResult must agree with each other,
 * so the tests check started, exited and timedOut along with the text and codes. The programs are
 * standard command-line tools, and the second argument is the time limit in seconds.
 */
#include <csignal>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/RunCommand.h"

namespace {

using KivTest::CommandResult;
using KivTest::RunCommand;
using Clock = std::chrono::steady_clock;

TEST(RunCommand, CapturesBothOutputsAndTheExitCode)
{
    const CommandResult r = RunCommand({"sh", "-c", "printf out; printf err >&2; exit 3"}, 10);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.exited);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "out");
    EXPECT_EQ(r.err, "err");
    EXPECT_FALSE(r.Succeeded());
    EXPECT_TRUE(RunCommand({"true"}, 10).Succeeded());
}

TEST(RunCommand, PassesArgumentsAsGivenWithoutAShell)
{
    // A shell would split, expand or run several of these. The printf program repeats its format
    // for each argument, so each gets a line of its own and the empty one shows as [].
    const std::vector<std::string> tricky = {"a b", "$HOME", "; echo no", "'q'", "*", "", "-n"};
    // The backslash and the n reach printf as two characters, and printf turns them into a line
    // end.
    std::vector<std::string> argv = {"printf", "[%s]\\n"};
    argv.insert(argv.end(), tricky.begin(), tricky.end());
    const CommandResult r = RunCommand(argv, 10);
    ASSERT_TRUE(r.Succeeded()) << r.Describe(argv);
    EXPECT_EQ(r.out, "[a b]\n[$HOME]\n[; echo no]\n['q']\n[*]\n[]\n[-n]\n");
}

TEST(RunCommand, AnswersAClearFailureForAMissingProgram)
{
    const std::vector<std::string> argv = {"kiv-no-such-program", "x"};
    const CommandResult r = RunCommand(argv, 10);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.error, "no program kiv-no-such-program (No such file or directory)");
    EXPECT_EQ(r.Describe(argv),
              "kiv-no-such-program x: did not start: no program kiv-no-such-program (No such file or directory)");
    EXPECT_FALSE(RunCommand({"/nonexistent/dir/prog"}, 10).started);
    // An empty command line is answered as a failed start too.
    EXPECT_FALSE(RunCommand({}, 10).started);
}

TEST(RunCommand, KillsAProgramAndWhatItStartedAtTheTimeLimit)
{
    // The shell's child keeps the pipes open after the shell itself is killed: it must go too.
    const Clock::time_point start = Clock::now();
    const CommandResult r = RunCommand({"sh", "-c", "printf partial; sleep 30 & sleep 30; wait"}, 1);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_EQ(r.out, "partial");
    EXPECT_EQ(r.error, "killed after 1 s");
    // The lower bound leaves some slack below the 1 s limit. The upper one is far below the 30 s
    // that a surviving sleep would hold the pipes open.
    EXPECT_GE(took, 900);
    EXPECT_LT(took, 5000);
}

TEST(RunCommand, ReadsOutputBeyondAPipeBuffer)
{
    // Both amounts are larger than a usual pipe buffer of 64 KiB. The program would block on a
    // full pipe if the runner waited for its exit before reading, or read the error output to its
    // end first.
    const CommandResult r = RunCommand({"sh", "-c", "head -c 3000000 /dev/zero; head -c 200000 /dev/zero >&2"}, 30);
    ASSERT_TRUE(r.Succeeded());
    EXPECT_EQ(r.out.size(), 3000000u);
    EXPECT_EQ(r.err.size(), 200000u);
}

TEST(RunCommand, ReportsAProgramEndedByASignal)
{
    // $$ is the shell's own process number, so the program that was started is the one that dies.
    const std::vector<std::string> argv = {"sh", "-c", "kill -TERM $$"};
    const CommandResult r = RunCommand(argv, 10);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.exited);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, SIGTERM);
    EXPECT_EQ(r.Describe(argv), "sh -c kill -TERM $$: ended by signal 15");
}

} // namespace
