/*
 * Checks the directory helpers on real temporary folders: listing files or folders by extension,
 * the order of the names, wildcard matching and the creation of nested folders. ListDirectory
 * appends to the caller's vector and ListFiles returns a new one; the expected lists depend on the
 * order that ListingLess defines.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/DirectoryListing.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace ZAR;
using Names = std::vector<std::string>;

// Creates an empty file along with its parent folders. The assertion returns from this helper
// alone, so the calling test runs on after a failure.
void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST(DirectoryListing, ListsFilesOrFoldersInFoldedOrder) {
    testkit::TempDir temp("listing");
    // "A.xml" and "a.xml" are two files only where the file system tells case apart.
    for (const char* name : {"b.xml", "A.xml", "a.xml", "_x.png", "Z.txt", "readme", ".hidden"}) {
        Touch(temp.path() / name);
    }
    fs::create_directories(temp.path() / "pack2");
    fs::create_directories(temp.path() / "Pack1");
    fs::create_directories(temp.path() / "tutorial.d");

    EXPECT_EQ(ListFiles(temp.path().string()),
              (Names{".hidden", "A.xml", "a.xml", "b.xml", "readme", "Z.txt", "_x.png"}));

    // Starts with an entry to show that results are added behind what is there, and that the old
    // entry is not sorted in.
    Names folders{"kept"};
    ListDirectory(temp.path().string(), kListFolders, "*", folders);
    EXPECT_EQ(folders, (Names{"kept", "Pack1", "pack2", "tutorial.d"}));

    // The extension is given without its dot.
    Names xml;
    ListDirectory(temp.path().string(), kListFiles, "xml", xml);
    EXPECT_EQ(xml, (Names{"A.xml", "a.xml", "b.xml"}));
    Names d;
    ListDirectory(temp.path().string(), kListFolders, "d", d);
    EXPECT_EQ(d, (Names{"tutorial.d"}));

    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(ListFiles((temp.path() / "missing").string()).empty());
}

TEST(DirectoryListing, OrderFoldsAsciiAndBreaksTiesByBytes) {
    Names names{"b", "B", "a10", "a2", "A2", "[x", "_", "z", "ab", "a", "Y", "Z1"};
    // Digits compare one by one, so "a10" comes before "A2". "A2" and "a2" fold to the same text,
    // and the smaller byte 'A' goes first.
    std::sort(names.begin(), names.end(), ListingLess);
    // '[' (0x5B) and '_' (0x5F) sort after the folded letters, the last of which is "z".
    EXPECT_EQ(names,
              (Names{"a", "a10", "A2", "a2", "ab", "B", "b", "Y", "z", "Z1", "[x", "_"}));
}

// The pattern has to cover the whole name, and case counts. A star may span dots or nothing, while
// a question mark needs one character.
TEST(DirectoryListing, WildcardsMatchLikeFilePatterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {{"level1.xml", "*.xml", true},
                 {"level1.xml.bak", "*.xml", false},
                 {"x.XML", "*.xml", false},
                 {"a.b.xml", "*.xml", true},
                 {"ab", "a?", true},
                 {"a", "a?", false},
                 {"", "*", true},
                 {"abc", "*b*", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST(DirectoryListing, MakeDirectoriesCreatesEveryMissingFolder) {
    testkit::TempDir temp("mkdirs");
    const std::string base = temp.path().string();
    EXPECT_TRUE(MakeDirectories(base + "/one/two/three/"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "one/two/three"));
    // Backslashes separate folders too.
    EXPECT_TRUE(MakeDirectories(base + "\\four\\five"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "four/five"));
    EXPECT_TRUE(MakeDirectories(base + "/one"));  // exists already
    Touch(temp.path() / "file");
    EXPECT_FALSE(MakeDirectories(base + "/file/sub")) << "a file is in the way";
}

}  // namespace
