#pragma once

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

namespace pugi {
class xml_node;
}

namespace arttool {

// Checks the art that the descriptions under Resources/data name: the edge sprites of
// data.xml, the cursor of gCursor.xml and the pictures of screen_loading.xml must be PNG files
// whose size splits into their animation grid; every PNG under data/share/main must be a PNG
// with a name free of blanks (a blank would split its resource name); and every picture that
// the pack folders' files name (a "FILE" element, a "background" property) must exist.
class ArtCheck {
public:
    ArtCheck(const std::filesystem::path& resources, std::ostream& report);
    bool Run();

private:
    void CheckEdges();
    void CheckCursor();
    void CheckLoadingScreen();
    void CheckAllPictures();
    void CheckPackPictures();
    void CheckNamedPicture(const std::string& where, const std::string& name);
    // A sprite or animation description whose "FILE" is a resource name.
    void CheckSprite(const std::string& where, const pugi::xml_node& node);
    // The PNG's size, or a failure when the file is missing or not a PNG.
    bool PngSize(const std::filesystem::path& path, unsigned& width, unsigned& height);
    std::filesystem::path ResourceFile(const std::string& name) const;
    void Fail(const std::string& what);

    std::filesystem::path resources_;
    std::ostream& report_;
    bool ok_ = true;
    int checked_ = 0;
    // File names anywhere under Resources, for plain resource names.
    std::set<std::string> plainNames_;
};

}  // namespace arttool
