/*
 * Builds small inputs for the string table and the font loader: one as an XML tree in memory, the
 * other as files in a test folder.
 */
#include "tests/game/gameplay/LevelFixtures.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/ResourceFolder.h"

namespace gameplay_testing {

void LoadStrings(ZAR::ZC_STRING_TABLE& table, const StringRows& rows) {
    pugi::xml_document document;
    pugi::xml_node rowsParent =
        document.append_child("Workbook").append_child("Worksheet").append_child("Table");
    for (const auto& [key, text] : rows) {
        pugi::xml_node row = rowsParent.append_child("Row");
        // The order of the cells matters: the key goes in the first and its text in the second.
        row.append_child("Cell").append_child("Data").text() = key.c_str();
        row.append_child("Cell").append_child("Data").text() = text.c_str();
    }
    table.Clear();
    // A failed assertion leaves only this helper, so the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(table.LoadFromDocument(document));
}

void WriteTestFont(const testkit::ResourceFolder& folder, const std::string& name) {
    std::ostringstream xml;
    xml << "<font><common lineHeight='16' base='12' scaleW='128' scaleH='128'/><chars>";
    // Glyphs sit 16 to a row at their own code: 'A' (65) is at x = 8, y = 48. The last row ends at
    // 96, inside the 128 pixel texture.
    for (int c = 32; c < 127; ++c)
        xml << "<char id='" << c << "' x='" << (c % 16) * 8 << "' y='" << (c / 16) * 12
            << "' width='8' height='12' xoffset='0' yoffset='2' xadvance='9'/>";
    xml << "</chars></font>";
    folder.Write(name + ".xml", xml.str());
    folder.WritePng(name + ".png", 128, 128);
    folder.Write("fonts.xml", "<fonts><font name='" + name + "' texture='" + name + ".png' xml='" +
                                  name + ".xml'/></fonts>");
}

}  // namespace gameplay_testing
