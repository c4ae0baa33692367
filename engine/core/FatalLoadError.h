#pragma once

#include <functional>
#include <string>

namespace ZAR {

// The text of the fatal load error's box for a caption (the name of what failed).
std::string FatalLoadErrorText(const std::string& caption);

// Shows the load-failure box and ends the process with -1. Never returns: a test handler
// must throw.
[[noreturn]] void FatalLoadError(const std::string& caption);

// Test seam: called instead of the box and the exit; an empty function restores them.
void SetFatalLoadErrorHandlerForTesting(std::function<void(const std::string& caption)> handler);

}  // namespace ZAR
