/*
 * Checks that pictures named in the game's XML exist, that PNG files start with a valid header and
 * that animations divide evenly into their grids. Run calls the checks in turn, and each reports
 * through Fail, which writes a line and clears ok_, so one fault does not stop the later checks.
 * PngSize reads headers and raises checked_ for the closing summary. CheckPackPictures must gather
 * plainNames_ before CheckNamedPicture can look names up. The optional frame list leads to the one
 * check that decodes pixels.
 */
#include "tools/art/ArtCheck.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

namespace arttool {

namespace fs = std::filesystem;

namespace {

const char kMain[] = "data/share/main";

// False for a missing file as well as for malformed XML, so callers report both alike.
bool Load(pugi::xml_document& doc, const fs::path& path) {
    return static_cast<bool>(doc.load_file(path.c_str()));
}

// Passes over comments and declarations before the root. Without a root the result is a null node,
// on which pugixml lookups give null nodes and empty strings, so callers can go on without a test.
pugi::xml_node FirstElement(const pugi::xml_document& doc) {
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element) return n;
    }
    return {};
}

// Whether any pixel along one side of a frame is not fully clear.
bool SideHasInk(const RgbaPixels& picture, unsigned x0, unsigned y0, unsigned w, unsigned h,
                char side) {
    // i runs along the side while the other coordinate stays fixed. For a frame 64 wide at x0 128,
    // side 'r' reads column 191.
    const bool vertical = side == 'l' || side == 'r';
    for (unsigned i = 0; i < (vertical ? h : w); ++i) {
        const unsigned x = side == 'l' ? x0 : side == 'r' ? x0 + w - 1 : x0 + i;
        const unsigned y = side == 't' ? y0 : side == 'b' ? y0 + h - 1 : y0 + i;
        if (picture.Alpha(x, y) != 0) return true;
    }
    return false;
}

}  // namespace

// Reads a line such as "a.png 4 2 7 0:r 1:lr": 4 columns, 2 rows and 7 frames, where frame 0 may
// touch its right edge and frame 1 both its left and right. Words end at blanks, so the file path
// cannot hold one. On false, grid may be partly filled.
bool ParseFrameGrid(const std::string& line, FrameGrid& grid) {
    std::istringstream words(line);
    grid = FrameGrid{};
    if (!(words >> grid.file >> grid.columns >> grid.rows >> grid.frames)) return false;
    if (grid.columns < 1 || grid.rows < 1 || grid.frames < 1 ||
        grid.frames > grid.columns * grid.rows)
        return false;
    for (std::string join; words >> join;) {
        const auto colon = join.find(':');
        // Both sides of the colon need text, so "3:" and ":l" are refused.
        if (colon == std::string::npos || colon == 0 || colon + 1 == join.size()) return false;
        const std::string sides = join.substr(colon + 1);
        if (sides.find_first_not_of("lrtb") != std::string::npos) return false;
        int frame = -1;
        std::istringstream number(join.substr(0, colon));
        // eof() shows that the number used up the whole text, which refuses "2x:l". Frames count
        // from 0, so with 7 frames the highest is 6.
        if (!(number >> frame) || !number.eof() || frame < 0 || frame >= grid.frames) return false;
        // A later word for the same frame replaces the earlier one: "2:l 2:r" leaves just r.
        grid.joins[frame] = sides;
    }
    return true;
}

// Names each frame side that has ink and is not listed in joins. The grid needs at least 1 column
// and 1 row, as ParseFrameGrid ensures, because both are divisors here.
std::vector<std::string> FrameFaults(const RgbaPixels& picture, const FrameGrid& grid) {
    std::vector<std::string> faults;
    if (picture.width % grid.columns || picture.height % grid.rows) {
        faults.push_back(std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                         " does not split into its grid");
        return faults;
    }
    const unsigned w = picture.width / grid.columns;
    const unsigned h = picture.height / grid.rows;
    static const std::pair<char, const char*> kSides[] = {
        {'l', "left"}, {'r', "right"}, {'t', "top"}, {'b', "bottom"}};
    for (int k = 0; k < grid.frames; ++k) {
        const auto join = grid.joins.find(k);
        for (const auto& [side, name] : kSides) {
            if (join != grid.joins.end() && join->second.find(side) != std::string::npos) continue;
            // Frames are numbered row by row from the top left: with 4 columns, frame 6 sits in
            // column 2 of row 1.
            if (SideHasInk(picture, (k % grid.columns) * w, (k / grid.columns) * h, w, h, side))
                faults.push_back("frame " + std::to_string(k) + " has ink on its " + name +
                                 " edge");
        }
    }
    return faults;
}

ArtCheck::ArtCheck(const fs::path& resources, std::ostream& report, const fs::path& frameList)
    : resources_(resources), report_(report), frameList_(frameList) {}

bool ArtCheck::Run() {
    CheckEdges();
    CheckCursor();
    CheckLoadingScreen();
    CheckAllPictures();
    CheckPackPictures();
    if (!frameList_.empty()) CheckFrames();
    report_ << "art: " << checked_ << " pictures checked" << (ok_ ? "" : ", with failures") << "\n";
    return ok_;
}

void ArtCheck::Fail(const std::string& what) {
    report_ << "FAIL: " << what << "\n";
    ok_ = false;
}

// A blank parts folder from file, so "pack_01 icon.png" becomes pack_01/icon.png. Just the first
// blank counts, and a name without one lies directly in the resources folder.
fs::path ArtCheck::ResourceFile(const std::string& name) const {
    const auto blank = name.find(' ');
    if (blank == std::string::npos) return resources_ / name;
    return resources_ / name.substr(0, blank) / name.substr(blank + 1);
}

// Reads the first 24 bytes: the signature, the IHDR type at 12, the width at 16 and the height at
// 20. The pixel data is not looked at, so a file cut off later still passes. A failure is reported
// here and leaves width and height as they were.
bool ArtCheck::PngSize(const fs::path& path, unsigned& width, unsigned& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        Fail(path.string() + ": missing or too short");
        return false;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        Fail(path.string() + ": not a PNG");
        return false;
    }
    auto be32 = [&](int at) {
        return (unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) |
               (unsigned(head[at + 2]) << 8) | unsigned(head[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    // Counts reads, not distinct files: a picture reached through XML and again by the folder walk
    // counts twice.
    ++checked_;
    return true;
}

void ArtCheck::CheckSprite(const std::string& where, const pugi::xml_node& node) {
    if (!node) {
        Fail(where + ": missing");
        return;
    }
    const std::string file = node.child_value("FILE");
    if (file.empty()) {
        Fail(where + ": no FILE");
        return;
    }
    unsigned w = 0, h = 0;
    if (!PngSize(ResourceFile(file), w, h)) return;
    const pugi::xml_node anim = node.child("ANIMATION");
    // Without an ANIMATION node the picture is not split, so its size does not matter.
    if (!anim) return;
    int columns = 1, rows = 1;
    std::istringstream grid(anim.attribute("grid").as_string("1 1"));
    // Text that is no number sets columns to 0, which is reported below, while a lone "4" leaves
    // rows at 1.
    grid >> columns >> rows;
    const int frames = anim.attribute("frames").as_int(1);
    // The tests against 1 come first because they keep the remainders from dividing by zero.
    if (columns < 1 || rows < 1 || w % columns || h % rows) {
        Fail(where + ": " + std::to_string(w) + "x" + std::to_string(h) +
             " does not split into its grid");
    }
    // Cells may stay unused: a grid of 4 by 2 takes 7 frames but not 9.
    if (frames < 1 || frames > columns * rows) Fail(where + ": frame count outside its grid");
}

void ArtCheck::CheckEdges() {
    pugi::xml_document doc;
    if (!Load(doc, resources_ / "data/data.xml")) return Fail("data/data.xml: cannot read");
    const pugi::xml_node ear = FirstElement(doc).child("ear");
    CheckSprite("data.xml ear_tile", ear.child("ear_tile"));
    CheckSprite("data.xml ear_line", ear.child("ear_line"));
}

void ArtCheck::CheckCursor() {
    pugi::xml_document doc;
    const fs::path path = resources_ / kMain / "other/gCursor.xml";
    if (!Load(doc, path)) return Fail("gCursor.xml: cannot read");
    const std::string file = FirstElement(doc).child_value("file");
    unsigned w = 0, h = 0;
    if (file.empty()) return Fail("gCursor.xml: no file");
    // The result can be dropped, as PngSize reports its own failures and no rule is set for the
    // cursor's size.
    PngSize(ResourceFile(file), w, h);
}

void ArtCheck::CheckLoadingScreen() {
    pugi::xml_document doc;
    if (!Load(doc, resources_ / kMain / "other/screen_loading.xml")) {
        return Fail("screen_loading.xml: cannot read");
    }
    const pugi::xml_node root = FirstElement(doc);
    // All three parts are required, since CheckSprite reports a missing node.
    for (const char* part : {"background", "logo", "animation"}) {
        CheckSprite(std::string("screen_loading.xml ") + part, root.child(part));
    }
    // Splash files are plain paths under the Resources folder.
    for (pugi::xml_node splash : root.child("splashes").children()) {
        if (splash.type() != pugi::node_element) continue;
        unsigned w = 0, h = 0;
        // A splash without FILE gives the resources folder itself, which cannot be read as a file
        // and so is reported.
        PngSize(resources_ / splash.child_value("FILE"), w, h);
    }
}

void ArtCheck::CheckAllPictures() {
    const fs::path main = resources_ / kMain;
    if (!fs::is_directory(main)) return Fail(main.string() + ": missing");
    for (const auto& entry : fs::recursive_directory_iterator(main)) {
        const std::string name = entry.path().filename().string();
        // Applies to folders as well as files, because ResourceFile would split such a name at its
        // blank.
        if (name.find(' ') != std::string::npos)
            Fail(entry.path().string() + ": blank in the name");
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            unsigned w = 0, h = 0;
            PngSize(entry.path(), w, h);
        }
    }
}

// A plain name may lie anywhere under the resources folder, while one with a blank must be in the
// folder it names.
void ArtCheck::CheckNamedPicture(const std::string& where, const std::string& name) {
    if (name.empty()) return Fail(where + ": an empty picture name");
    const bool found = name.find(' ') == std::string::npos
                           ? plainNames_.count(name) > 0
                           : fs::is_regular_file(ResourceFile(name));
    if (!found) Fail(where + ": names " + name + ", which is not in Resources");
}

void ArtCheck::CheckPackPictures() {
    if (!fs::is_directory(resources_)) return;
    // Gathered in full before a pack is read, since a pack may name a picture in a folder visited
    // later. Names are kept without their folder, so equal names count as one.
    for (const auto& entry : fs::recursive_directory_iterator(resources_)) {
        if (entry.is_regular_file()) plainNames_.insert(entry.path().filename().string());
    }
    for (const auto& folder : fs::directory_iterator(resources_)) {
        const std::string top = folder.path().filename().string();
        if (!folder.is_directory() ||
            (top.rfind("pack", 0) != 0 && top.rfind("tutorial", 0) != 0)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
            pugi::xml_document doc;
            const std::string where = fs::relative(entry.path(), resources_).string();
            if (!Load(doc, entry.path())) {
                Fail(where + ": cannot read");
                continue;
            }
            for (const pugi::xpath_node& file : doc.select_nodes("//FILE")) {
                CheckNamedPicture(where, file.node().child_value());
            }
            // A background is an attribute value and not a FILE element, so it needs its own
            // query.
            for (const pugi::xpath_node& param : doc.select_nodes("//param[@key='background']")) {
                CheckNamedPicture(where, param.node().attribute("value").value());
            }
        }
    }
}

void ArtCheck::CheckFrames() {
    std::ifstream in(frameList_);
    if (!in) return Fail(frameList_.string() + ": cannot read");
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before the skip, so that comments and empty lines keep the reported number in
        // step with the file.
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        FrameGrid grid;
        const std::string where =
            frameList_.filename().string() + " line " + std::to_string(lineNumber);
        if (!ParseFrameGrid(line, grid)) {
            Fail(where + ": not \"file columns rows frames [frame:sides ...]\"");
            continue;
        }
        RgbaPixels picture;
        std::string error;
        if (!ReadRgbaPng(resources_ / grid.file, picture, error)) {
            Fail(grid.file + ": " + error);
            continue;
        }
        // ReadRgbaPng takes the place of PngSize here, so the picture is counted by hand.
        ++checked_;
        for (const std::string& fault : FrameFaults(picture, grid)) Fail(grid.file + ": " + fault);
    }
}

}  // namespace arttool
