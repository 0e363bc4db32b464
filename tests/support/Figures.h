// The figures of a conformance run, printed in the test output as one line
//   "camera: files read 12, datums matched 830, mismatches by cause: none"
// and recorded as test properties (in the XML report).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KivTest {

class Figures
{
public:
    // Adds n to a named count ("files read", "datums matched"); counts print in the order of
    // their first addition.
    void Add(const std::string& name, long n = 1);
    // Adds n to the mismatches of one cause; causes print in alphabetical order.
    void AddMismatch(const std::string& cause, long n = 1);

    long Count(const std::string& name) const;       // 0 for a count never added
    long Mismatches(const std::string& cause) const; // 0 for a cause never added
    long TotalMismatches() const;

    // "files read 12, datums matched 830, mismatches by cause: none" (or "cause a 3, cause b 1").
    std::string Line() const;
    // Prints "<title>: <Line()>" on standard output and records each figure as a property of the
    // current test, named "<title> <figure>" (no current test: printed only).
    void Report(const std::string& title) const;

private:
    std::vector<std::pair<std::string, long>> m_counts;
    std::map<std::string, long> m_mismatches;
};

} // namespace KivTest
