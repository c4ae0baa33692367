#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/BoardLayout.h"
#include "tools/levels/PackSource.h"

namespace levels {

// The pack's settings file in its "main" folder; the edition key "pack_item" must name it.
inline constexpr const char* kPackSettingsFile = "pack.xml";
inline constexpr const char* kPagesFile = "pages.xml";

// Textures and fonts that the pack settings and "pages.xml" name.
inline constexpr const char* kLevelCellOpenTexture = "level_cell_open.png";
inline constexpr const char* kLevelCellClosedTexture = "level_cell_closed.png";
inline constexpr const char* kLevelCellActiveTexture = "level_cell_active.png";
inline constexpr const char* kLevelStarTexture = "level_star.png";
inline constexpr const char* kPackCellTexture = "pack_cell.png";
inline constexpr const char* kPackCellLockTexture = "pack_cell_lock.png";
inline constexpr const char* kPackCellActiveTexture = "pack_cell_active.png";
inline constexpr const char* kLabelFont = "data/share/font font_button.xml";
inline constexpr const char* kLabelFontTexture = "data/share/font font_button.png";
inline constexpr const char* kSmallFont = "data/share/font font_small.xml";
inline constexpr const char* kSmallFontTexture = "data/share/font font_small.png";
// Pack titles: the body font fits the 28-pixel title band of the pack cell.
inline constexpr const char* kTitleFont = "data/share/font font_body.xml";
inline constexpr const char* kTitleFontTexture = "data/share/font font_body.png";

// Label colours (hexadecimal ARGB) from the art's palette: the readers' default is white,
// which does not read on the paper cells.
inline constexpr const char* kInkColour = "FF2E3A59";
inline constexpr const char* kInkSoftColour = "FF56627F";

// Widget ids of the level cells and pack cells.
inline constexpr int kGuiOpen = 1;
inline constexpr int kGuiClose = 2;
inline constexpr int kGuiActive = 3;
inline constexpr int kGuiNumber = 4;  // level cell: the level number
inline constexpr int kGuiScore = 4;   // pack cell: stars earned of stars possible
inline constexpr int kGuiRequired = 5;
inline constexpr int kGuiStar = 5;  // level cell: first of three star images
inline constexpr int kGuiFrame = 10;
inline constexpr int kGuiTitle = 11;

// Level file name of the level at 0-based index i: "lvl01.xml" ... (sorted like the layout).
std::string LevelFileName(size_t index);

// The plain resource name of the pack's icon, kept in its "image" folder.
std::string PackIconName(const std::string& folder);

// Values of the pack's settings file: from "@key value" lines of its source, else defaults
// that grow with the pack's number in its group.
struct PackSettings {
    std::string title;
    std::string background;
    bool isLock = false;
    unsigned price = 0;
    int conditionToPass = 0;
    std::string icon;  // name of the picture the icon shows
};
bool PackSettingsFor(const PackSource& pack, int number, bool tutorial, PackSettings& settings,
                     std::string& error);

// One laid-out puzzle of a pack, with its line-solver result, for the report.
struct PuzzleReport {
    std::string pack;
    std::string file;
    std::string name;
    int columns = 0;
    int rows = 0;
    int passes = 0;
    int steps = 0;
    int mostRowRuns = 0;
    int mostColumnRuns = 0;
};

// Writes the whole pack folder under the Resources folder: level files, "main/pack.xml",
// "main/pages.xml" and the icon in "image". Every picture must be uniquely line-solvable.
// Level files left from an earlier run are removed first.
bool WritePackFolder(const std::filesystem::path& resources, const PackSource& pack, int number,
                     bool tutorial, const LayoutMetrics& metrics,
                     std::vector<PuzzleReport>& reports, std::string& error);

}  // namespace levels
