#pragma once

namespace ZAR {
class ZC_STRING_TABLE;
}

namespace testkit {

// Fills the table from the game's shipped English "strings.xml" as the game reads it; false
// when the file is missing or yields no table.
bool LoadShippedStrings(ZAR::ZC_STRING_TABLE& table);

}  // namespace testkit
