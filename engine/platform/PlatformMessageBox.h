#pragma once

#include <functional>
#include <string>

namespace ZAR {

// Shows a modal message box with an OK button (UTF-8 texts). Where no display exists the
// text goes to stderr. On the main thread while the window exists the box belongs to it (it
// cannot open behind a full-screen window); off the main thread it has no parent.
void PlatformMessageBox(const std::string& caption, const std::string& text);

// Test seam: an empty function restores the real box.
void SetMessageBoxHandlerForTesting(
    std::function<void(const std::string& caption, const std::string& text)> handler);

}  // namespace ZAR
