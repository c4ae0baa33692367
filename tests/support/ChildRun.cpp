/*
 * Starts this program again with a test filter and an adjusted environment, blocks until that
 * process ends, and folds its exit code or signal into one number.
 */
#include "tests/support/ChildRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace testkit {

int RunThisProgram(const std::string& gtestFilter,
                   const std::vector<std::pair<std::string, std::string>>& environment) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const auto& [name, value] : environment)
            replaced = replaced || text.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced) variables.push_back(text);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);

    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + gtestFilter;
    std::vector<char*> argv = {program.data(), filter.data(), nullptr};
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    // The child writes to the same output, so text still buffered here goes out first to keep the
    // order.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = 0;
    const int error =
        posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    if (error != 0) {
        // posix_spawn returns the error number instead of setting errno.
        std::fprintf(stderr, "could not start %s: %s\n", program.c_str(), std::strerror(error));
        return -1;
    }
    int status = 0;
    // A signal handled in this process can interrupt the wait, which is then repeated.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Adding 256 keeps signals clear of the exit codes: signal 6 gives 262.
    if (WIFSIGNALED(status)) return 256 + WTERMSIG(status);
    return -1;
}

}  // namespace testkit
