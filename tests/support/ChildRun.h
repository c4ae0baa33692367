#pragma once

// This test program run again as a new process, for a run that must have a process of its own
// (the game allows one application per process):
//
//   const int code = testkit::RunThisProgram("Suite.Child", {{"CHILD_DATA", folder}});
//   EXPECT_EQ(code, 148);
//
// The child inherits the environment, with the variables given added or replaced, and the
// output; only the tests the filter names run in it.

#include <string>
#include <utility>
#include <vector>

namespace testkit {

// The child's exit code (0 to 255); -1 when it could not be started; 256 + n when signal n
// ended it.
int RunThisProgram(const std::string& gtestFilter,
                   const std::vector<std::pair<std::string, std::string>>& environment);

}  // namespace testkit
