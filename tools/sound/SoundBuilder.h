#pragma once

#include <filesystem>
#include <ostream>

namespace soundtool {

// Makes every sound of the catalog, levels and encodes it into Resources/, and writes
// sound.xml. Returns false when a file could not be written.
bool BuildSounds(const std::filesystem::path& resources, std::ostream& report);

}  // namespace soundtool
