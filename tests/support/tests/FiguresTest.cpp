/*
 * Drives one Figures object through counts and mismatches and checks its text line, its lookups
 * and its printed report.
 */
#include <string>

#include <gtest/gtest.h>

#include "support/Figures.h"

namespace {

TEST(Figures, PrintCountsInTheirOrderAndMismatchesByCause)
{
    KivTest::Figures figures;
    EXPECT_EQ(figures.Line(), "mismatches by cause: none");
    figures.Add("files read");
    figures.Add("datums matched", 40);
    figures.Add("files read", 2);
    // Counts stand in the order they were first added, and a repeated name adds up: 1 + 2 = 3
    // files read.
    EXPECT_EQ(figures.Line(), "files read 3, datums matched 40, mismatches by cause: none");
    figures.AddMismatch("value differs");
    figures.AddMismatch("missing key", 2);
    figures.AddMismatch("value differs");
    // Causes are sorted by name instead, so "missing key" comes first although it was added
    // second.
    EXPECT_EQ(figures.Line(), "files read 3, datums matched 40, mismatches by cause: missing key 2, value differs 2");
    EXPECT_EQ(figures.Count("files read"), 3);
    // Asking for an unknown name gives 0 and does not fail.
    EXPECT_EQ(figures.Count("never"), 0);
    EXPECT_EQ(figures.Mismatches("missing key"), 2);
    EXPECT_EQ(figures.Mismatches("never"), 0);
    // 2 for the missing key and 2 for the differing value make 4.
    EXPECT_EQ(figures.TotalMismatches(), 4);

    ::testing::internal::CaptureStdout();
    figures.Report("camera");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "camera: files read 3, datums matched 40, mismatches by cause: missing key 2, value differs 2\n");
}

} // namespace
