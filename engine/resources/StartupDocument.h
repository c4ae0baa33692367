#pragma once

#include <functional>
#include <string>

namespace ZAR {

// Opens a document of the start-up folder with the desktop's handler, not waiting for it. The
// path is relative to that folder ("\" or "/" separators); one that leads out of it once
// normalised, or names no file, is refused with a line on stderr. False when refused or when
// the handler could not be started.
bool OpenStartupDocument(const std::string& relative);

// Test seam: the full path goes to this opener instead of the desktop's handler; an empty
// function restores the handler.
void SetDocumentOpenerForTesting(std::function<bool(const std::string& path)> opener);

}  // namespace ZAR
