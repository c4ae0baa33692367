/*
 * Checks how ZCLanguage picks a language folder, mounts it in the repository and holds its
 * strings.xml. Select tries the requested name, then the default, then the fallback, and replaces
 * the folder mounted before. Tests write small tables to a temporary folder, select a language and
 * read one text back to see which file was used. Reference counts and the list of mounted
 * repositories show that the document is held once and given back by Unmount.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/resources/ZCLanguage.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/ResourceFolder.h"

namespace {

using namespace testkit;
using namespace ZAR;

// One row in the layout the string table reads: the key in the first cell, the text in the second.
// The text goes in unescaped, so it must hold no XML markup.
std::string StringsXml(const std::string& text) {
    return "<Workbook><Worksheet><Table><Row><Cell><Data>hello_txt</Data></Cell><Cell><Data>" +
           text + "</Data></Cell></Row></Table></Worksheet></Workbook>";
}

std::string Hello(pugi::xml_document* document) {
    if (!document) return "<none>";
    ZC_STRING_TABLE table;
    table.LoadFromDocument(*document);
    return table.Lookup("hello_txt");
}

// The members are destroyed in reverse order, so the language unmounts while the repository it
// points to still exists.
class LanguageTest : public ::testing::Test {
protected:
    ResourceFolder folder_;
    ZC_RESOURCE_REPOSITORY repository_;
    ZCLanguage language_{&repository_};

    void SetUp() override {
        folder_.Write("data/en/strings.xml", StringsXml("Hello"));
        folder_.Write("data/ru/strings.xml", StringsXml("Привет"));
        // A folder that can be mounted but has no strings.xml.
        folder_.Write("data/de/other.xml", "<other/>");
        language_.baseFolder = "data/";
        language_.defaultLanguage = "en";
        // Differs from the default, so the text shows which of the two was used.
        language_.fallbackLanguage = "ru";
    }
    ZS_RESOURCE* Strings() const { return repository_.Find("strings.xml"); }
};

TEST_F(LanguageTest, SelectsTheRequestedOrDefaultLanguage) {
    EXPECT_EQ(Hello(language_.Select("")), "Hello");
    EXPECT_EQ(language_.CurrentLanguage(), "en");
    EXPECT_EQ(Strings()->referenceCount, 1);

    EXPECT_EQ(Hello(language_.Select("ru")), "Привет");
    EXPECT_EQ(language_.CurrentLanguage(), "ru");
    EXPECT_EQ(repository_.FindRepository("data/en"), nullptr) << "the old folder is unmounted";
    // Switching replaces the mounted folder and does not pile up another.
    EXPECT_EQ(repository_.Repositories().size(), 1u);

    // The folder is missing: the default language is mounted in its place.
    EXPECT_EQ(Hello(language_.Select("fr")), "Hello");
    EXPECT_EQ(language_.CurrentLanguage(), "en");
}

TEST_F(LanguageTest, SelectingTheCurrentLanguageAgainKeepsItsDocument) {
    pugi::xml_document* document = language_.Select("ru");
    ASSERT_NE(document, nullptr);
    // The file changes on disk, but selecting the same language again hands back the document
    // already loaded, so the old text stays.
    folder_.Write("data/ru/strings.xml", StringsXml("changed"));
    EXPECT_EQ(language_.Select("ru"), document);
    EXPECT_EQ(Strings()->referenceCount, 1) << "one reference however often it is selected";
    EXPECT_EQ(Hello(document), "Привет");
}

TEST_F(LanguageTest, FallsBackAndFailsWithoutMountingTheBaseFolder) {
    language_.defaultLanguage = "missing";
    // Neither "fr" nor "missing" has a folder, so the third choice, "ru", is mounted.
    EXPECT_EQ(Hello(language_.Select("fr")), "Привет") << "the fallback";
    EXPECT_EQ(language_.CurrentLanguage(), "ru");

    // A folder without strings.xml mounts, but gives no document.
    EXPECT_EQ(language_.Select("de"), nullptr);
    // The mount itself worked, so "de" is current although there is no document and no further
    // language is tried.
    EXPECT_EQ(language_.CurrentLanguage(), "de");

    language_.fallbackLanguage = "";
    language_.defaultLanguage = "";
    EXPECT_EQ(language_.Select(""), nullptr);
    // With no default and no fallback left, an unknown name mounts nothing, and "de" is unmounted
    // as well.
    EXPECT_EQ(language_.Select("xx"), nullptr);
    EXPECT_EQ(language_.CurrentLanguage(), "");
    EXPECT_TRUE(repository_.Repositories().empty()) << "never the base folder itself";
}

TEST_F(LanguageTest, WithNoLanguageFolderAPlainStringsFileIsUsed) {
    folder_.Write("strings.xml", StringsXml("main"));
    // Mounts the root folder directly, outside the language's control, so its strings.xml can be
    // found without a language folder.
    ASSERT_EQ(repository_.MountRepository(""), 1);
    language_.defaultLanguage = "none";
    language_.fallbackLanguage = "none";
    EXPECT_EQ(Hello(language_.Select("")), "main");
    EXPECT_EQ(language_.CurrentLanguage(), "");

    // A language that can be mounted now mounts; the main map still comes first, and the
    // document is held once.
    EXPECT_EQ(Hello(language_.Select("en")), "main");
    EXPECT_EQ(language_.CurrentLanguage(), "en");
    EXPECT_EQ(repository_.Find("strings.xml")->referenceCount, 1);
    language_.Unmount();
    // Unmount gives back the reference but leaves the root folder mounted, so the file is still
    // found, now with no holder.
    EXPECT_EQ(repository_.Find("strings.xml")->referenceCount, 0);
}

TEST_F(LanguageTest, UnmountGivesTheDocumentBackAndFreesIt) {
    ASSERT_NE(language_.Select("en"), nullptr);
    ZS_RESOURCE* strings = Strings();
    ASSERT_TRUE(strings->loaded);
    language_.Unmount();
    EXPECT_EQ(language_.CurrentLanguage(), "");
    EXPECT_EQ(language_.Document(), nullptr);
    EXPECT_TRUE(repository_.Repositories().empty());
    // Asks the repository again instead of reading `strings`, which must not be used once its
    // folder is unmounted.
    EXPECT_EQ(Strings(), nullptr);
    language_.Unmount();  // nothing mounted: nothing happens

    {
        ZCLanguage scoped(&repository_);
        scoped.baseFolder = "data/";
        ASSERT_NE(scoped.Select("ru"), nullptr);
    }
    EXPECT_TRUE(repository_.Repositories().empty()) << "destruction unmounts";
}

}  // namespace

TEST_F(LanguageTest, ALanguageIsOneFolderNameNeverAPath) {
    // From data/ the name "../secret" would lead to this file, so a refusal comes from the name
    // and not from a missing folder.
    folder_.Write("secret/strings.xml", StringsXml("outside"));
    for (const char* name : {"../secret", "..", ".", "en/../../secret", "en\\..", "/etc"}) {
        EXPECT_FALSE(IsLanguageName(name)) << name;
        EXPECT_FALSE(language_.TryMount(name)) << name;
    }
    EXPECT_TRUE(repository_.Repositories().empty());
    // A bad name falls back to the default language.
    EXPECT_EQ(Hello(language_.Select("../secret")), "Hello");
    EXPECT_TRUE(IsLanguageName("ru"));
}
