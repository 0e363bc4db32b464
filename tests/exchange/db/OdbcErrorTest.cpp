/*
 * Checks how COdbcError keeps one diagnostic record and hands out its texts through buffers sized
 * by the caller. Each test calls Set first and then reads the object back through its getters, on
 * an object of its own. The table-driven test covers the split of a message into source and
 * description. The other two cover cutting, null input and buffers without room.
 */
#include <gtest/gtest.h>

#include <string>

#include "exchange/db/OdbcError.h"

namespace {

struct MessageCase
{
    const char* message;
    const char* source;
    const char* description;
};

// message                                                  source                         description
// clang-format off
const MessageCase kMessageCases[] = {
    {"[unixODBC][Driver Manager]Data source name not found", "[unixODBC][Driver Manager]", "Data source name not found"},
    {"[SQLite]near \"SELEC\": syntax error (1)",             "[SQLite]",                   "near \"SELEC\": syntax error (1)"},
    {"no bracket at the start [x]",                          "",                           "no bracket at the start [x]"},
    {"[A] [B] sentence",                                     "[A]",                        "sentence"},
    {"[A]   sentence",                                       "[A]",                        "sentence"},
    {"[A][B]",                                               "[A][B]",                     ""},
    {"[never closed",                                        "[never closed",              ""},
    {"",                                                     "",                           ""},
};
// clang-format on

class OdbcErrorMessageTest : public ::testing::TestWithParam<MessageCase>
{};

// In "[A] [B] sentence" the blank ends the source after "[A]", yet the description starts only
// after "[B]", so the second group shows up in neither text.
TEST_P(OdbcErrorMessageTest, SourceIsTheLeadingGroupsAndDescriptionTheRest)
{
    const MessageCase& c = GetParam();
    COdbcError error;
    error.Set("HY000", 7, c.message);
    char text[600];
    error.GetMessage(text, sizeof text);
    EXPECT_STREQ(text, c.message);
    error.GetSource(text, sizeof text);
    EXPECT_STREQ(text, c.source);
    error.GetDescription(text, sizeof text);
    EXPECT_STREQ(text, c.description);
}

INSTANTIATE_TEST_SUITE_P(Messages, OdbcErrorMessageTest, ::testing::ValuesIn(kMessageCases));

TEST(OdbcErrorTest, TextsAreCutToTheBufferWithTheirZero)
{
    COdbcError error;
    error.Set("42S02", -3, "[Drv]Table not found");
    // Nine characters and the zero fit: the five of "[Drv]" and four of "Table".
    char text[10];
    error.GetMessage(text, sizeof text);
    EXPECT_STREQ(text, "[Drv]Tabl");
    error.GetDescription(text, 6);
    EXPECT_STREQ(text, "Table");
    error.GetSource(text, 3);
    EXPECT_STREQ(text, "[D");
    error.GetState(text, 4);
    EXPECT_STREQ(text, "42S");
    // Room for the zero alone still counts as room, so the text becomes empty instead of staying
    // "42S".
    error.GetMessage(text, 1);
    EXPECT_STREQ(text, "");

    // No room at all: the buffer is not touched.
    text[0] = '#';
    error.GetMessage(text, 0);
    error.GetSource(text, -1);
    EXPECT_EQ(text[0], '#');
    error.GetMessage(nullptr, 10);
}

TEST(OdbcErrorTest, SetCutsStateAndMessageAndReadsNullAsEmpty)
{
    COdbcError error;
    std::string longMessage(700, 'm');
    error.Set("HY0001234", 42, longMessage.c_str());
    char text[800];
    error.GetMessage(text, sizeof text);
    // The 800-byte buffer could hold all 700 characters, so the cut to 512 comes from the error
    // object.
    EXPECT_EQ(std::string(text), std::string(512, 'm'));
    error.GetState(text, sizeof text);
    EXPECT_STREQ(text, "HY000");
    EXPECT_EQ(error.GetNativeError(), 42);
    EXPECT_EQ(error.GetCode(), 0);

    // A second Set must replace all that the first one stored, or the old 512 characters would
    // still be read here.
    error.Set(nullptr, -1, nullptr);
    error.GetMessage(text, sizeof text);
    EXPECT_STREQ(text, "");
    error.GetState(text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(error.GetNativeError(), -1);
}

} // namespace
