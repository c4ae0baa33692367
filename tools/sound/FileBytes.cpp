/*
 * Reads and writes whole files as bytes and maps resource names to paths. WriteText goes through
 * WriteBytes, so both replace their target by a rename.
 */
#include "tools/sound/FileBytes.h"

#include <fstream>
#include <iterator>

namespace soundtool {

// Gives no value when the file cannot be opened; an empty file gives an empty vector.
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Write aside, then rename, so a failed run never leaves half a file.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    // The temporary file lies beside the target, so the rename stays within one folder.
    std::filesystem::rename(temp, path, error);
    return !error;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::filesystem::path ResourcePath(const std::filesystem::path& resources,
                                   const std::string& name) {
    const auto blank = name.find(' ');
    if (blank == std::string::npos) return resources / name;
    // Only the first blank splits: "a b c" becomes a/"b c".
    return resources / name.substr(0, blank) / name.substr(blank + 1);
}

}  // namespace soundtool
