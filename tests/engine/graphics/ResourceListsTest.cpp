/*
 * Checks the lists read from XML through the resource repository: fonts, text styles, the game
 * cursor and leaderboards. The fixture writes small files into a test repository, mounts their
 * folders and turns fatal load errors into exceptions. Tests then load a list, look entries up by
 * name and watch reference counts to see which documents and textures are still held. The last
 * tests do the same with the fonts and cursor shipped with the game. Resource names consist of the
 * folder, a space and the file name, so "fonts a.png" is the file fonts/a.png.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/graphics/ZC_LEADERBOARD_LIST.h"
#include "engine/graphics/ZS_GAME_CURSOR.h"
#include "engine/graphics/ZS_TEXT_STYLE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

using namespace ZAR;

namespace {

const char* kFontA = R"(<font><info face="A face"/>
  <common lineHeight="16" base="13" scaleW="32" scaleH="32"/>
  <chars><char id="65" x="0" y="0" width="8" height="8" xadvance="9"/></chars></font>)";
// Its face differs from the first descriptor's, which reveals the entry that was used when two
// share a name.
const char* kFontB = R"(<font><info face="B face"/>
  <common lineHeight="20" base="13" scaleW="32" scaleH="32"/>
  <chars><char id="66" x="0" y="0" width="8" height="8" xadvance="9"/></chars></font>)";

// Returns the text carried by the fatal error, which is the name of the resource that failed. The
// fixed text for a normal return makes a comparison fail readably when no error was raised.
std::string FatalCaption(const std::function<void()>& load) {
    try {
        load();
    } catch (const testkit::FatalLoad& error) {
        return error.what();
    }
    return "(no fatal error)";
}

// Base of most tests here. googletest builds a new fixture for each test, so no font, texture or
// reference count carries over from one to the next.
class ResourceListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources.Write("fonts/a.xml", kFontA);
        resources.Write("fonts/b.xml", kFontB);
        resources.WritePng("fonts/a.png", 32, 32, 0xffffffff);
        // Four entries for four cases: a good font, a second use of its name, a texture that does
        // not exist, and an entry without a descriptor.
        resources.Write("fonts/list.xml", R"(<fonts>
            <font name="a" texture="fonts a.png" xml="fonts a.xml"/>
            <font name="a" texture="fonts a.png" xml="fonts b.xml"/>
            <font name="b" texture="fonts missing.png" xml="fonts b.xml"/>
            <font name="c" texture="fonts a.png"/>
          </fonts>)");
        // The texture exists but the descriptor does not, so the load fails at a point where other
        // resources may already be held.
        resources.Write("fonts/broken.xml", R"(<fonts>
            <font name="x" texture="fonts a.png" xml="fonts nothing.xml"/></fonts>)");
        resources.Write("fonts/other.xml", "<list/>");
        resources.Write("main/cursor.xml", "<cursor><file>main arrow.png</file></cursor>");
        resources.Write("main/cursor2.xml", "<cursor><file>main hand.png</file></cursor>");
        resources.WritePng("main/arrow.png", 24, 32, 0xffff0000);
        resources.WritePng("main/hand.png", 20, 20, 0xff00ff00);
        // Contains a repeated name and an entry without an id, next to two ordinary ones.
        resources.Write("main/boards.xml", R"(<leaderboards>
            <board name="stars" leaderboard_id="com.example.stars"/>
            <board name="stars" leaderboard_id="second"/>
            <board name="coins"/>
            <board name="time" leaderboard_id="com.example.time"/></leaderboards>)");
        ASSERT_EQ(resources.Mount("fonts"), 1);
        ASSERT_EQ(resources.Mount("main"), 1);
    }

    // Members are destroyed in reverse order, so the device is there for the whole life of the
    // repository and its textures.
    testkit::RecordingDevice recording;
    testkit::TestRepository resources;
    testkit::FatalLoadErrorsThrow fatal;
};

}  // namespace

TEST_F(ResourceListsTest, FontsListLoadsEachNamedFontOnce) {
    ZC_FONT_LIBRARY library;
    // The result counts the fonts added, "a" and "b"; the repeated and the incomplete entry do not
    // count.
    EXPECT_EQ(library.Load("fonts list.xml"), 2);
    ASSERT_EQ(library.Fonts().size(), 2u);
    ZC_FONT* a = library.Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->face, "A face");  // the first entry of a name wins
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_EQ(a->Capacity(), 600);
    EXPECT_EQ(a->Texture()->width, 32);
    // A missing texture: the font is there, drawn with the default texture.
    ZC_FONT* b = library.Find("b");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_EQ(b->Texture(), DefaultTexture());
    EXPECT_EQ(library.Find("c"), nullptr);  // lacks "xml"

    // The font keeps its texture; the documents were given back.
    EXPECT_EQ(resources.References("fonts a.png"), 1);
    // Descriptors and the list are needed just while loading, so their counts are back at 0. The
    // picture has one reference although three entries name it.
    EXPECT_EQ(resources.References("fonts a.xml"), 0);
    EXPECT_EQ(resources.References("fonts list.xml"), 0);

    library.ReleaseTextures();
    EXPECT_EQ(resources.References("fonts a.png"), 0);
    // Dropping the last reference unloads the texture, so fonts must be moved to the default
    // texture as part of the release.
    EXPECT_FALSE(resources.Find("fonts a.png")->loaded);  // purged
    for (const auto& [name, font] : library.Fonts())
        EXPECT_EQ(font->Texture(), DefaultTexture()) << name << " would draw a purged texture";
    library.ReleaseTextures();  // nothing is dropped twice
    EXPECT_EQ(resources.References("fonts a.png"), 0);

    // Given its texture again, a font draws with it.
    ZS_TEXTURE* again = AcquireSceneTexture("fonts a.png");
    // The reference taken by AcquireSceneTexture belongs to the test, not to the font, and is
    // given back below by hand.
    a->SetTexture(again);
    EXPECT_EQ(a->Texture(), again);
    EXPECT_EQ(again->width, 32);
    ReleaseSceneTexture(again);

    // A missing list and one with another root element both give 0 without a fatal error, which
    // would throw here and fail the test.
    EXPECT_EQ(library.Load("fonts missing.xml"), 0);
    EXPECT_EQ(library.Load("fonts other.xml"), 0);
    EXPECT_EQ(library.Load("fonts list.xml"), 0);  // every name is taken already
}

TEST_F(ResourceListsTest, MissingFontDescriptorIsAFatalLoadError) {
    ZC_FONT_LIBRARY library;
    EXPECT_EQ(FatalCaption([&] { library.Load("fonts broken.xml"); }), "fonts nothing.xml");
    // The exception leaves through Load, and the list document and the texture must still be given
    // back on that way out.
    EXPECT_EQ(resources.References("fonts broken.xml"), 0);
    EXPECT_EQ(resources.References("fonts a.png"), 0);
}

TEST_F(ResourceListsTest, TextStylesPointIntoTheFontsList) {
    ZC_FONT_LIBRARY library;
    library.Load("fonts list.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<d>
        <s1 fntName="a" fntColor="80ff0010" fntHotSpot="HS_UL"/>
        <s2 fntName="b"/>
        <s3 fntName="a" fntHotSpot="HS_SOMEWHERE"/>
        <s4 fntName="nothing" fntColor="0xff00ff00"/>
        <s5 fntColor="ff000000"/></d>)"));
    const pugi::xml_node d = doc.document_element();
    // One style is loaded again and again, so the order matters: the checks for kept values depend
    // on what the previous element set.
    ZS_TEXT_STYLE style;
    ASSERT_TRUE(style.Load(d.child("s1"), &library));
    EXPECT_EQ(style.font, library.Find("a"));
    // The colour is hexadecimal with alpha first; s4 shows that a leading 0x is accepted too.
    EXPECT_EQ(style.color, 0x80ff0010u);
    EXPECT_EQ(style.alignment, 0);
    ASSERT_TRUE(style.Load(d.child("s2"), &library));  // colour and alignment kept
    EXPECT_EQ(style.fontName, "b");
    EXPECT_EQ(style.color, 0x80ff0010u);
    EXPECT_EQ(style.alignment, 0);
    ASSERT_TRUE(style.Load(d.child("s3"), &library));
    // An unknown hot spot name gives 4 rather than keeping the 0 from before; a missing attribute
    // does keep it.
    EXPECT_EQ(style.alignment, 4);
    // An unknown font fails the load, but the name and colour are still taken over, and the old
    // font pointer is cleared instead of left behind.
    EXPECT_FALSE(style.Load(d.child("s4"), &library));
    EXPECT_EQ(style.font, nullptr);
    EXPECT_EQ(style.fontName, "nothing");
    EXPECT_EQ(style.color, 0xff00ff00u);
    EXPECT_FALSE(style.Load(d.child("s5"), &library));
    // Without a font name the load fails and the earlier name stays.
    EXPECT_EQ(style.fontName, "nothing");
    EXPECT_FALSE(style.Load(d.child("s1"), nullptr));
    EXPECT_FALSE(style.Load(pugi::xml_node(), &library));
}

TEST_F(ResourceListsTest, CursorSpriteIsReadAndReused) {
    ZS_GAME_CURSOR cursor;
    // A missing description is an ordinary failure here, not a fatal one, and creates no sprite.
    EXPECT_FALSE(cursor.Load("main nothing.xml"));
    EXPECT_EQ(cursor.sprite, nullptr);
    ASSERT_TRUE(cursor.Load("main cursor.xml"));
    ASSERT_NE(cursor.sprite, nullptr);
    // The raw pointer is kept to prove below that a second load reuses this object.
    G_SPRITE* sprite = cursor.sprite.get();
    EXPECT_EQ(sprite->TextureName(), "main arrow.png");
    EXPECT_FALSE(sprite->HasRealTexture());  // acquired by the game afterwards
    EXPECT_EQ(resources.References("main cursor.xml"), 0);
    // The texture has to be there before drawing, as its size of 24 by 32 gives the quad its
    // corners: the lower edge is 200 + 32 = 232.
    sprite->AcquireTexture();
    EXPECT_EQ(sprite->HotSpot(), 0);
    EXPECT_EQ(sprite->transform->pivotX, 0.0f);
    EXPECT_EQ(sprite->transform->pivotY, 0.0f);

    // The pointer is the texture's upper left corner; nothing is drawn without the flag.
    EXPECT_TRUE(recording.Record([&] { cursor.Draw(300, 200); }).empty());
    cursor.drawOwnCursor = true;
    const auto& draws = recording.Record([&] { cursor.Draw(300, 200); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 300.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].y, 232.0f);

    ASSERT_TRUE(cursor.Load("main cursor2.xml"));
    EXPECT_EQ(cursor.sprite.get(), sprite);  // the same sprite, a new name
    EXPECT_EQ(sprite->TextureName(), "main hand.png");
    // The sprite held a real texture, so taking the new name also exchanged it: the old reference
    // is dropped and the new one acquired without a further call.
    EXPECT_EQ(resources.References("main arrow.png"), 0);
    EXPECT_EQ(resources.References("main hand.png"), 1);
    EXPECT_FALSE(cursor.Load("main missing.xml"));
    // A failed load leaves the cursor usable with its previous picture.
    EXPECT_EQ(sprite->TextureName(), "main hand.png");
}

TEST_F(ResourceListsTest, LeaderboardsMapNamesToIds) {
    {
        ZC_LEADERBOARD_LIST boards;
        // The result is 1 for success and not a count, since two boards are stored.
        EXPECT_EQ(boards.Load("main boards.xml"), 1);
        EXPECT_EQ(boards.FindId("stars"), "com.example.stars");
        EXPECT_EQ(boards.FindId("time"), "com.example.time");
        // An entry without an id is left out, so looking it up gives the same empty text as an
        // unknown name.
        EXPECT_EQ(boards.FindId("coins"), "");
        EXPECT_EQ(boards.FindId("unknown"), "");
        EXPECT_EQ(boards.Boards().size(), 2u);
        EXPECT_EQ(resources.References("main boards.xml"), 1);  // the list holds it
    }
    // The list gives its document back when it is destroyed at the end of the scope above.
    EXPECT_EQ(resources.References("main boards.xml"), 0);
    ZC_LEADERBOARD_LIST missing;
    // Unlike a missing fonts list, a missing leaderboard file is fatal.
    EXPECT_EQ(FatalCaption([&] { missing.Load("main nothing.xml"); }), "main nothing.xml");
}

TEST_F(ResourceListsTest, ShippedFontsListLoadsTheGamesFonts) {
    namespace fs = std::filesystem;
    const fs::path shipped = testkit::ShippedResources() / "data/share/font";
    // Stops here with a clear message; directory_iterator would throw on a folder that does not
    // exist.
    ASSERT_TRUE(fs::exists(shipped / "fonts.xml"));
    for (const auto& entry : fs::directory_iterator(shipped))
        resources.CopyShipped("data/share/font/" + entry.path().filename().string());
    ASSERT_EQ(resources.Mount("data/share/font"), 1);
    ZC_FONT_LIBRARY library;
    EXPECT_EQ(library.Load("data/share/font fonts.xml"), 6);
    for (const char* name : {"title", "button", "body", "small", "clue", "gui"})
        EXPECT_NE(library.Find(name), nullptr) << name;
    for (const auto& [name, font] : library.Fonts()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(font->IsLoaded());
        // The default texture would mean that the picture named in the list was not found, and
        // loading alone does not report that.
        EXPECT_NE(font->Texture(), DefaultTexture());
        EXPECT_GT(font->lineHeight, 0u);
        // Latin with accents, Cyrillic, digits, punctuation, "|" and "?".
        for (wchar_t c : std::wstring(L"Aa\u00e9\u00d6\u0416\u044f09.,!|?"))
            EXPECT_NE(font->FindGlyph(static_cast<uint32_t>(c)), nullptr) << int(c);
        // A width above 0 shows that the glyphs bring usable advances along with their pictures.
        EXPECT_GT(font->MeasureLine(L"Nonograms"), 0u);
    }
    library.ReleaseTextures();
}

TEST(ShippedFonts, DescriptorsHoldNoKerningPairs) {
    // A kerned glyph moves alone and the next one is placed from the unkerned pen, so pairs
    // would crowd or gap the letters after them: the fonts are baked without any.
    namespace fs = std::filesystem;
    int descriptors = 0;
    for (const auto& entry :
         fs::directory_iterator(testkit::ShippedResources() / "data/share/font")) {
        // The folder also holds pictures and the list itself, which are not descriptors.
        if (entry.path().extension() != ".xml" || entry.path().filename() == "fonts.xml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++descriptors;
        pugi::xml_document descriptor;
        ASSERT_TRUE(descriptor.load_file(entry.path().c_str()));
        // Every element under "kernings" is a pair to the font's reader.
        int pairs = 0;
        // Comments and text are children as well, so elements alone are counted. Without a
        // "kernings" element pugixml returns an empty node, whose range has no children, and the
        // count stays 0.
        for (pugi::xml_node pair : descriptor.document_element().child("kernings").children())
            pairs += pair.type() == pugi::node_element;
        EXPECT_EQ(pairs, 0);
    }
    // Guards against passing on an empty or renamed folder, where the loop would have checked
    // nothing. Six is also the number of fonts the shipped list loads.
    EXPECT_EQ(descriptors, 6);
}

TEST_F(ResourceListsTest, ShippedCursorNamesATextureThatLoads) {
    // The description and its picture lie in different folders, and both have to be copied and
    // mounted for the name to resolve.
    resources.CopyShipped("data/share/main/other/gCursor.xml");
    resources.CopyShipped("data/share/main/gui/cursor.png");
    ASSERT_EQ(resources.Mount("data/share/main/other"), 1);
    ASSERT_EQ(resources.Mount("data/share/main/gui"), 1);
    ZS_GAME_CURSOR cursor;
    ASSERT_TRUE(cursor.Load("data/share/main/other gCursor.xml"));
    cursor.sprite->AcquireTexture();
    // Loading the description succeeds without looking at the picture, so a wrong name in it would
    // first show up here.
    EXPECT_TRUE(cursor.sprite->HasRealTexture());
    EXPECT_GT(cursor.sprite->Width(), 0.0f);
    EXPECT_EQ(cursor.sprite->transform->pivotX, 0.0f);
}
