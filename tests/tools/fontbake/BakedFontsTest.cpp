// Checks the fonts that the game ships: the fonts list and every descriptor and page it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "tests/tools/fontbake/TestDirs.h"
#include "tools/fontbake/BitmapFont.h"
#include "tools/fontbake/CharacterSet.h"
#include "tools/fontbake/FontsList.h"
#include "tools/fontbake/RgbaImage.h"
#include "tools/fontbake/TextPreview.h"

namespace fs = std::filesystem;
using namespace fontbake;

namespace {

// Serves both as the path below Resources and as the folder name expected in each list entry.
const char* kFolder = "data/share/font";

// Points into the repository, so these tests judge the stored files and not a fresh bake.
fs::path FontDir() {
    return fontbake_test::RepoRoot() / "Resources" / kFolder;
}

// A power of two has a single bit set, which v - 1 clears: 64 & 63 is 0, but 48 & 47 is 32. Zero
// would pass the bit test as well, hence v > 0.
bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Keeps a list entry with its own descriptor and page, because a glyph's cell only makes sense on
// the page of the same font.
struct LoadedFont {
    FontsListEntry entry;
    BitmapFont font;
    RgbaImage page;
};

// Reads the fonts list anew before each test. A fatal failure in SetUp keeps the test body from
// running, so the tests can rely on a list that was read.
class BakedFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ReadFontsList((FontDir() / "fonts.xml").string(), entries_, error)) << error;
    }

    // Every font of the list with its descriptor and page read; fails the test on a read error.
    std::vector<std::unique_ptr<LoadedFont>> LoadAll() {
        // Pointers keep each font at one address while the vector grows and when it is returned.
        std::vector<std::unique_ptr<LoadedFont>> fonts;
        for (const FontsListEntry& entry : entries_) {
            auto loaded = std::make_unique<LoadedFont>();
            loaded->entry = entry;
            std::string error;
            // The fatal ASSERT macros need a function that returns void, so a read error is
            // recorded here and the font still joins the result.
            EXPECT_TRUE(
                loaded->font.ReadXml((FontDir() / EntryFileName(entry.xml)).string(), error))
                << error;
            EXPECT_TRUE(
                loaded->page.LoadPng((FontDir() / EntryFileName(entry.texture)).string(), error))
                << error;
            fonts.push_back(std::move(loaded));
        }
        return fonts;
    }

    std::vector<FontsListEntry> entries_;
};

}  // namespace

TEST_F(BakedFontsTest, FontsListNamesEachFontOnceWithQualifiedFilesThatExist) {
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(entries_.empty());
    std::set<std::string> names;
    for (const FontsListEntry& entry : entries_) {
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(entry.name.empty());
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice";
        for (const std::string& resource : {entry.texture, entry.xml}) {
            EXPECT_EQ(EntryFolder(resource), kFolder) << resource;
            EXPECT_TRUE(fs::is_regular_file(FontDir() / EntryFileName(resource))) << resource;
        }
    }
    // The names that descriptions and code refer to.
    for (const char* name : {"title", "button", "body", "small", "clue", "gui"}) {
        // Renaming or dropping one of these fonts in the list fails here, even when its files are
        // in order.
        EXPECT_TRUE(names.count(name)) << name;
    }
}

TEST_F(BakedFontsTest, DescriptorsAreSoundAndMatchTheirPages) {
    for (const auto& loaded : LoadAll()) {
        SCOPED_TRACE(loaded->entry.name);
        const BitmapFont& font = loaded->font;
        // Check returns a list of problems, and each becomes a failure of its own under the font's
        // name.
        for (const std::string& problem : font.Check()) ADD_FAILURE() << problem;
        EXPECT_EQ(font.pageFile, EntryFileName(loaded->entry.texture));
        // Cells are given in pixels of a scaleW by scaleH page, so on a page of another size they
        // would cover the wrong pixels.
        EXPECT_EQ(loaded->page.width, font.scaleW);
        EXPECT_EQ(loaded->page.height, font.scaleH);
        EXPECT_TRUE(IsPowerOfTwo(font.scaleW) && IsPowerOfTwo(font.scaleH));
        EXPECT_LE(font.scaleW, 2048);
        EXPECT_GE(font.padding, 1);
        // White texels everywhere: the engine tints glyphs by the vertex colour.
        const std::vector<uint8_t>& px = loaded->page.pixels;
        // Each pixel is four bytes. Alpha is left out because it carries the glyph's shape, and
        // the loop stops at the first coloured pixel to report a page once.
        for (size_t i = 0; i < px.size(); i += 4) {
            if (px[i] != 255 || px[i + 1] != 255 || px[i + 2] != 255) {
                ADD_FAILURE() << "a texel is not white";
                break;
            }
        }
    }
}

TEST_F(BakedFontsTest, EveryFontCoversTheGameCharacters) {
    std::vector<char32_t> game = GameCharacterSet();
    for (const auto& loaded : LoadAll()) {
        SCOPED_TRACE(loaded->entry.name);
        const BitmapFont& font = loaded->font;
        std::vector<char32_t> missing;
        for (char32_t c : game) {
            const BitmapGlyph* g = font.Find(static_cast<uint32_t>(c));
            if (!g) {
                // Missing characters are gathered and reported together after the loop, as there
                // is no glyph here to examine further.
                missing.push_back(c);
                continue;
            }
            // Blanks need an advance too, or the next letter would land on the same spot.
            EXPECT_GT(g->xadvance, 0) << "U+" << std::hex << static_cast<uint32_t>(c);
            // Only blanks have empty cells; every other glyph shows ink on the page.
            bool blank = c == U' ' || c == 0xA0;
            // The check works both ways: a blank must have an empty cell, and a visible character
            // must not. 0xA0 is the no-break space.
            EXPECT_EQ(g->width == 0, blank) << "U+" << std::hex << static_cast<uint32_t>(c);
            int ink = 0;
            for (int y = g->y; y < g->y + g->height; ++y) {
                // The comparison adds 1 for each pixel with any alpha. A blank's empty cell is
                // never entered, so its count stays 0.
                for (int x = g->x; x < g->x + g->width; ++x) ink += loaded->page.At(x, y)[3] > 0;
            }
            EXPECT_EQ(ink > 0, !blank) << "U+" << std::hex << static_cast<uint32_t>(c);
        }
        EXPECT_TRUE(missing.empty())
            << missing.size() << " characters missing, first U+" << std::hex
            << static_cast<uint32_t>(missing.empty() ? 0 : missing[0]);
    }
}

TEST_F(BakedFontsTest, InputFontLineFitsTheInputBox) {
    // The text-input line centres its caret on a 20-pixel box.
    for (const auto& loaded : LoadAll()) {
        // The first test requires a font of this name, so the loop has one to measure.
        if (loaded->entry.name != "gui") continue;
        EXPECT_GE(loaded->font.lineHeight, 18);
        EXPECT_LE(loaded->font.lineHeight, 20);
        const BitmapGlyph* bar = loaded->font.Find('|');
        ASSERT_NE(bar, nullptr);
        // The height is that of the whole cell, clear padding rows included, and not of the ink
        // alone.
        EXPECT_LE(bar->height, 22);
    }
}

// Draws a sample line with every font, so a person can look at the result.
TEST_F(BakedFontsTest, SampleLinesRenderToAPicture) {
    // The lines below hold pointers to these fonts and pages, so fonts must live until the picture
    // is drawn.
    auto fonts = LoadAll();
    std::vector<PreviewLine> lines;
    for (const auto& loaded : fonts) {
        lines.push_back(
            {&loaded->font, &loaded->page,
             DecodeUtf8(loaded->entry.name + ": Nonogram 0123456789 | ? «Ёжик» Çé Łódź —"),
             0xFFFFFF});
    }
    RgbaImage image = RenderPreview(lines, 0x444444, 8);
    std::string error;
    ASSERT_TRUE(
        image.SavePng((testkit::TestOutputDir() / "fontbake_baked_fonts.png").string(), error))
        << error;
    int lit = 0;
    // Looks at the red byte alone. The 0x44 grey lies below the limit and white text above it, so
    // a picture without text would count 0.
    for (size_t i = 0; i < image.pixels.size(); i += 4) lit += image.pixels[i] > 0x80;
    EXPECT_GT(lit, 2000);
}
