/*
 * Feeds pack text to ParsePackSource and checks both outcomes: a good text must fill the settings
 * and pictures in source order, and a bad one must return false with the exact message.
 */
#include <gtest/gtest.h>

#include "tools/levels/PackSource.h"

namespace levels {
namespace {

TEST(PackSourceTest, ReadsSettingsAndPicturesInOrder) {
    const char* text =
        "; first pack\n"
        "@title Farm animals\n"
        "@price 100\n"
        "\n"
        "Duck\n"
        ".#.\n"
        "###\n"
        "  Big house  \n"
        "##\n"
        "#.\r\n"
        "..\n";
    PackSource pack;
    std::string error;
    ASSERT_TRUE(ParsePackSource(text, pack, error)) << error;
    EXPECT_EQ(pack.settings.at("title"), "Farm animals");
    EXPECT_EQ(pack.settings.at("price"), "100");
    ASSERT_EQ(pack.pictures.size(), 2u);
    EXPECT_EQ(pack.pictures[0].name, "Duck");
    EXPECT_EQ(pack.pictures[0].columns, 3);
    EXPECT_EQ(pack.pictures[0].rows, 2);
    EXPECT_EQ(pack.pictures[0].cells, (std::vector<bool>{false, true, false, true, true, true}));
    EXPECT_EQ(pack.pictures[1].name, "Big house");
    EXPECT_EQ(pack.pictures[1].rows, 3);
    // The rows hold 2, 1 and 0 filled cells. The middle one ends in \r\n, and a kept \r would make
    // it 3 wide against a first row of 2.
    EXPECT_EQ(pack.pictures[1].FilledCount(), 3);
}

TEST(PackSourceTest, NamesTheLineOfAMalformedSource) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"Cat\n##.\n#.\n", "line 3: row of 2 cells in a picture 3 wide"},
        {"##\n", "line 1: row before the first picture name"},
        {"Cat\nDog\n##\n", "line 2: picture \"Cat\" has no rows"},
        {"Cat\n#\n@price 3\n", "line 3: pack setting after the first picture"},
        {"Cat\n", "line 1: picture \"Cat\" has no rows"},
        {"; nothing\n", "no pictures"},
    };
    for (const Case& c : cases) {
        PackSource pack;
        std::string error;
        EXPECT_FALSE(ParsePackSource(c.text, pack, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace levels
