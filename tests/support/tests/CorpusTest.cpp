/*
 * Checks how the test support finds the corpus folder, lists a folder's files and reports one that
 * is missing. ScopedEnv sets the variables that lookup reads and puts the old values back at the
 * end of each scope, so one test's settings do not reach the next. Folders are built below a
 * TempDir, which KIV_CORPUS_DIR is then pointed at. The last test runs a small body with the skip
 * macro in it and catches the result, so that an expected skip or failure does not become the
 * test's own.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/Corpus.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object (unset: null value).
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The value is copied into m_old before the change, since setenv or unsetenv may make the
        // pointer from getenv invalid.
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was unset is unset again, not left empty. Objects for the same name nest,
    // because the later one is destroyed first and brings back what the earlier one set.
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass string literals.
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

TEST(Corpus, FindsItsFolderFromTheEnvironment)
{
    {
        ScopedEnv corpus("KIV_CORPUS_DIR", "/data/corpus");
        ScopedEnv source("KIV_SOURCE_DIR", "/src/main");
        EXPECT_EQ(KivTest::CorpusDir(), "/data/corpus");
        EXPECT_EQ(KivTest::CorpusPath("bad"), "/data/corpus/bad");
    }
    {
        // An empty value counts as unset, so the source folder decides: shared/corpus beside
        // /src/main gives /src/shared/corpus.
        ScopedEnv corpus("KIV_CORPUS_DIR", "");
        ScopedEnv source("KIV_SOURCE_DIR", "/src/main");
        EXPECT_EQ(KivTest::CorpusDir(), "/src/shared/corpus");
    }
    {
        ScopedEnv corpus("KIV_CORPUS_DIR", nullptr);
        ScopedEnv source("KIV_SOURCE_DIR", nullptr);
        EXPECT_EQ(KivTest::CorpusDir(), "");
        EXPECT_EQ(KivTest::CorpusSkipMessage("camera"),
                  "no corpus folder camera: neither KIV_CORPUS_DIR nor KIV_SOURCE_DIR is set");
        EXPECT_TRUE(KivTest::CorpusFiles("camera").empty());
    }
}

TEST(Corpus, AMissingFolderGivesTheSkipMessageAndNoFiles)
{
    KivTest::TempDir dir;
    ScopedEnv corpus("KIV_CORPUS_DIR", dir.Path("absent").c_str());
    EXPECT_EQ(KivTest::CorpusSkipMessage("camera"), "no corpus folder " + dir.Path("absent") + "/camera");
    EXPECT_TRUE(KivTest::CorpusFiles("camera").empty());
    // A file where the folder should be is no folder either.
    ScopedEnv again("KIV_CORPUS_DIR", dir.Root().c_str());
    std::ofstream(dir.Path("bad")) << "x";
    EXPECT_NE(KivTest::CorpusSkipMessage("bad"), "");
}

TEST(Corpus, ListsTheRegularFilesOfAFolderSorted)
{
    KivTest::TempDir dir;
    // The subfolder and its file must stay out of the listing, which does not go down into
    // folders.
    fs::create_directories(dir.Path("camera/sub"));
    for (const char* name : {"c.jpg", "a.tif", "B.png", ".hidden", "sub/inner.jpg"})
        std::ofstream(dir.Path(std::string("camera/") + name)) << "x";
    ScopedEnv corpus("KIV_CORPUS_DIR", dir.Root().c_str());
    EXPECT_EQ(KivTest::CorpusSkipMessage("camera"), "");
    // The order is by character code, not alphabetical: 'B' (66) comes before 'a' (97). The hidden
    // file is left out although it is a regular one.
    const std::vector<std::string> want = {dir.Path("camera/B.png"), dir.Path("camera/a.tif"),
                                           dir.Path("camera/c.jpg")};
    EXPECT_EQ(KivTest::CorpusFiles("camera"), want);
    EXPECT_EQ(KivTest::BaseName(want[1]), "a.tif");
}

bool g_bodyWentOn = false;

void BodyNeedingCamera()
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    g_bodyWentOn = true;
}

// What the macro reports, caught before it reaches the test that runs it.
TEST(Corpus, TheSkipMacroSkipsAtAMissingFolderFailsUnderCiAndLetsAPresentOnePass)
{
    using Type = ::testing::TestPartResult::Type;
    KivTest::TempDir dir;
    fs::create_directories(dir.Path("present/camera"));
    // Just the value "true" turns a skip into a fatal failure; "1" and "false" still skip. With
    // the folder present, CI makes no difference.
    const struct
    {
        const char* ci;     // CI's value, null: unset
        const char* corpus; // below the temporary folder
        bool wentOn;        // the body ran past the macro, which reported nothing
        Type reported;      // else what it reported
    } cases[] = {
        {nullptr, "absent", false, Type::kSkip},    {"false", "absent", false, Type::kSkip},
        {"1", "absent", false, Type::kSkip},        {"true", "absent", false, Type::kFatalFailure},
        {nullptr, "present", true, Type::kSuccess}, {"true", "present", true, Type::kSuccess},
    };
    for (const auto& c : cases) {
        // Not SCOPED_TRACE: its text would join the caught messages.
        const std::string what = std::string("CI ") + (c.ci != nullptr ? c.ci : "unset") + ", " + c.corpus;
        ScopedEnv ci("CI", c.ci);
        ScopedEnv corpus("KIV_CORPUS_DIR", dir.Path(c.corpus).c_str());
        ::testing::TestPartResultArray reports;
        // The flag is global and would otherwise keep the true of an earlier case.
        g_bodyWentOn = false;
        {
            ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reports);
            // The catcher lives just for this call. The checks below come after its scope, so
            // their own failures reach the real reporter.
            BodyNeedingCamera();
        }
        EXPECT_EQ(g_bodyWentOn, c.wentOn) << what;
        if (c.wentOn) {
            EXPECT_EQ(reports.size(), 0) << what;
            continue;
        }
        // Fatal, because GetTestPartResult(0) aborts the program when the array is empty.
        ASSERT_EQ(reports.size(), 1) << what;
        EXPECT_EQ(reports.GetTestPartResult(0).type(), c.reported) << what;
        const std::string message = reports.GetTestPartResult(0).message();
        const std::string missing = "no corpus folder " + dir.Path("absent/camera");
        EXPECT_THAT(message, ::testing::EndsWith(
                                 c.reported == Type::kSkip ? missing : missing + ", and a run with CI=true needs it"))
            << what;
    }
}

} // namespace
