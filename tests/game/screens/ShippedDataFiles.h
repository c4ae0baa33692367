#pragma once

// The shipped data read as files, for the whole-game data check: every value of every XML file
// below Resources, every text label they describe, and the string-table keys that the game's
// sources name. Each item knows where it stands, so a complaint can name the file and the line.

#include <string>
#include <vector>

namespace data_check {

// Where an item stands: a file relative to Resources (or to the source tree) and its line.
struct Place {
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

// One attribute value or element text (trimmed) of a data file.
struct DataValue {
    Place place;
    std::string element;  // the element's name
    std::string name;     // the attribute's name; empty for the element's text
    std::string value;
};

// A text label ("WLABEL", in any letter case) of a data file.
struct DataLabel {
    Place place;
    std::string id;
    std::string text;
    bool namesColour = false;
};

// Every XML file below Resources but the string tables, in listing order, relative to it.
std::vector<std::string> ShippedDataFiles();
// Every non-empty attribute value and element text of those files.
std::vector<DataValue> ShippedDataValues();
std::vector<DataLabel> ShippedDataLabels();

// Whether a text has the form of a string-table key: "<area>_txt_<what>".
bool IsStringKey(const std::string& text);
// Whether a text names a file by its extension: a picture, a description or a sound.
bool NamesFile(const std::string& text);
// Whether a text holds a letter (a text without one, such as "0/0", needs no translation).
bool HasLetter(const std::string& text);

// A string literal of the game's sources (game/) that has the form of a key.
struct SourceKey {
    Place place;
    std::string key;
};
std::vector<SourceKey> SourceStringKeys();

}  // namespace data_check
