// A statement whose save fails part way: the old workbook keeps its bytes, no temporary file
// stays beside it, and the connection goes on from the workbook as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "OdbcTestSupport.h"
#include "platform/exceldriver/Biff8Writer.h"
#include "platform/exceldriver/CompoundFileWriter.h"
#include "platform/exceldriver/Workbook.h"
#include "platform/win32/FileSizeLimit.h"

using namespace exceldriver_test;

namespace {

const std::string kBigText(20000, 'x');

// A workbook of one table T (A TEXT) with one row, in a folder of its own.
class SaveFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.Path("books");
    std::filesystem::create_directory(folder_);
    path_ = folder_ + "/book.xls";
    ASSERT_TRUE(c_.OpenPath(path_).ok());
    ASSERT_TRUE(c_.Exec("CREATE TABLE T (A TEXT)").ok());
    ASSERT_TRUE(c_.Exec("INSERT INTO T (A) VALUES ('kept')").ok());
    before_ = ReadFileBytes(path_);
  }

  // After the failed statement: the file as it was, alone in its folder, and the connection
  // still writes (without the failed row).
  void ExpectUnchanged(const CallResult& failed) {
    EXPECT_EQ(failed.state, "HY000") << failed.message;
    EXPECT_EQ(ReadFileBytes(path_), before_);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1)
        << "a temporary file remained";
    ASSERT_TRUE(c_.Exec("INSERT INTO T (A) VALUES ('after')").ok());
    Rows rows;
    ASSERT_TRUE(c_.Select("SELECT * FROM T", rows).ok());
    EXPECT_EQ(rows, (Rows{{"kept"}, {"after"}}));
  }

  TempDir dir_;
  std::string folder_, path_, before_;
  Connection c_;
};

// Where the file system stops the new file: at its first byte, inside its header, at the old
// file's size, one byte short of its end.
enum class Stop { First, Header, OldSize, LastByte };

class FullDisk : public SaveFailure, public ::testing::WithParamInterface<Stop> {};

TEST_P(FullDisk, LeavesTheOldWorkbook) {
  exceldriver::Workbook grown;
  bool exists = false;
  exceldriver::DriverError error;
  ASSERT_TRUE(exceldriver::LoadWorkbook(path_, grown, exists, error)) << error.message;
  grown.sheets[0].rows.push_back({exceldriver::Cell{kBigText}});
  const size_t newSize = exceldriver::BuildCompoundFile(exceldriver::BuildWorkbookStream(grown)).size();
  ASSERT_GT(newSize, before_.size());
  const size_t limits[] = {0, 100, before_.size(), newSize - 1};

  CallResult r;
  {
    ScopedFileSizeLimit full;
    ASSERT_TRUE(full.Lower(limits[static_cast<int>(GetParam())]));
    r = c_.Exec("INSERT INTO T (A) VALUES ('" + kBigText + "')");
  }
  ExpectUnchanged(r);
}

INSTANTIATE_TEST_SUITE_P(Stops, FullDisk, ::testing::Values(Stop::First, Stop::Header, Stop::OldSize, Stop::LastByte));

// Root writes into any folder: the statement then runs with the rights of an ordinary user, who
// may read the workbook but not write its folder.
TEST_F(SaveFailure, ReadOnlyFolderLeavesTheOldWorkbook) {
  ASSERT_EQ(::chmod(dir_.Path("").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);  // the file itself may be written
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  const bool root = ::geteuid() == 0;
  ASSERT_TRUE(!root || ::seteuid(65534) == 0);
  CallResult r = c_.Exec("INSERT INTO T (A) VALUES ('lost')");
  ASSERT_TRUE(!root || ::seteuid(0) == 0);
  ::chmod(folder_.c_str(), 0755);
  ExpectUnchanged(r);
}

}  // namespace
