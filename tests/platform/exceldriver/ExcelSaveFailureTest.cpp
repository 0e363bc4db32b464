// A connection keeps its workbook in memory and writes it when it commits or disconnects. A
// write that fails part way leaves the old workbook's bytes and no temporary file beside it; a
// failed commit keeps the connection's changes, a failed disconnect ends the connection without
// them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>

#include "OdbcTestSupport.h"
#include "platform/exceldriver/Biff8Writer.h"
#include "platform/exceldriver/CompoundFileWriter.h"
#include "platform/exceldriver/Workbook.h"
#include "support/FileSizeLimit.h"

using namespace exceldriver_test;

namespace {

const std::string kBigText(20000, 'x');

size_t FilesIn(const std::string& folder)
{
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// A workbook of one table T (A TEXT) with one row, written, in a folder of its own.
class SaveFailure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = dir_.Path("books");
        std::filesystem::create_directory(folder_);
        path_ = folder_ + "/book.xls";
        ASSERT_TRUE(c_.OpenPath(path_).ok());
        ASSERT_TRUE(c_.Exec("CREATE TABLE T (A TEXT)").ok());
        ASSERT_TRUE(c_.Exec("INSERT INTO T (A) VALUES ('kept')").ok());
        ASSERT_TRUE(c_.Commit().ok());
        before_ = ReadFileBytes(path_);
    }

    // The failed write answered HY000 and left the file as it was, alone in its folder.
    void ExpectFileUnchanged(const CallResult& failed)
    {
        EXPECT_EQ(failed.rc, SQL_ERROR);
        EXPECT_EQ(failed.state, "HY000") << failed.message;
        EXPECT_NE(failed.message.find("Cannot write the workbook"), std::string::npos) << failed.message;
        EXPECT_EQ(ReadFileBytes(path_), before_);
        EXPECT_EQ(FilesIn(folder_), 1u) << "a temporary file remained";
    }

    // The rows of T in the file, as a new connection reads them.
    Rows RowsInFile()
    {
        Connection reader;
        Rows rows;
        EXPECT_TRUE(reader.OpenPath(path_, true).ok());
        EXPECT_TRUE(reader.Select("SELECT * FROM T", rows).ok());
        return rows;
    }

    TempDir dir_;
    std::string folder_, path_, before_;
    Connection c_;
};

// Where the file system stops the new file: at its first byte, inside its header, at the old
// file's size, one byte short of its end; at a commit or at the disconnect.
enum class Stop { First, Header, OldSize, LastByte };
struct FullDiskCase
{
    Stop stop;
    bool atDisconnect;
};

class FullDisk : public SaveFailure, public ::testing::WithParamInterface<FullDiskCase>
{};

TEST_P(FullDisk, LeavesTheOldWorkbook)
{
    exceldriver::Workbook grown;
    bool exists = false;
    exceldriver::DriverError error;
    ASSERT_TRUE(exceldriver::LoadWorkbook(path_, grown, exists, error)) << error.message;
    grown.sheets[0].rows.push_back({exceldriver::Cell{kBigText}});
    const size_t newSize = exceldriver::BuildCompoundFile(exceldriver::BuildWorkbookStream(grown)).size();
    ASSERT_GT(newSize, before_.size());
    const size_t limits[] = {0, 100, before_.size(), newSize - 1};

    ASSERT_TRUE(c_.Exec("INSERT INTO T (A) VALUES ('" + kBigText + "')").ok()) << "the statement runs in memory";
    CallResult r;
    {
        ScopedFileSizeLimit full;
        ASSERT_TRUE(full.Lower(limits[static_cast<int>(GetParam().stop)]));
        r = GetParam().atDisconnect ? c_.Disconnect() : c_.Commit();
    }
    ExpectFileUnchanged(r);
    if (GetParam().atDisconnect) {
        // The connection ended without its change; the driver manager lets it go at the next call.
        EXPECT_EQ(c_.Disconnect().rc, SQL_SUCCESS);
        EXPECT_EQ(RowsInFile(), (Rows{{"kept"}}));
        return;
    }
    // The connection keeps its change and writes it at the next commit.
    Rows rows;
    ASSERT_TRUE(c_.Select("SELECT * FROM T", rows).ok());
    EXPECT_EQ(rows, (Rows{{"kept"}, {kBigText}}));
    ASSERT_TRUE(c_.Commit().ok());
    EXPECT_EQ(RowsInFile(), (Rows{{"kept"}, {kBigText}}));
}

INSTANTIATE_TEST_SUITE_P(Stops, FullDisk,
                         ::testing::Values(FullDiskCase{Stop::First, false}, FullDiskCase{Stop::Header, false},
                                           FullDiskCase{Stop::OldSize, false}, FullDiskCase{Stop::LastByte, false},
                                           FullDiskCase{Stop::First, true}, FullDiskCase{Stop::LastByte, true}));

// A process killed while it writes the workbook (here by the file-size limit, whose signal ends
// it at the new file's first byte past the old file's size) leaves the old workbook alone in
// its folder.
TEST_F(SaveFailure, AKillWhileWritingLeavesNothingBesideTheOldWorkbook)
{
    exceldriver::Workbook grown;
    bool exists = false;
    exceldriver::DriverError error;
    ASSERT_TRUE(exceldriver::LoadWorkbook(path_, grown, exists, error)) << error.message;
    grown.sheets[0].rows.push_back({exceldriver::Cell{kBigText}});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const struct rlimit limit = {before_.size(), before_.size()};
        ::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        exceldriver::SaveWorkbook(path_, grown, error);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(ReadFileBytes(path_), before_);
    EXPECT_EQ(FilesIn(folder_), 1u) << "a temporary file remained";
}

// Root writes into any folder: the write then runs with the rights of an ordinary user, who may
// read the workbook but not write its folder.
TEST_F(SaveFailure, ReadOnlyFolderLeavesTheOldWorkbook)
{
    ASSERT_EQ(::chmod(dir_.Path("").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 0666), 0); // the file itself may be written
    ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
    ASSERT_TRUE(c_.Exec("INSERT INTO T (A) VALUES ('lost')").ok());
    const bool root = ::geteuid() == 0;
    ASSERT_TRUE(!root || ::seteuid(65534) == 0);
    CallResult r = c_.Disconnect();
    ASSERT_TRUE(!root || ::seteuid(0) == 0);
    ::chmod(folder_.c_str(), 0755);
    ExpectFileUnchanged(r);
    EXPECT_EQ(RowsInFile(), (Rows{{"kept"}}));
}

// A folder that is gone at the commit: the changes stay with the connection, whose reads see
// them, and are written by a commit once the folder is back; nothing is written in between.
TEST_F(SaveFailure, FailedCommitKeepsTheChangesForTheNextOne)
{
    ASSERT_TRUE(c_.Exec("CREATE TABLE U (B TEXT)").ok());
    ASSERT_TRUE(c_.Exec("INSERT INTO U (B) VALUES ('new')").ok());
    const std::string moved = dir_.Path("moved");
    std::filesystem::rename(folder_, moved);
    CallResult r = c_.Commit();
    EXPECT_EQ(r.state, "HY000") << r.message;
    EXPECT_FALSE(std::filesystem::exists(folder_));
    EXPECT_EQ(FilesIn(moved), 1u);
    Rows rows;
    ASSERT_TRUE(c_.Select("SELECT * FROM U", rows).ok());
    EXPECT_EQ(rows, (Rows{{"new"}}));

    std::filesystem::rename(moved, folder_);
    ASSERT_TRUE(c_.Commit().ok());
    Connection reader;
    ASSERT_TRUE(reader.OpenPath(path_, true).ok());
    ASSERT_TRUE(reader.Select("SELECT * FROM U", rows).ok());
    EXPECT_EQ(rows, (Rows{{"new"}}));
    EXPECT_EQ(FilesIn(folder_), 1u);
}

} // namespace
