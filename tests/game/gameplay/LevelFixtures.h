#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZAR {
class ZC_STRING_TABLE;
}
namespace testkit {
class ResourceFolder;
}

namespace gameplay_testing {

using StringRows = std::vector<std::pair<std::string, std::string>>;

// Fills the table with the rows (key, text), as "strings.xml" would.
void LoadStrings(ZAR::ZC_STRING_TABLE& table, const StringRows& rows);

// A fonts list "fonts.xml" with one font of that name ("<name>.xml", "<name>.png"): printable
// ASCII, each glyph 8 by 12 pixels with an advance of 9.
void WriteTestFont(const testkit::ResourceFolder& folder, const std::string& name);

}  // namespace gameplay_testing
