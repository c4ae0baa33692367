// The game's English string table as the game reads it, and as a spreadsheet program must be
// able to open it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "engine/resources/ZCLanguage.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/TestRepository.h"

using namespace ZAR;

// Reads the shipped file twice over: through ZCLanguage and ZC_STRING_TABLE as keys and texts,
// then as raw XML for the sheet's layout.
TEST(ShippedStrings, OneTextPerKeyInRowsOfTwoCells) {
    testkit::TestRepository resources;
    resources.CopyShipped("data/en/strings.xml");
    ZCLanguage language(&resources.Repository());
    language.baseFolder = "data/";
    language.defaultLanguage = language.fallbackLanguage = "en";
    // An empty request selects the default language, "en".
    pugi::xml_document* document = language.Select("");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(language.CurrentLanguage(), "en");

    ZC_STRING_TABLE table;
    ASSERT_TRUE(table.LoadFromDocument(*document));
    ASSERT_GT(table.Entries().size(), 1u);
    // The header is kept as an ordinary entry, so the entry count can equal the row count below.
    EXPECT_EQ(table.Entries()[0].key, "key") << "the header row";
    std::set<std::string> keys;
    for (const StringEntry& entry : table.Entries()) {
        // insert reports false in `second` when the key is already in the set.
        EXPECT_TRUE(keys.insert(entry.key).second) << "twice: " << entry.key;
        EXPECT_FALSE(entry.key.empty()) << "row " << entry.row;
        EXPECT_FALSE(entry.text.empty()) << entry.key;
        // A text equal to this marker could not be told from a table that was not loaded.
        EXPECT_NE(entry.text, ZC_STRING_TABLE::kNotLoaded) << entry.key;
    }

    const pugi::xml_node sheetTable = document->child("Workbook").child("Worksheet").child("Table");
    size_t rows = 0;
    for (pugi::xml_node row : sheetTable.children("Row")) {
        ++rows;
        EXPECT_EQ(std::distance(row.children("Cell").begin(), row.children("Cell").end()), 2)
            << row.first_child().first_child().text().get();
    }
    // Catches a row that the table passed over: it would be counted here but have no entry.
    EXPECT_EQ(rows, table.Entries().size()) << "nothing but rows after the first row";
    EXPECT_EQ(sheetTable.attribute("ss:ExpandedRowCount").as_uint(), rows)
        << "a spreadsheet program checks the declared row count";
}
