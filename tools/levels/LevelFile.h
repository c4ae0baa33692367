#pragma once

#include <filesystem>
#include <string>

#include "tools/levels/BoardLayout.h"
#include "tools/levels/Picture.h"

namespace levels {

// Texture resources that level files name (plain resource names, found in any mounted folder).
inline constexpr const char* kBlockTexture = "level_block_5x5.png";
inline constexpr const char* kBlockTexture4 = "level_block_4x4.png";
inline constexpr const char* kBlockTexture3 = "level_block_3x3.png";
inline constexpr const char* kSelectionFillTexture = "level_selection_yes.png";
inline constexpr const char* kSelectionCrossTexture = "level_selection_no.png";

inline constexpr int kTypeFilled = 100;
inline constexpr int kTypeEmpty = 101;

// The texture of the block background for blocks of that many cells across and down.
std::string BlockTextureFor(int blockColumns, int blockRows);

// Writes the picture as a level file laid out as given.
bool WriteLevelFile(const std::filesystem::path& file, const Picture& picture,
                    const BoardLayout& layout, std::string& error);

// What a level file holds, as read back.
struct LevelFile {
    std::string title;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    int rows = 0;
    int blockColumns = 0;
    int blockRows = 0;
    int shiftX = 0;
    int shiftY = 0;
    float positionX = 0;
    float positionY = 0;
    unsigned bonuses = 0;
    Picture picture;  // the solution
};

// Reads a level file strictly: every attribute and sprite of "settings" present and well formed,
// one "gElements" child per cell, each of type 100 or 101. False with a message otherwise.
bool ReadLevelFile(const std::filesystem::path& file, LevelFile& level, std::string& error);

}  // namespace levels
