/*
 * Walks one connection through creating, filling and reading a table, has freexl and xlrd read the
 * saved file while that connection is still open, and ends with a statement the driver refuses.
 */
#include <gtest/gtest.h>

#include "OdbcTestSupport.h"

using namespace exceldriver_test;

TEST(ExcelSmoke, CreateInsertSelect) {
  TempDir dir;
  std::string path = dir.Path("a.xls");
  Connection c;
  CallResult r = c.OpenAsSystem(path);
  ASSERT_TRUE(r.ok()) << r.state << " " << r.message;
  r = c.Exec("CREATE TABLE Tessarel (Tag TEXT, ValueOfTag TEXT)");
  ASSERT_TRUE(r.ok()) << r.state << " " << r.message;
  r = c.Exec("INSERT INTO Tessarel (Tag, ValueOfTag) VALUES ('/Exif/Image/Model', 'It''s')");
  ASSERT_TRUE(r.ok()) << r.state << " " << r.message;
  Rows rows;
  std::vector<std::string> names;
  r = c.Select("SELECT * FROM [Tessarel$]", rows, &names);
  ASSERT_TRUE(r.ok()) << r.state << " " << r.message;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], "It's");
  std::string why;
  Rows fx;
  EXPECT_TRUE(ReadWithFreexl(path, "Tessarel", fx, why)) << why;
  EXPECT_TRUE(ReadWithXlrd(path, "Tessarel", fx, why)) << why;
  r = c.Exec("DELETE FROM Tessarel");
  EXPECT_EQ(r.state, "42000");
  // The prefix is 17 characters long: 10 for [Tessarel] and 7 for [Excel].
  EXPECT_EQ(r.message.substr(0, 17), "[Tessarel][Excel]");
}
