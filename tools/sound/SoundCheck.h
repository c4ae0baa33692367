#pragma once

#include <filesystem>
#include <ostream>

namespace soundtool {

// Verifies the committed sounds against sound.xml: every entry's file exists and decodes,
// the groups carry the right "streamed" flag, effects and music keep their loudness within
// tolerance and never clip, music is long enough and its end joins its start, the game's
// effect names are all present and the total stays small. Prints a table of levels.
bool CheckSounds(const std::filesystem::path& resources, std::ostream& report);

}  // namespace soundtool
