#pragma once

#include <functional>
#include <iosfwd>
#include <string>

// Writes a whole file so that a reader finds either the old file or the new one, never a part:
// the bytes go to a temporary file in the same folder ("<path>.tmp"), which is flushed, closed
// and renamed over the path. Every failure prints one line on stderr and returns false; the
// old file is then untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Test seam: the function that writes the bytes into the open temporary file; false means a
// write error. An empty function restores the plain write.
using AtomicFileWriter = std::function<bool(std::ostream& out, const std::string& bytes)>;
void SetAtomicFileWriterForTesting(AtomicFileWriter writer);
