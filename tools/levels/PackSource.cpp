/*
 * Parses the text form of packs into PackSource values. ReadPackSources gathers and sorts the
 * files, ReadPackSource loads one and names the pack after it, and ParsePackSource feeds its lines
 * to a SourceParser. The parser's state is the pack being filled: the last picture in it is the
 * one that receives rows, and the presence of a picture ends the settings part. FinishPicture has
 * to run once more after the last line, since no following name is there to trigger it.
 */
#include "tools/levels/PackSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace levels {
namespace {

// Carriage returns are stripped too: the file is read in binary mode, so lines with Windows
// endings still carry one.
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Expects a trimmed line. One made up of "#" and "." alone counts as a row, so it cannot serve as
// a picture name.
bool IsRow(const std::string& line) {
    return !line.empty() && line.find_first_not_of("#.") == std::string::npos;
}

class SourceParser {
public:
    SourceParser(PackSource& pack, std::string& error) : pack_(pack), error_(error) {}

    bool Line(const std::string& raw) {
        // Counted before blank lines and comments are skipped, so that messages give the line's
        // place in the file.
        ++number_;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') return true;
        if (line[0] == '@') return Setting(line);
        if (IsRow(line)) return Row(line);
        // A new name closes the picture before it, which must have at least one row by now.
        if (!FinishPicture()) return false;
        Picture picture;
        picture.name = line;
        pack_.pictures.push_back(picture);
        return true;
    }

    // Looking at the last picture is enough, because earlier ones were checked when the next name
    // arrived.
    bool FinishPicture() {
        if (pack_.pictures.empty()) return true;
        const Picture& last = pack_.pictures.back();
        if (last.rows == 0) return Fail("picture \"" + last.name + "\" has no rows");
        return true;
    }

private:
    bool Setting(const std::string& line) {
        if (!pack_.pictures.empty()) return Fail("pack setting after the first picture");
        std::istringstream words(line.substr(1));
        std::string key;
        // Reads one word as the key and leaves the rest as the value, so "@title My pack" gives
        // "title" and "My pack". A key alone gets an empty value, and a repeated key replaces the
        // earlier one. Unknown keys pass here and are refused by PackSettingsFor.
        words >> key;
        std::string value;
        std::getline(words, value);
        if (key.empty()) return Fail("pack setting without a key");
        pack_.settings[key] = Trim(value);
        return true;
    }

    bool Row(const std::string& line) {
        if (pack_.pictures.empty()) return Fail("row before the first picture name");
        Picture& picture = pack_.pictures.back();
        int width = static_cast<int>(line.size());
        // The first row sets the width and later rows must match it. At() finds a cell by column +
        // columns * row, so one row of another length would shift all cells after it.
        if (picture.rows > 0 && width != picture.columns)
            return Fail("row of " + std::to_string(width) + " cells in a picture " +
                        std::to_string(picture.columns) + " wide");
        picture.columns = width;
        picture.rows += 1;
        for (char c : line) picture.cells.push_back(c == '#');
        return true;
    }

    bool Fail(const std::string& message) {
        error_ = "line " + std::to_string(number_) + ": " + message;
        return false;
    }

    PackSource& pack_;
    std::string& error_;
    int number_ = 0;
};

}  // namespace

bool ParsePackSource(const std::string& text, PackSource& pack, std::string& error) {
    // The folder is left alone, since it comes from the file name and not from the text. After a
    // failure the pack holds whatever was parsed up to that point.
    pack.settings.clear();
    pack.pictures.clear();
    SourceParser parser(pack, error);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (!parser.Line(line)) return false;
    if (!parser.FinishPicture()) return false;
    if (pack.pictures.empty()) {
        error = "no pictures";
        return false;
    }
    return true;
}

bool ReadPackSource(const std::filesystem::path& file, PackSource& pack, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The file "pack1.txt" becomes the folder "pack1".
    pack.folder = file.stem().string();
    if (!ParsePackSource(text.str(), pack, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool ReadPackSources(const std::filesystem::path& folder, std::vector<PackSource>& packs,
                     std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    if (code) {
        error = folder.string() + ": " + code.message();
        return false;
    }
    // Directory iteration has no defined order; sorting makes the pack order the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        PackSource pack;
        if (!ReadPackSource(file, pack, error)) return false;
        packs.push_back(pack);
    }
    if (packs.empty()) {
        error = folder.string() + ": no pack sources";
        return false;
    }
    return true;
}

}  // namespace levels
