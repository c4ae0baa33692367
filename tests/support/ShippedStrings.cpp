/*
 * Parses the shipped English strings from the source tree and loads them into a string table.
 */
#include "tests/support/ShippedStrings.h"

#include <pugixml.hpp>
#include <string>

#include "engine/resources/ZC_STRING_TABLE.h"

namespace testkit {

bool LoadShippedStrings(ZAR::ZC_STRING_TABLE& table) {
    pugi::xml_document document;
    const std::string path = std::string(SOURCE_DIR) + "/Resources/data/en/strings.xml";
    if (!document.load_file(path.c_str())) return false;
    // Comes after the parse, so an unreadable file leaves the table's contents alone.
    table.Clear();
    return table.LoadFromDocument(document);
}

}  // namespace testkit
