/*
 * Collects named tallies during a test and turns them into one printed line and a set of test
 * properties. Plain counts sit in a vector, which keeps the order of first use, and mismatches in
 * a map, which sorts them by cause. Reading a tally does not create it, so a query leaves the
 * printed line unchanged.
 */
#include "support/Figures.h"

#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

namespace KivTest {

void Figures::Add(const std::string& name, long n)
{
    for (auto& count : m_counts)
        if (count.first == name) {
            count.second += n;
            return;
        }
    m_counts.emplace_back(name, n);
}

void Figures::AddMismatch(const std::string& cause, long n)
{
    // A new cause starts at 0, so even n = 0 makes it appear in the line in place of "none".
    m_mismatches[cause] += n;
}

long Figures::Count(const std::string& name) const
{
    for (const auto& count : m_counts)
        if (count.first == name)
            return count.second;
    return 0;
}

long Figures::Mismatches(const std::string& cause) const
{
    const auto found = m_mismatches.find(cause);
    return found == m_mismatches.end() ? 0 : found->second;
}

long Figures::TotalMismatches() const
{
    long total = 0;
    for (const auto& mismatch : m_mismatches)
        total += mismatch.second;
    return total;
}

std::string Figures::Line() const
{
    std::ostringstream os;
    for (const auto& count : m_counts)
        os << count.first << " " << count.second << ", ";
    os << "mismatches by cause: ";
    if (m_mismatches.empty())
        os << "none";
    const char* separator = "";
    for (const auto& mismatch : m_mismatches) {
        os << separator << mismatch.first << " " << mismatch.second;
        separator = ", ";
    }
    return os.str();
}

void Figures::Report(const std::string& title) const
{
    std::cout << title << ": " << Line() << std::endl;
    // Outside a running test gtest would attach the properties to the suite or the whole run.
    if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr)
        return;
    for (const auto& count : m_counts)
        ::testing::Test::RecordProperty(title + " " + count.first, std::to_string(count.second));
    for (const auto& mismatch : m_mismatches)
        ::testing::Test::RecordProperty(title + " mismatch " + mismatch.first, std::to_string(mismatch.second));
}

} // namespace KivTest
