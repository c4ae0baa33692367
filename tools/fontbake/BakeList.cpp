/*
 * Turns an XML bake list into a folder of baked fonts. ReadBakeList validates the list; BakeAll
 * then bakes font by font, and only after the last one succeeds does it clear out stale files and
 * write fonts.xml. DescriptorFileName and PageFileName supply the names for writing, for the fonts
 * list and for telling stale files from wanted ones, so a change there reaches all three. Reading
 * and baking stop at the first problem and leave its reason in `error`.
 */
#include "tools/fontbake/BakeList.h"

#include <pugixml.hpp>
#include <set>

namespace fontbake {

// Matches the exact lower-case words; on other text `hinting` keeps its value.
bool ParseHinting(const std::string& text, Hinting& hinting) {
    if (text == "none") {
        hinting = Hinting::None;
    } else if (text == "light") {
        hinting = Hinting::Light;
    } else if (text == "full") {
        hinting = Hinting::Full;
    } else {
        return false;
    }
    return true;
}

bool ReadBakeList(const std::string& path, BakeList& list, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description();
        return false;
    }
    pugi::xml_node bake = doc.child("bake");
    if (!bake) {
        error = path + ": no \"bake\" element";
        return false;
    }
    // Drops whatever the caller's list held. A failure after this point leaves it partly filled,
    // so use the list only after a true result.
    list = BakeList();
    list.folder = bake.attribute("folder").as_string();
    list.ttfDir = bake.attribute("ttfDir").as_string();
    std::set<std::string> names;
    for (pugi::xml_node font : bake.children("font")) {
        BakeEntry entry;
        entry.name = font.attribute("name").as_string();
        entry.ttf = font.attribute("ttf").as_string();
        // A missing or non-numeric size reads as 0 and is refused by the test below.
        entry.size = font.attribute("size").as_int();
        // Without the attribute the default set stays. An attribute that is present but empty
        // replaces it, and BakeAll then fails with "empty character set".
        if (font.attribute("chars")) entry.chars = font.attribute("chars").as_string();
        std::string where = path + ": font \"" + entry.name + "\"";
        if (entry.name.empty() || entry.ttf.empty() || entry.size <= 0) {
            error = where + " needs a name, a ttf and a positive size";
            return false;
        }
        // A blank separates folder and file in the resource names of ListEntryFor, and a slash
        // would point the output file into another folder.
        if (entry.name.find_first_of(" /\\") != std::string::npos) {
            error = where + ": a name has no blanks or slashes";
            return false;
        }
        // Two fonts of one name would write to the same descriptor and page, the second over the
        // first.
        if (!names.insert(entry.name).second) {
            error = where + " is listed twice";
            return false;
        }
        if (font.attribute("hinting") &&
            !ParseHinting(font.attribute("hinting").as_string(), entry.hinting)) {
            error = where + ": hinting is none, light or full";
            return false;
        }
        std::string kerning = font.attribute("kerning").as_string("on");
        if (kerning != "on" && kerning != "off") {
            error = where + ": kerning is on or off";
            return false;
        }
        entry.kerning = kerning == "on";
        list.fonts.push_back(entry);
    }
    if (list.fonts.empty()) {
        error = path + ": no fonts to bake";
        return false;
    }
    return true;
}

std::string DescriptorFileName(const std::string& fontName) {
    return "font_" + fontName + ".xml";
}

std::string PageFileName(const std::string& fontName) {
    return "font_" + fontName + ".png";
}

// Folder "data/share/font" and font "menu" give "data/share/font font_menu.png" and the matching
// .xml name; with no folder the names stay plain.
FontsListEntry ListEntryFor(const BakeList& list, const BakeEntry& entry) {
    std::string prefix = list.folder.empty() ? "" : list.folder + " ";
    return {entry.name, prefix + PageFileName(entry.name), prefix + DescriptorFileName(entry.name)};
}

}  // namespace fontbake

#include <filesystem>

#include "tools/fontbake/CharacterSet.h"

namespace fontbake {

namespace {

// Baked files of fonts no longer in the list would linger as resources nobody names.
void RemoveStaleFonts(const BakeList& list, const std::string& outDir, std::ostream& log) {
    namespace fs = std::filesystem;
    std::set<std::string> wanted;
    for (const BakeEntry& entry : list.fonts) {
        wanted.insert(DescriptorFileName(entry.name));
        wanted.insert(PageFileName(entry.name));
    }
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so nothing is removed.
    for (const fs::directory_entry& file : fs::directory_iterator(outDir, ec)) {
        std::string name = file.path().filename().string();
        std::string ext = file.path().extension().string();
        // rfind from position 0 is a prefix test. The list "fonts.xml" does not start with "font_"
        // and so survives the sweep.
        if (name.rfind("font_", 0) != 0 || (ext != ".xml" && ext != ".png") || wanted.count(name)) {
            continue;
        }
        log << "removed " << name << "\n";
        fs::remove(file.path(), ec);
    }
}

}  // namespace

bool BakeAll(const BakeList& list, const std::string& outDir, const std::string& ttfDir,
             std::ostream& log, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        error = outDir + ": " + ec.message();
        return false;
    }
    std::vector<FontsListEntry> entries;
    for (const BakeEntry& entry : list.fonts) {
        BakeRequest request;
        fs::path ttf(entry.ttf);
        std::string dir = ttfDir.empty() ? list.ttfDir : ttfDir;
        // An absolute ttf path is used as it stands; a relative one is joined to the folder, or
        // left to the working directory when neither source names one.
        request.ttfPath = (ttf.is_relative() && !dir.empty() ? fs::path(dir) / ttf : ttf).string();
        request.pixelSize = entry.size;
        request.hinting = entry.hinting;
        request.kerning = entry.kerning;
        request.pageFile = PageFileName(entry.name);
        if (!ParseCharacterSet(entry.chars, request.codes, error)) {
            error = "font \"" + entry.name + "\": " + error;
            return false;
        }
        BakeResult result;
        if (!BakeFont(request, result, error)) {
            error = "font \"" + entry.name + "\": " + error;
            return false;
        }
        // One absent character fails the font, so a gap shows up while baking rather than in
        // displayed text.
        if (!result.missing.empty()) {
            error = "font \"" + entry.name + "\": " + std::to_string(result.missing.size()) +
                    " characters have no glyph in " + request.ttfPath;
            return false;
        }
        // Runs before either file is written, so a descriptor with a known problem does not
        // replace an earlier good one.
        std::vector<std::string> problems = result.font.Check();
        if (!problems.empty()) {
            error = "font \"" + entry.name + "\": " + problems.front();
            return false;
        }
        std::string xmlPath = (fs::path(outDir) / DescriptorFileName(entry.name)).string();
        std::string pngPath = (fs::path(outDir) / PageFileName(entry.name)).string();
        // Files are written as each font finishes, so when a later font fails, those of the
        // earlier fonts are already new while fonts.xml is still the old one.
        if (!result.font.WriteXml(xmlPath, error) || !result.page.SavePng(pngPath, error)) {
            return false;
        }
        log << entry.name << ": " << fs::path(request.ttfPath).filename().string() << " "
            << entry.size << " px, line " << result.font.lineHeight << ", "
            << result.font.glyphs.size() << " glyphs, " << result.font.kernings.size()
            << " kerning pairs, page " << result.font.scaleW << "x" << result.font.scaleH << "\n";
        entries.push_back(ListEntryFor(list, entry));
    }
    // Reached only when every font is baked: a failed run deletes no files and leaves the old list
    // in place.
    RemoveStaleFonts(list, outDir, log);
    return WriteFontsList((fs::path(outDir) / "fonts.xml").string(), entries, error);
}

}  // namespace fontbake
