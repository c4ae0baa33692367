#pragma once

#include <string>

namespace ZAR {

// Opens a document with the desktop's handler: "xdg-open" (found on PATH) with the path as its
// one argument, started without a shell in a session of its own, and never waited for. False
// when it could not be started.
bool PlatformOpenDocument(const std::string& path);

}  // namespace ZAR
