/*
 * Turns the XML data on disk into flat lists that tests can check, and scans the game's sources
 * for literals shaped like keys. Values and labels take the same path: list the files, parse one,
 * walk its elements and let a visitor copy out what it needs. Nothing is cached between calls
 * except the compiled patterns, so each call reads the disk again. A file that fails to parse is
 * reported as a test expectation and does not stop the walk.
 */
#include "tests/game/screens/ShippedDataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <regex>

#include "tests/support/TestFiles.h"

namespace data_check {

namespace {

namespace fs = std::filesystem;

// The files below a folder whose names end with one of the extensions, sorted, relative to
// the folder.
std::vector<std::string> FilesBelow(const fs::path& folder,
                                    std::initializer_list<const char*> extensions) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // The comparison is by exact text including the dot, so ".XML" does not match ".xml".
        const std::string extension = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            continue;
        // The generic form uses forward slashes on every platform, so reported paths look the same
        // everywhere.
        files.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    // Directory iteration has no defined order; sorting makes reports repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// A parsed data file and the line of a node in it.
class DataFile {
public:
    explicit DataFile(const std::string& file) : file_(file) {
        text_ = testkit::ReadFile(testkit::ShippedResources() / file);
        // load_buffer parses a copy, so text_ keeps its newlines for PlaceOf. After an error the
        // document keeps what was parsed before it, and those elements are still visited.
        const pugi::xml_parse_result parsed = document_.load_buffer(text_.data(), text_.size());
        EXPECT_TRUE(parsed) << file << ": " << parsed.description();
    }
    Place PlaceOf(const pugi::xml_node& node) const {
        const ptrdiff_t offset = std::max<ptrdiff_t>(node.offset_debug(), 0);
        const auto end = text_.begin() + std::min<ptrdiff_t>(offset, ptrdiff_t(text_.size()));
        return {file_, 1 + static_cast<int>(std::count(text_.begin(), end, '\n'))};
    }
    // Every element, depth first in document order.
    void ForEachElement(const std::function<void(const pugi::xml_node&)>& visit) const {
        // The lambda calls itself through this named function object, captured by reference, so
        // walk must outlive every nested call.
        std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& node) {
            for (pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                visit(child);
                walk(child);
            }
        };
        walk(document_);
    }

private:
    std::string file_;
    std::string text_;
    pugi::xml_document document_;
};

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    // Both ends are inclusive, hence the + 1: "  ab\n" has first 2 and last 3, so two characters
    // are kept.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsLabel(const pugi::xml_node& element) {
    std::string name = element.name();
    // toupper is undefined for negative values, so each character passes through unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name == "WLABEL";
}

}  // namespace

std::vector<std::string> ShippedDataFiles() {
    // The exclusion below looks at the last path part alone, so a strings.xml in any subfolder is
    // dropped too. Erasing keeps the sorted order.
    std::vector<std::string> files = FilesBelow(testkit::ShippedResources(), {".xml"});
    // The string tables hold texts, not data that names anything.
    std::erase_if(
        files, [](const std::string& file) { return fs::path(file).filename() == "strings.xml"; });
    return files;
}

namespace {

// Every element of every data file, with its file.
void ForEachDataElement(const std::function<void(const DataFile&, const pugi::xml_node&)>& visit) {
    for (const std::string& file : ShippedDataFiles()) {
        // The parsed document lives for one round of the loop. Nodes handed to the visitor point
        // into it, so a visitor must copy what it keeps.
        const DataFile data(file);
        data.ForEachElement([&](const pugi::xml_node& element) { visit(data, element); });
    }
}

}  // namespace

std::vector<DataValue> ShippedDataValues() {
    std::vector<DataValue> values;
    ForEachDataElement([&](const DataFile& data, const pugi::xml_node& element) {
        // An attribute gets the line of its element's name, even when it is written on a later
        // line.
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string value = Trimmed(attribute.value());
            if (!value.empty())
                values.push_back({data.PlaceOf(element), element.name(), attribute.name(), value});
        }
        // text() reads the first text child only: "<A>one<B/>two</A>" yields "one".
        const std::string text = Trimmed(element.text().get());
        if (!text.empty()) values.push_back({data.PlaceOf(element), element.name(), "", text});
    });
    return values;
}

std::vector<DataLabel> ShippedDataLabels() {
    std::vector<DataLabel> labels;
    ForEachDataElement([&](const DataFile& data, const pugi::xml_node& element) {
        if (!IsLabel(element)) return;
        // A missing attribute reads as an empty string, so a label without an ID is still listed.
        // The colour flag tests for presence: FONT_COLOR="" counts as named. Attribute names must
        // match in case, unlike the element name.
        labels.push_back({data.PlaceOf(element), element.attribute("ID").value(),
                          element.attribute("TEXT").value(),
                          !element.attribute("FONT_COLOR").empty()});
    });
    return labels;
}

bool IsStringKey(const std::string& text) {
    // The whole text must match, with at least one part on each side of "_txt": "menu_txt_play"
    // passes, "menu_txt" and "Menu_txt_play" do not.
    static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9]+)*_txt(_[a-z0-9]+)+");
    return std::regex_match(text, key);
}

bool NamesFile(const std::string& text) {
    // At most one space is accepted: "big bird.png" matches, "one big bird.png" does not.
    // Extensions must be lower case.
    static const std::regex file("([^ ]+ )?[^ ]+\\.(png|jpg|xml|ogg)");
    return std::regex_match(text, file);
}

bool HasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

std::vector<SourceKey> SourceStringKeys() {
    // Matches a literal without backslashes that opens and closes on one line. Matching is purely
    // textual, so quoted text inside source comments is found as well.
    static const std::regex literal("\"([^\"\\\\]*)\"");
    const fs::path sources = fs::path(SOURCE_DIR) / "game";
    std::vector<SourceKey> keys;
    for (const std::string& file : FilesBelow(sources, {".cpp", ".h"})) {
        std::ifstream in(sources / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                if (IsStringKey((*it)[1].str()))
                    keys.push_back({{"game/" + file, number}, (*it)[1].str()});
    }
    return keys;
}

}  // namespace data_check
