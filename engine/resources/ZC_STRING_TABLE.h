#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZAR {

// One row of the table.
struct StringEntry {
    int32_t row = 0;  // from 1
    std::string key;
    std::string text;
};

// The localized texts by key, read from the spreadsheet XML "strings.xml"; UTF-8.
class ZC_STRING_TABLE {
public:
    static constexpr const char* kNotLoaded = "Value not loaded";

    // Appends one entry per row: firstRow and every element after it.
    void LoadFromXml(pugi::xml_node firstRow);
    // Finds Workbook/Worksheet/Table/Row and reads from there; false when there is no row.
    bool LoadFromDocument(const pugi::xml_document& document);

    // The text of the first entry with exactly this key; the key itself when none has it.
    std::string Lookup(const std::string& key) const;
    std::wstring LookupWide(const std::string& key) const;
    std::wstring LookupWideKey(const std::wstring& key) const;

    void Clear();

    const std::vector<StringEntry>& Entries() const { return entries_; }
    size_t EntryCount() const { return entryCount_; }

    int keyColumn = 1;   // 1-based cell position of the key
    int textColumn = 2;  // 1-based cell position of the text

private:
    const StringEntry* FindEntry(const std::string& key) const;

    std::vector<StringEntry> entries_;
    std::unordered_map<std::string, size_t> firstByKey_;
    size_t entryCount_ = 0;
};

// The first row of a spreadsheet document (Workbook, Worksheet, Table, Row, by local name, so
// "ss:Row" counts); empty when it has none.
pugi::xml_node FirstSpreadsheetRow(const pugi::xml_document& document);

// Start-up: reads the table from the selected language's "strings.xml"; no document, or one
// without rows, is the fatal load error "strings.xml" (a game that shows keys is no game).
void LoadStringTableOrFail(ZC_STRING_TABLE& table, const pugi::xml_document* strings);

}  // namespace ZAR
