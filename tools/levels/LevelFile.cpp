/*
 * Writes a level as XML and reads such files back under strict checks. WriteLevelFile builds the
 * whole tree in memory from the picture and its layout, then saves it in one call. ReadLevelFile
 * parses the file and hands it to LevelReader, which checks the settings first and the cells last,
 * since the grid size tells how many cells to expect. The first failed check stores its message
 * and ends the reading.
 */
#include "tools/levels/LevelFile.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

namespace levels {
namespace {

// The form of every number pair in the file; the single blank matters, as SplitNumbers rejects a
// double one.
std::string Pair(int a, int b) {
    return std::to_string(a) + " " + std::to_string(b);
}

// A null hotSpot leaves the HOT_SPOT element out.
void AddSprite(pugi::xml_node settings, const char* name, const std::string& texture,
               const char* hotSpot, int width, int height) {
    pugi::xml_node sprite = settings.append_child(name);
    sprite.append_child("FILE").text().set(texture.c_str());
    if (hotSpot) sprite.append_child("HOT_SPOT").text().set(hotSpot);
    sprite.append_child("SIZE").text().set(Pair(width, height).c_str());
}

// Whole words of a number list, cut at single blanks as the game reads them.
bool SplitNumbers(const char* text, std::vector<std::string>& words) {
    words.clear();
    std::string all = text;
    size_t start = 0;
    for (;;) {
        size_t blank = all.find(' ', start);
        // At the last word blank is npos, and substr cuts the huge count down to the end of the
        // text.
        words.push_back(all.substr(start, blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    // Two blanks in a row, or one at either end, produce an empty word: "5  5" splits into "5", ""
    // and "5" and is refused. An empty text gives one empty word and fails too.
    for (const std::string& word : words)
        if (word.empty()) return false;
    return true;
}

bool ParseIntWord(const std::string& word, long long& value) {
    auto [end, code] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared to refuse
    // "12a". A leading plus sign or a value too large for long long fails as well.
    return code == std::errc() && end == word.data() + word.size();
}

bool ParseFloatWord(const std::string& word, float& value) {
    std::istringstream in(word);
    // Keeps the decimal point a dot whatever the program's global locale is.
    in.imbue(std::locale::classic());
    in >> value;
    // Reaching the end of the word is required, so "1.5x" fails although 1.5 was read.
    return !in.fail() && in.eof();
}

// Fills the caller's level and error through references. After a failure the level keeps the
// values read before it, so its contents count only when Read returns true.
class LevelReader {
public:
    LevelReader(LevelFile& level, std::string& error) : level_(level), error_(error) {}

    bool Read(const pugi::xml_document& document) {
        pugi::xml_node root = document.document_element();
        if (!root) return Fail("no document element");
        level_.title = root.attribute("title").as_string();
        pugi::xml_node settings = root.child("settings");
        if (!settings) return Fail("no \"settings\"");
        // The last argument is the least value allowed: sizes and counts start at 1, while the
        // block shift may go down to -1000 because a gap is written as a negative shift.
        if (!IntPair(settings, "elSize", level_.cellWidth, level_.cellHeight, 1)) return false;
        if (!IntPair(settings, "grid", level_.columns, level_.rows, 1)) return false;
        if (!IntPair(settings, "block", level_.blockColumns, level_.blockRows, 1)) return false;
        if (!IntPair(settings, "shiftBlock", level_.shiftX, level_.shiftY, -1000)) return false;
        if (!Position(settings)) return false;
        if (!Bonuses(settings)) return false;
        for (const char* sprite : {"block", "selection_yes", "selection_no"})
            if (!Sprite(settings, sprite)) return false;
        return Cells(root.child("gElements"));
    }

private:
    bool IntPair(pugi::xml_node node, const char* name, int& a, int& b, int least) {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) return Fail(std::string("settings has no \"") + name + "\"");
        std::vector<std::string> words;
        long long x = 0;
        long long y = 0;
        if (!SplitNumbers(attribute.value(), words) || words.size() != 2 ||
            !ParseIntWord(words[0], x) || !ParseIntWord(words[1], y))
            return Fail(std::string("\"") + name + "\" is not two integers: \"" +
                        attribute.value() + "\"");
        // The range is checked on the long long values, before the casts to int could cut them.
        // The results are assigned only when both numbers pass.
        if (x < least || y < least || x > 100000 || y > 100000)
            return Fail(std::string("\"") + name + "\" out of range: \"" + attribute.value() +
                        "\"");
        a = static_cast<int>(x);
        b = static_cast<int>(y);
        return true;
    }

    // Accepts fractions, though WriteLevelFile writes whole pixels here.
    bool Position(pugi::xml_node settings) {
        pugi::xml_attribute attribute = settings.attribute("position");
        if (!attribute) return Fail("settings has no \"position\"");
        std::vector<std::string> words;
        if (!SplitNumbers(attribute.value(), words) || words.size() != 2 ||
            !ParseFloatWord(words[0], level_.positionX) ||
            !ParseFloatWord(words[1], level_.positionY))
            return Fail(std::string("\"position\" is not two numbers: \"") + attribute.value() +
                        "\"");
        return true;
    }

    bool Bonuses(pugi::xml_node settings) {
        pugi::xml_attribute attribute = settings.attribute("bonuses");
        if (!attribute) return Fail("settings has no \"bonuses\"");
        long long value = 0;
        // The sign is checked before the cast, since -1 would turn into a huge unsigned count.
        if (!ParseIntWord(attribute.value(), value) || value < 0 || value > 1000000)
            return Fail(std::string("\"bonuses\" is not a count: \"") + attribute.value() + "\"");
        level_.bonuses = static_cast<unsigned>(value);
        return true;
    }

    // Checks only that the sprite names a texture; neither the name nor the size is kept. The FILE
    // child, which AddSprite writes, is tried first, then a TEXTURE attribute.
    bool Sprite(pugi::xml_node settings, const char* name) {
        pugi::xml_node sprite = settings.child(name);
        if (!sprite) return Fail(std::string("settings has no sprite \"") + name + "\"");
        std::string texture = sprite.child("FILE").text().as_string();
        if (texture.empty()) texture = sprite.attribute("TEXTURE").as_string();
        if (texture.empty()) return Fail(std::string("sprite \"") + name + "\" names no texture");
        return true;
    }

    bool Cells(pugi::xml_node elements) {
        if (!elements) return Fail("no \"gElements\"");
        Picture& picture = level_.picture;
        picture.name = level_.title;
        picture.columns = level_.columns;
        picture.rows = level_.rows;
        // The cells are appended below, so leftovers from an earlier read into the same level
        // would be counted.
        picture.cells.clear();
        // Multiplied as size_t, because the allowed 100000 by 100000 grid would overflow an int.
        size_t expected = static_cast<size_t>(level_.columns) * level_.rows;
        for (pugi::xml_node cell : elements.children()) {
            // Text and other nodes are not counted; an element counts as a cell whatever its name.
            if (cell.type() != pugi::node_element) continue;
            // Checked before the cell is added, so reading stops at the first surplus one.
            if (picture.cells.size() == expected)
                return Fail("\"gElements\" holds more than " + std::to_string(expected) + " cells");
            pugi::xml_attribute type = cell.attribute("type");
            long long value = 0;
            // The message numbers cells from 0, as the count read so far is the index of the
            // faulty one.
            if (!type || !ParseIntWord(type.value(), value) ||
                (value != kTypeFilled && value != kTypeEmpty))
                return Fail("cell " + std::to_string(picture.cells.size()) +
                            " has no type 100 or 101");
            picture.cells.push_back(value == kTypeFilled);
        }
        if (picture.cells.size() != expected)
            return Fail("\"gElements\" holds " + std::to_string(picture.cells.size()) +
                        " cells, the grid needs " + std::to_string(expected));
        return true;
    }

    // Returns false so that a check can store its message and leave in one statement.
    bool Fail(const std::string& message) {
        error_ = message;
        return false;
    }

    LevelFile& level_;
    std::string& error_;
};

}  // namespace

// Only square blocks of 4 or 3 have a texture of their own. A mixed block such as 5x4 takes the
// 5x5 one, and its sprite size still comes from the layout: 134 by 108 with cells of 26 and a gap
// of 2.
std::string BlockTextureFor(int blockColumns, int blockRows) {
    if (blockColumns == 4 && blockRows == 4) return kBlockTexture4;
    if (blockColumns == 3 && blockRows == 3) return kBlockTexture3;
    return kBlockTexture;
}

bool WriteLevelFile(const std::filesystem::path& file, const Picture& picture,
                    const BoardLayout& layout, std::string& error) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child("level");
    root.append_attribute("title") = picture.name.c_str();
    pugi::xml_node settings = root.append_child("settings");
    settings.append_attribute("elSize") = Pair(layout.cellSize, layout.cellSize).c_str();
    settings.append_attribute("grid") = Pair(picture.columns, picture.rows).c_str();
    settings.append_attribute("block") = Pair(layout.blockColumns, layout.blockRows).c_str();
    settings.append_attribute("shiftBlock") = Pair(layout.shift, layout.shift).c_str();
    settings.append_attribute("position") = Pair(layout.positionX, layout.positionY).c_str();
    settings.append_attribute("bonuses") = std::to_string(layout.bonuses).c_str();
    AddSprite(settings, "block", BlockTextureFor(layout.blockColumns, layout.blockRows), "HS_UL",
              layout.BlockWidth(), layout.BlockHeight());
    AddSprite(settings, "selection_yes", kSelectionFillTexture, nullptr, layout.cellSize,
              layout.cellSize);
    AddSprite(settings, "selection_no", kSelectionCrossTexture, nullptr, layout.cellSize,
              layout.cellSize);
    pugi::xml_node elements = root.append_child("gElements");
    // One element per cell, in the order of picture.cells; Cells reads them back in the same
    // order.
    for (bool filled : picture.cells)
        elements.append_child("element").append_attribute("type") =
            filled ? kTypeFilled : kTypeEmpty;
    // format_no_declaration only keeps pugixml from adding a declaration of its own; the node
    // built above is still written, with its encoding.
    if (!document.save_file(file.c_str(), "\t", pugi::format_default | pugi::format_no_declaration,
                            pugi::encoding_utf8)) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

bool ReadLevelFile(const std::filesystem::path& file, LevelFile& level, std::string& error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (!parsed) {
        // The message does not name the file, unlike the one for a failed write.
        error = std::string("not readable XML: ") + parsed.description();
        return false;
    }
    LevelReader reader(level, error);
    return reader.Read(document);
}

}  // namespace levels
