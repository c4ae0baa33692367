/*
 * Loads a spreadsheet-XML sheet into ZC_STRING_TABLE and checks the entries, the lookups and the
 * failures. The fixture parses kStrings with pugixml and loads it before each parameterised test,
 * once as written and once with prefixed element names, so both spellings must give the same
 * table. A lookup that finds no entry hands its key back, which the tests use to tell an absent
 * row from a row without a text. LoadStringTableOrFail is the strict way in, where a document
 * without rows is fatal.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/EngineScopes.h"

namespace {

using ZAR::ZC_STRING_TABLE;

// A spreadsheet-XML table the way spreadsheet programs save it.
const char* kStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
          xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="strings">
  <Table>
   <Column ss:Width="120"/>
   <Row><Cell><Data ss:Type="String">key</Data></Cell><Cell><Data ss:Type="String">text</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">play_txt</Data></Cell><Cell><Data ss:Type="String">Играть</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">play_txt</Data></Cell><Cell><Data ss:Type="String">second</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">empty_txt</Data></Cell><Cell><Data ss:Type="String"></Data></Cell></Row>
   <Row><Cell/><Cell/></Row>
   <Row><Cell><Data ss:Type="String">only_key</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">cdata_txt</Data></Cell><Cell><Data><![CDATA[a < b & c]]></Data></Cell></Row>
   <Row><Cell ss:Index="2"><Data ss:Type="String">shifted</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">fmt_txt</Data></Cell><Cell><Data ss:Type="String">%d of %s</Data></Cell></Row>
  </Table>
 </Worksheet>
 <Worksheet ss:Name="ignored"><Table><Row><Cell><Data>other_sheet</Data></Cell></Row></Table></Worksheet>
</Workbook>)";

// The same sheet as other spreadsheet programs save it: every element with the prefix "ss:",
// which is bound to the spreadsheet namespace, and no default namespace.
std::string Prefixed(const std::string& sheet) {
    // The optional slash covers closing tags too: "<Row>" becomes "<ss:Row>" and "</Row>" becomes
    // "</ss:Row>". The word boundary keeps longer names that merely start like one of these from
    // matching.
    const std::regex element("<(/?)(Workbook|Worksheet|Table|Column|Row|Cell|Data)\\b");
    const std::string prefixed = std::regex_replace(sheet, element, "<$1ss:$2");
    // Removes the default namespace and keeps "xmlns:ss", because the pattern needs the equals
    // sign right after "xmlns".
    return std::regex_replace(prefixed, std::regex(" xmlns=\"[^\"]*\""), "");
}

// The parameter is true for the prefixed sheet and false for the plain one.
class StringTableTest : public ::testing::TestWithParam<bool> {
protected:
    pugi::xml_document document_;
    ZC_STRING_TABLE table_;
    void SetUp() override {
        const std::string sheet = GetParam() ? Prefixed(kStrings) : std::string(kStrings);
        // Guards the conversion itself: if Prefixed changed nothing, both runs would test the
        // plain sheet unnoticed.
        ASSERT_EQ(sheet.find("<Row") == std::string::npos, GetParam());
        ASSERT_TRUE(document_.load_string(sheet.c_str()));
        ASSERT_TRUE(table_.LoadFromDocument(document_));
    }
};

INSTANTIATE_TEST_SUITE_P(Sheets, StringTableTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Prefixed" : "Plain"; });

TEST_P(StringTableTest, ReadsEveryRowOfTheFirstWorksheet) {
    // The nine rows include the header, the repeated play_txt and the row of empty cells. Rows
    // count from 1, so entries[n] holds row n + 1.
    ASSERT_EQ(table_.EntryCount(), 9u);
    const auto& entries = table_.Entries();
    EXPECT_EQ(entries[0].row, 1);
    EXPECT_EQ(entries[0].key, "key") << "the header row is an ordinary entry";
    EXPECT_EQ(entries[8].row, 9);
    // Data-less cells give empty texts; a missing cell leaves "Value not loaded".
    EXPECT_EQ(entries[4].key, "");
    EXPECT_EQ(entries[4].text, "");
    EXPECT_EQ(entries[5].key, "only_key");
    EXPECT_EQ(entries[5].text, ZC_STRING_TABLE::kNotLoaded);
    // Position attributes are not honoured: the cell is the first one.
    EXPECT_EQ(entries[7].key, "shifted");
    EXPECT_EQ(entries[7].text, ZC_STRING_TABLE::kNotLoaded);
    // Getting the key back proves that the second worksheet was not read. A loaded row with a key
    // but no text cell would give kNotLoaded.
    EXPECT_EQ(table_.Lookup("other_sheet"), "other_sheet");
}

TEST_P(StringTableTest, LooksUpTheFirstExactKeyOrGivesTheKeyBack) {
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"play_txt", "Играть"},         {"empty_txt", ""},
        {"cdata_txt", "a < b & c"},     {"fmt_txt", "%d of %s"},
        {"PLAY_TXT", "PLAY_TXT"},       {"play_tx", "play_tx"},
        {"missing_txt", "missing_txt"}, {"", ""},
    };
    // play_txt occurs twice and the earlier row wins. A different case or a shortened key does not
    // match and comes back unchanged, while empty_txt is found and gives its empty text.
    for (const Case& c : cases) EXPECT_EQ(table_.Lookup(c.key), c.text) << c.key;
    // The key exists here, so the lookup gives the placeholder and not the key.
    EXPECT_EQ(table_.Lookup("only_key"), ZC_STRING_TABLE::kNotLoaded);
    EXPECT_EQ(table_.LookupWide("play_txt"), L"Играть");
    EXPECT_EQ(table_.LookupWideKey(L"play_txt"), L"Играть");
    // A missing key also comes back whole in wide form, with its Cyrillic letters intact, whether
    // it was passed wide or as UTF-8.
    EXPECT_EQ(table_.LookupWideKey(L"нет_txt"), L"нет_txt");
    EXPECT_EQ(table_.LookupWide("нет_txt"), L"нет_txt");
}

TEST_P(StringTableTest, ClearsAndAppendsAndHonoursTheColumns) {
    table_.Clear();
    EXPECT_EQ(table_.EntryCount(), 0u);
    EXPECT_EQ(table_.Lookup("play_txt"), "play_txt");

    // Columns count from 1, so these values swap the roles of the two cells. They have to be set
    // before the load, which picks the cells by them.
    table_.keyColumn = 2;
    table_.textColumn = 1;
    table_.LoadFromXml(ZAR::FirstSpreadsheetRow(document_));
    EXPECT_EQ(table_.Lookup("Играть"), "play_txt");
    table_.LoadFromXml(ZAR::FirstSpreadsheetRow(document_));
    // Nine rows loaded twice, with no check for keys already present.
    EXPECT_EQ(table_.EntryCount(), 18u) << "a second load appends";
}

TEST(StringTable, DocumentsWithoutRowsLoadNothing) {
    // Each document breaks the path at another level. The last one does have a row, but under a
    // root that is not a Workbook.
    for (const char* text : {"<Workbook/>", "<Workbook><Worksheet/></Workbook>",
                             "<Workbook><Worksheet><Table/></Worksheet></Workbook>",
                             "<Other><Worksheet><Table><Row/></Table></Worksheet></Other>"}) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text));
        ZC_STRING_TABLE table;
        EXPECT_FALSE(table.LoadFromDocument(document)) << text;
        EXPECT_EQ(table.EntryCount(), 0u);
    }
    ZC_STRING_TABLE table;
    // An empty node is what a search without a result yields in pugixml, and it must load nothing.
    table.LoadFromXml(pugi::xml_node());
    EXPECT_EQ(table.EntryCount(), 0u);
}

TEST(StringTable, AStringsFileWithoutATableIsAFatalLoadError) {
    // While this object lives, a fatal load error arrives as a FatalLoad exception that the test
    // can catch.
    testkit::FatalLoadErrorsThrow fatal;
    ZC_STRING_TABLE table;
    EXPECT_THROW(
        {
            try {
                LoadStringTableOrFail(table, nullptr);
            } catch (const testkit::FatalLoad& error) {
                EXPECT_STREQ(error.what(), "strings.xml");
                // Thrown on so that EXPECT_THROW sees it too; the inner catch is there to check
                // the text.
                throw;
            }
        },
        testkit::FatalLoad);
    for (const char* text : {"<Workbook/>", "<Workbook><Worksheet><Table/></Worksheet></Workbook>",
                             "<Sheet><Row/></Sheet>"}) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text));
        EXPECT_THROW(LoadStringTableOrFail(table, &document), testkit::FatalLoad) << text;
    }
    pugi::xml_document sheet;
    ASSERT_TRUE(sheet.load_string(
        "<ss:Workbook xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'><ss:Worksheet>"
        "<ss:Table><ss:Row><ss:Cell><ss:Data>k</ss:Data></ss:Cell><ss:Cell><ss:Data>v</ss:Data>"
        "</ss:Cell></ss:Row></ss:Table></ss:Worksheet></ss:Workbook>"));
    // A prefixed sheet with one row passes without a throw, in the same table that the failed
    // loads used.
    LoadStringTableOrFail(table, &sheet);
    EXPECT_EQ(table.Lookup("k"), "v");
}

}  // namespace
