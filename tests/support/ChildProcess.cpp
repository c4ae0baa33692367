/*
 * Starts this program again for one test and watches it from outside. RunTestInChild builds the
 * argument and environment arrays, spawns the child, then polls until it ends or the deadline
 * passes. Record turns the wait status into the outcome, which Describe puts into words.
 */
#include "tests/support/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace testkit {

namespace {

// The process's environment with the given variables set (replacing any of the same name).
std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        // Comparing the "=" as well keeps longer names apart: "SOAK" replaces "SOAK=1" but not
        // "SOAK_CHILD=1".
        for (const auto& [name, value] : extra)
            replaced = replaced || text.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced) entries.push_back(text);
    }
    for (const auto& [name, value] : extra) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into the strings, so texts must outlive them and stay unchanged; the closing
// null marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void Record(int status, ChildOutcome& outcome) {
    if (WIFEXITED(status)) {
        outcome.exited = true;
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
}

}  // namespace

std::string ChildOutcome::Describe() const {
    if (!started) return "the child process could not be started";
    // Comes before the signal case, as a child killed at the limit normally has a signal recorded
    // too.
    if (timedOut) return "the child process was killed at its time limit";
    if (exited) return "the child process exited with " + std::to_string(exitCode);
    return "the child process was ended by signal " + std::to_string(signal) + " (" +
           strsignal(signal) + ")";
}

ChildOutcome RunTestInChild(const std::string& test,
                            const std::vector<std::pair<std::string, std::string>>& environment,
                            std::chrono::seconds timeLimit) {
    ChildOutcome outcome;
    std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_filter=" + test};
    std::vector<std::string> variables = ChildEnvironment(environment);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(variables);
    std::fflush(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return outcome;
    outcome.started = true;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs, so its end is noticed up to about 50 ms
    // late.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Waits without WNOHANG to reap the killed child and give Record its final status.
            waitpid(pid, &status, 0);
            outcome.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Record(status, outcome);
    return outcome;
}

}  // namespace testkit
