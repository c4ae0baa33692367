/*
 * Builds one pack's resource folder from its parsed source: level files, the XML for its pack cell
 * and level cells, and an icon. WritePackFolder drives the work. It settles the settings, finds
 * the icon's picture, makes the folders and drops old levels, then solves, lays out and writes the
 * pictures one by one, and ends with the pages, pack settings and icon. The Add helpers grow
 * pugixml trees in which property entries point at GUI nodes by widget id. A step that reports
 * failure fills the error string, and WritePackFolder stops there.
 */
#include "tools/levels/PackFolder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <pugixml.hpp>

#include "tools/levels/GridSolver.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/PngWriter.h"

namespace levels {
namespace fs = std::filesystem;
namespace {

constexpr int kLevelCellSize = 150;
constexpr int kPackCellWidth = 240;
constexpr int kPackCellHeight = 220;
// Side of the icon PNG and also of the widgets that show it in the pack cell, so the picture is
// drawn at its own size. The lock image uses the same square.
constexpr int kIconSize = 128;
// RGBA, as RgbaImage::Fill expects, with the opaque alpha in the lowest byte. The label colours in
// the header are ARGB, so values cannot be swapped between the two.
constexpr uint32_t kIconInk = 0x2f3b5cff;

// The declaration is appended before the caller adds a root element, because XML allows it only at
// the very start of a document.
pugi::xml_document NewDocument() {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    return document;
}

bool Save(const pugi::xml_document& document, const fs::path& file, std::string& error) {
    // The flag stops pugixml from adding its own default declaration. The node made by NewDocument
    // is part of the tree and is still written.
    if (!document.save_file(file.c_str(), "\t", pugi::format_default | pugi::format_no_declaration,
                            pugi::encoding_utf8)) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

void AddParam(pugi::xml_node list, const char* key, const std::string& value) {
    pugi::xml_node param = list.append_child("param");
    param.append_attribute("key") = key;
    param.append_attribute("value") = value.c_str();
}

void AddParam(pugi::xml_node list, const char* key, int value) {
    AddParam(list, key, std::to_string(value));
}

std::string Pair(int a, int b) {
    return std::to_string(a) + " " + std::to_string(b);
}

// A pugixml node is a light handle, so a parent passed by value still changes the shared tree, and
// the returned handle lets the caller attach a CONTEXT or further attributes. pugixml copies the
// strings it is given, so the temporaries from Pair may die at the end of each statement.
pugi::xml_node AddImage(pugi::xml_node parent, int id, const char* texture, int width, int height,
                        int x, int y) {
    pugi::xml_node image = parent.append_child("IMAGE");
    image.append_attribute("ID") = id;
    image.append_child("FILE").text().set(texture);
    image.append_child("SIZE").text().set(Pair(width, height).c_str());
    image.append_child("POSITION").text().set(Pair(x, y).c_str());
    return image;
}

// Font, texture and colour travel together so that a label cannot be added without a colour;
// CheckLabelColours in the resource check rejects a WLABEL that has no FONT_COLOR. The pointers
// refer to string constants, so a style owns nothing.
struct LabelStyle {
    const char* font;
    const char* fontTexture;
    const char* colour;
};
constexpr LabelStyle kNumberStyle{kLabelFont, kLabelFontTexture, kInkColour};
constexpr LabelStyle kTitleStyle{kTitleFont, kTitleFontTexture, kInkColour};
constexpr LabelStyle kScoreStyle{kSmallFont, kSmallFontTexture, kInkColour};
constexpr LabelStyle kRequiredStyle{kSmallFont, kSmallFontTexture, kInkSoftColour};

pugi::xml_node AddLabel(pugi::xml_node parent, int id, const std::string& text, int x, int y,
                        const LabelStyle& style) {
    pugi::xml_node label = parent.append_child("WLABEL");
    label.append_attribute("ID") = id;
    label.append_attribute("FONT") = style.font;
    label.append_attribute("FONT_TEXTURE") = style.fontTexture;
    label.append_attribute("TEXT") = text.c_str();
    label.append_attribute("FONT_COLOR") = style.colour;
    label.append_child("POSITION").text().set(Pair(x, y).c_str());
    return label;
}

// One level's cell on the level screen.
void AddLevelItem(pugi::xml_node pages, size_t index) {
    pugi::xml_node item = pages.append_child("item");
    item.append_attribute("size") = Pair(kLevelCellSize, kLevelCellSize).c_str();
    pugi::xml_node gui = item.append_child("GUI");
    pugi::xml_node open =
        AddImage(gui, kGuiOpen, kLevelCellOpenTexture, kLevelCellSize, kLevelCellSize, 0, 0);
    pugi::xml_node context = open.append_child("CONTEXT");
    AddLabel(context, kGuiNumber, std::to_string(index + 1), 0, -14, kNumberStyle);
    // The three stars take consecutive ids from kGuiStar (5, 6, 7) and stand at x -38, 0 and 38,
    // with y 44 for the middle one and 38 for the outer two.
    for (int k = 0; k < 3; ++k) {
        pugi::xml_node star = AddImage(context, kGuiStar + k, kLevelStarTexture, 32, 32,
                                       (k - 1) * 38, k == 1 ? 44 : 38);
        star.append_child("TEXEL").text().set("0 0 0.5 1");
    }
    AddImage(gui, kGuiClose, kLevelCellClosedTexture, kLevelCellSize, kLevelCellSize, 0, 0);
    pugi::xml_node active =
        AddImage(gui, kGuiActive, kLevelCellActiveTexture, kLevelCellSize, kLevelCellSize, 0, 0);
    active.append_attribute("VISIBLE") = "0";
    pugi::xml_node property = item.append_child("property");
    // These entries repeat the ids given to the widgets above and must change with them. The stars
    // get one entry holding the first id, so their ids have to stay consecutive.
    AddParam(property, "gui_open", kGuiOpen);
    AddParam(property, "gui_close", kGuiClose);
    AddParam(property, "gui_active", kGuiActive);
    AddParam(property, "gui_number", kGuiNumber);
    AddParam(property, "gui_star", kGuiStar);
}

bool WritePages(const fs::path& file, size_t levels, std::string& error) {
    pugi::xml_document document = NewDocument();
    pugi::xml_node pages = document.append_child("pages");
    pages.append_attribute("cols") = 4;
    pages.append_attribute("rows") = 3;
    pages.append_attribute("interval_x") = 24;
    pages.append_attribute("interval_y") = 24;
    pages.append_attribute("turn_type") = "SLIDE_HORIZONTAL";
    pages.append_attribute("turn_time") = "0.4";
    pages.append_attribute("turn_offset") = "1024 0";
    pages.append_attribute("pos") = "0 40";
    // One item per level: CheckPack compares the number of elements under the root with the number
    // of level files in the pack folder.
    for (size_t i = 0; i < levels; ++i) AddLevelItem(pages, i);
    return Save(document, file, error);
}

bool WritePackSettings(const fs::path& file, const PackSource& pack, const PackSettings& settings,
                       bool tutorial, std::string& error) {
    pugi::xml_document document = NewDocument();
    pugi::xml_node root = document.append_child("pack");
    root.append_attribute("size") = Pair(kPackCellWidth, kPackCellHeight).c_str();
    pugi::xml_node gui = root.append_child("GUI");
    AddImage(gui, kGuiFrame, kPackCellTexture, kPackCellWidth, kPackCellHeight, 0, 0);
    std::string icon = PackIconName(pack.folder);
    AddLabel(gui, kGuiTitle, settings.title, 0, -86, kTitleStyle);
    // Created before the branch because both kinds of pack end by adding the background to it. A
    // tutorial pack gets no other entry.
    pugi::xml_node property = root.append_child("property");
    // A tutorial cell has just its icon: no score, lock image, active image or unlocking values.
    // For the other packs the ids and the entries naming them are written together in the branch
    // below.
    if (tutorial) {
        AddImage(gui, kGuiOpen, icon.c_str(), kIconSize, kIconSize, 0, 6);
    } else {
        pugi::xml_node open = AddImage(gui, kGuiOpen, icon.c_str(), kIconSize, kIconSize, 0, 6);
        AddLabel(open.append_child("CONTEXT"), kGuiScore, "0/0", 0, 84, kScoreStyle);
        pugi::xml_node close =
            AddImage(gui, kGuiClose, kPackCellLockTexture, kIconSize, kIconSize, 0, 6);
        AddLabel(close.append_child("CONTEXT"), kGuiRequired, "0", 0, 84, kRequiredStyle);
        pugi::xml_node active = AddImage(gui, kGuiActive, kPackCellActiveTexture, kPackCellWidth,
                                         kPackCellHeight, 0, 0);
        active.append_attribute("VISIBLE") = "0";
        AddParam(property, "is_lock", settings.isLock ? "true" : "false");
        AddParam(property, "price", static_cast<int>(settings.price));
        AddParam(property, "condition_to_pass", settings.conditionToPass);
        AddParam(property, "gui_open", kGuiOpen);
        AddParam(property, "gui_close", kGuiClose);
        AddParam(property, "gui_active", kGuiActive);
        AddParam(property, "gui_score", kGuiScore);
        AddParam(property, "gui_required", kGuiRequired);
    }
    AddParam(property, "background", settings.background);
    return Save(document, file, error);
}

// The icon: the chosen picture as a mosaic, centred on a transparent square.
bool WriteIcon(const fs::path& file, const Picture& picture, std::string& error) {
    RgbaImage image(kIconSize, kIconSize);
    int side = std::max(picture.columns, picture.rows);
    // The longer side decides the cell size, with 8 pixels kept back for a margin. A picture of 15
    // columns and 10 rows gets cells of 120 / 15 = 8, which puts it at left (128 - 120) / 2 = 4
    // and top (128 - 80) / 2 = 24. The division rounds down, so the mosaic cannot outgrow the
    // square.
    int cell = (kIconSize - 8) / side;
    // A one-pixel gap parts the tiles while cells are at least 6 pixels, that is up to 20 cells on
    // the longer side. Smaller tiles touch, since a gap would eat too much of them.
    int gap = cell >= 6 ? 1 : 0;
    int left = (kIconSize - cell * picture.columns) / 2;
    int top = (kIconSize - cell * picture.rows) / 2;
    for (int row = 0; row < picture.rows; ++row)
        for (int column = 0; column < picture.columns; ++column)
            if (picture.At(column, row))
                image.Fill(left + column * cell, top + row * cell, cell - gap, cell - gap,
                           kIconInk);
    return WritePng(file, image, error);
}

// Accepts a whole string of decimal digits. The end check rejects trailing text such as "12x", the
// last test rejects "-5", and from_chars itself reports an error for an empty string or a number
// too large for long long. The value may have been overwritten even when the result is false.
bool ParseCount(const std::string& text, long long& value) {
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    return code == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Looks at the pack folder itself and not below it, so the XML files in "main" stay. Any regular
// ".xml" file at this level goes, whatever its name.
void RemoveOldLevels(const fs::path& folder) {
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(folder, code))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            fs::remove(entry.path(), code);
}

}  // namespace

// The zero padding makes "lvl02.xml" sort before "lvl10.xml". The buffer has room for the largest
// 64-bit number: 20 digits, 7 fixed characters and the terminator make 28 bytes.
std::string LevelFileName(size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "lvl%02zu.xml", index + 1);
    return name;
}

std::string PackIconName(const std::string& folder) {
    return folder + "_icon.png";
}

// Fills in the defaults first and then lets the source's settings replace them. Pack 1 starts
// unlocked at price 0; pack 3 starts locked, with price 150 * 2 = 300 and condition 24 * 2 = 48.
// The pack must hold at least one picture, because the first one supplies the default icon;
// ParsePackSource guarantees that on success. After a failure the settings may be partly replaced.
bool PackSettingsFor(const PackSource& pack, int number, bool tutorial, PackSettings& settings,
                     std::string& error) {
    settings = PackSettings{};
    settings.title = tutorial ? "Tutorial" : "Pack " + std::to_string(number);
    settings.background = "bg_" + pack.folder + ".png";
    settings.isLock = !tutorial && number > 1;
    settings.price = tutorial ? 0 : static_cast<unsigned>(150 * (number - 1));
    settings.conditionToPass = tutorial ? 0 : 24 * (number - 1);
    settings.icon = pack.pictures.front().name;
    for (const auto& [key, value] : pack.settings) {
        long long count = 0;
        if (key == "title") {
            settings.title = value;
        } else if (key == "background") {
            settings.background = value;
        } else if (key == "icon") {
            // Any name is accepted here; WritePackFolder checks that a picture bears it.
            settings.icon = value;
        } else if (key == "is_lock" && (value == "true" || value == "false")) {
            // The value is tested within the condition, so a known key with a bad value falls
            // through to the last branch and shares the error message for unknown keys.
            settings.isLock = value == "true";
        } else if (key == "price" && ParseCount(value, count)) {
            settings.price = static_cast<unsigned>(count);
        } else if (key == "condition_to_pass" && ParseCount(value, count)) {
            settings.conditionToPass = static_cast<int>(count);
        } else {
            error = pack.folder + ": unknown or malformed setting \"@" + key + " " + value + "\"";
            return false;
        }
    }
    return true;
}

bool WritePackFolder(const fs::path& resources, const PackSource& pack, int number, bool tutorial,
                     const LayoutMetrics& metrics, std::vector<PuzzleReport>& reports,
                     std::string& error) {
    PackSettings settings;
    // Settings and icon name are checked before the disk is touched, so a mistake in them leaves
    // the output of an earlier run as it was.
    if (!PackSettingsFor(pack, number, tutorial, settings, error)) return false;
    const Picture* iconPicture = nullptr;
    // If several pictures share the name, the last one is taken. The pointer stays valid because
    // the pack is const here and outlives the call.
    for (const Picture& picture : pack.pictures)
        if (picture.name == settings.icon) iconPicture = &picture;
    if (!iconPicture) {
        error = pack.folder + ": the icon names no picture: \"" + settings.icon + "\"";
        return false;
    }

    fs::path folder = resources / pack.folder;
    std::error_code code;
    fs::create_directories(folder / "main", code);
    fs::create_directories(folder / "image", code);
    if (code) {
        error = folder.string() + ": " + code.message();
        return false;
    }
    // Without this, a pack that has become shorter would keep surplus level files, and their
    // number would no longer match the items in "pages.xml".
    RemoveOldLevels(folder);
    for (size_t i = 0; i < pack.pictures.size(); ++i) {
        const Picture& picture = pack.pictures[i];
        SolveResult solved = SolvePicture(picture);
        // The solver works from the clues, so a result equal to the picture shows that line logic
        // alone leads to it. A failure here ends the call with the levels before this one already
        // written and reported.
        if (!MatchesPicture(solved, picture)) {
            error = pack.folder + ": \"" + picture.name + "\" is not uniquely line-solvable (" +
                    std::to_string(solved.UnknownCount()) + " cells left open)";
            return false;
        }
        BoardLayout layout;
        if (!LayoutBoard(picture, metrics, layout, error)) {
            error = pack.folder + ": " + error;
            return false;
        }
        std::string file = LevelFileName(i);
        // The name comes from the position in the pack, so reordering pictures in the source
        // renumbers the levels.
        if (!WriteLevelFile(folder / file, picture, layout, error)) return false;
        reports.push_back({pack.folder, file, picture.name, picture.columns, picture.rows,
                           solved.passes, solved.steps, MostRowRuns(picture),
                           MostColumnRuns(picture)});
    }
    if (!WritePages(folder / "main" / kPagesFile, pack.pictures.size(), error)) return false;
    if (!WritePackSettings(folder / "main" / kPackSettingsFile, pack, settings, tutorial, error))
        return false;
    return WriteIcon(folder / "image" / PackIconName(pack.folder), *iconPicture, error);
}

}  // namespace levels
