/*
 * Turns the rows of a spreadsheet XML document into key and text entries and answers lookups from
 * them. Loading walks from the first row, appends an entry for each one and records in a hash map
 * the index of the first entry with each key. The narrow and wide lookups share that map and fall
 * back to the key, so a missing text shows up as its own key.
 */
#include "engine/resources/ZC_STRING_TABLE.h"

#include <string_view>

#include "engine/core/FatalLoadError.h"
#include "engine/text/Utf8.h"

namespace ZAR {

namespace {

// The first text or CDATA inside the cell's first child element; empty without one.
std::string CellValue(pugi::xml_node cell) {
    // The predicate skips comments and whitespace text, so the value comes from the cell's first
    // element.
    pugi::xml_node data =
        cell.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
    return data ? data.child_value() : "";
}

// Spreadsheet programs write the elements with a prefix ("ss:Row") bound to the same
// namespace as the default one, so names are compared without it.
bool HasLocalName(pugi::xml_node node, std::string_view name) {
    std::string_view full = node.name();
    // "ss:Row" has its last colon at index 2, so three characters go and "Row" is compared; a name
    // without a colon is compared whole.
    const size_t colon = full.rfind(':');
    if (colon != std::string_view::npos) full.remove_prefix(colon + 1);
    return node.type() == pugi::node_element && full == name;
}

pugi::xml_node ChildByLocalName(pugi::xml_node node, std::string_view name) {
    return node.find_child([name](pugi::xml_node child) { return HasLocalName(child, name); });
}

pugi::xml_node NextElement(pugi::xml_node node) {
    for (node = node.next_sibling(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) return node;
    }
    return node;
}

}  // namespace

pugi::xml_node FirstSpreadsheetRow(const pugi::xml_document& document) {
    pugi::xml_node node = ChildByLocalName(document, "Workbook");
    // Searching an empty node gives an empty node, so a missing level needs no check of its own
    // and the result is simply empty.
    for (const char* name : {"Worksheet", "Table", "Row"}) node = ChildByLocalName(node, name);
    return node;
}

void ZC_STRING_TABLE::LoadFromXml(pugi::xml_node firstRow) {
    int32_t rowNumber = 1;
    for (pugi::xml_node row = firstRow; row; row = NextElement(row), ++rowNumber) {
        // A row with too few cells keeps the placeholder in the fields it does not reach, whereas
        // a cell that is present but blank stores an empty string.
        StringEntry entry{rowNumber, kNotLoaded, kNotLoaded};
        int column = 1;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            if (cell.type() != pugi::node_element) continue;
            if (column == keyColumn) entry.key = CellValue(cell);
            if (column == textColumn) entry.text = CellValue(cell);
            ++column;
        }
        // This runs before push_back, so the size is the index the new entry will get. emplace
        // leaves an existing key alone, which is how the first of several duplicates wins.
        firstByKey_.emplace(entry.key, entries_.size());
        entries_.push_back(std::move(entry));
    }
    entryCount_ = entries_.size();
}

bool ZC_STRING_TABLE::LoadFromDocument(const pugi::xml_document& document) {
    const pugi::xml_node firstRow = FirstSpreadsheetRow(document);
    if (!firstRow) return false;
    LoadFromXml(firstRow);
    return true;
}

void LoadStringTableOrFail(ZC_STRING_TABLE& table, const pugi::xml_document* strings) {
    if (!strings || !table.LoadFromDocument(*strings)) FatalLoadError("strings.xml");
}

// The pointer leads into entries_, so it holds only until the next load or Clear.
const StringEntry* ZC_STRING_TABLE::FindEntry(const std::string& key) const {
    const auto it = firstByKey_.find(key);
    return it == firstByKey_.end() ? nullptr : &entries_[it->second];
}

std::string ZC_STRING_TABLE::Lookup(const std::string& key) const {
    const StringEntry* entry = FindEntry(key);
    return entry ? entry->text : key;
}

std::wstring ZC_STRING_TABLE::LookupWide(const std::string& key) const {
    return Utf8ToWide(Lookup(key));
}

std::wstring ZC_STRING_TABLE::LookupWideKey(const std::wstring& key) const {
    const StringEntry* entry = FindEntry(WideToUtf8(key));
    // A missing key is returned as the caller passed it, without a trip through UTF-8 and back.
    return entry ? Utf8ToWide(entry->text) : key;
}

void ZC_STRING_TABLE::Clear() {
    entries_.clear();
    firstByKey_.clear();
    entryCount_ = 0;
}

}  // namespace ZAR
