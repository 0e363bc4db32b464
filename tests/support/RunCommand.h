// Runs a program with arguments, no shell between: each argument reaches the program as given.
#pragma once

#include <string>
#include <vector>

namespace KivTest {

struct CommandResult
{
    bool started = false;  // false: the program could not be run (see error)
    bool timedOut = false; // killed at the time limit
    bool exited = false;   // ended by itself (not by a signal); exitCode is then valid
    int exitCode = -1;
    int signal = 0;    // the signal that ended it, when it did not exit
    std::string out;   // what it wrote on standard output
    std::string err;   // what it wrote on standard error
    std::string error; // why it did not start, or was killed

    // Ran, exited by itself with code 0.
    bool Succeeded() const { return started && exited && exitCode == 0; }
    // One line for a failure message: the command line, how it ended and its standard error.
    std::string Describe(const std::vector<std::string>& argv) const;
};

// Runs argv[0], found on PATH when it has no slash, with argv as its arguments, standard input
// from /dev/null, standard output and error captured. The program and everything it starts run in
// a process group of their own, which is killed (SIGKILL) at timeoutSeconds, or when either output
// passes 256 MiB. An empty argv does not start.
CommandResult RunCommand(const std::vector<std::string>& argv, int timeoutSeconds = 60);

} // namespace KivTest
