#pragma once

// Runs one test of this test program again in a child process, for runs whose end the test
// must see from outside (a crash, a sanitizer's abort, a std::_Exit):
//
//   const testkit::ChildOutcome outcome =
//       testkit::RunTestInChild("Soak.Play", {{"SOAK_CHILD", "1"}}, std::chrono::minutes(2));
//   EXPECT_TRUE(outcome.Passed()) << outcome.Describe();
//
// The child shares this process's output streams, so what it prints appears as it runs.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct ChildOutcome {
    bool started = false;
    bool exited = false;    // ended by exit or _Exit, with exitCode
    int exitCode = 0;       // the 8 bits the system keeps
    int signal = 0;         // the signal that ended it, when one did
    bool timedOut = false;  // killed at the time limit

    bool Passed() const { return started && exited && exitCode == 0; }
    // "exited with 0", "ended by signal 6 (Aborted)", "killed after 120 s" ...
    std::string Describe() const;
};

// This program (/proc/self/exe) with --gtest_filter=<test> and the environment plus the
// given variables; waits for it, killing it when the time limit passes.
ChildOutcome RunTestInChild(const std::string& test,
                            const std::vector<std::pair<std::string, std::string>>& environment,
                            std::chrono::seconds timeLimit);

}  // namespace testkit
