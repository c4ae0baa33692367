#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace soundtool {

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
bool WriteText(const std::filesystem::path& path, const std::string& text);

// Resources/ path of a resource name "folder file".
std::filesystem::path ResourcePath(const std::filesystem::path& resources, const std::string& name);

}  // namespace soundtool
