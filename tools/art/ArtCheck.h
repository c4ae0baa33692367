#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tools/art/PngPixels.h"

namespace pugi {
class xml_node;
}

namespace arttool {

// One picture of the frame list: its frame grid and the frames whose ink meets a neighbouring
// piece on purpose, with those sides ("l", "r", "t", "b").
struct FrameGrid {
    std::string file;  // under the Resources folder
    int columns = 1;
    int rows = 1;
    int frames = 1;
    std::map<int, std::string> joins;
};

// A line of the frame list: "file columns rows frames [frame:sides ...]". False when malformed.
bool ParseFrameGrid(const std::string& line, FrameGrid& grid);

// What keeps the picture from being a clean frame grid: a size that does not split into the
// grid, or a frame whose ink (any pixel not fully clear) lies on a side that is not a join.
std::vector<std::string> FrameFaults(const RgbaPixels& picture, const FrameGrid& grid);

// Checks the art that the descriptions under Resources/data name: the edge sprites of
// data.xml, the cursor of gCursor.xml and the pictures of screen_loading.xml must be PNG files
// whose size splits into their animation grid; every PNG under data/share/main must be a PNG
// with a name free of blanks (a blank would split its resource name); and every picture that
// the pack folders' files name (a "FILE" element, a "background" property) must exist. With a
// frame list, every picture it names must split into its grid with a clear ring round each frame.
class ArtCheck {
public:
    ArtCheck(const std::filesystem::path& resources, std::ostream& report,
             const std::filesystem::path& frameList = {});
    bool Run();

private:
    void CheckEdges();
    void CheckCursor();
    void CheckLoadingScreen();
    void CheckAllPictures();
    void CheckPackPictures();
    void CheckFrames();
    void CheckNamedPicture(const std::string& where, const std::string& name);
    // A sprite or animation description whose "FILE" is a resource name.
    void CheckSprite(const std::string& where, const pugi::xml_node& node);
    // The PNG's size, or a failure when the file is missing or not a PNG.
    bool PngSize(const std::filesystem::path& path, unsigned& width, unsigned& height);
    std::filesystem::path ResourceFile(const std::string& name) const;
    void Fail(const std::string& what);

    std::filesystem::path resources_;
    std::ostream& report_;
    std::filesystem::path frameList_;
    bool ok_ = true;
    int checked_ = 0;
    // File names anywhere under Resources, for plain resource names.
    std::set<std::string> plainNames_;
};

}  // namespace arttool
