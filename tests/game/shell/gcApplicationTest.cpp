/*
 * Tests an application's start-up, options, screen margins, volumes and shutdown against scenes
 * whose files are written for each test. The usual path is to write or change files, set the
 * desktop size, call Startup, and then check the application together with the global engine
 * settings. Files and desktop have to be in place before Startup, which reads the options,
 * edition, gameplay settings, string table and edge sprites. Two groups need no application: the
 * settings folder is worked out from environment variables, and the margin geometry from a width
 * and a height.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "game/shell/SettingsFolder.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"
#include "tests/support/Archives.h"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;

// The start-up files are written before each test body, but Startup is left to the test, so that a
// test can first overwrite a file or change the desktop.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { scene.WriteStartupData(); }

    gcApplication& app() { return scene.app; }
    ZAR::ZC_RESOURCE_REPOSITORY& repository() { return scene.scene.resources.Repository(); }

    ApplicationScene scene;
};

TEST_F(ApplicationTest, StartupReadsTheOptionsTheEditionTheTextsAndTheEdgeSprites) {
    ASSERT_TRUE(app().Startup());
    EXPECT_EQ(app().Options().GetString("edition"), "desk");
    EXPECT_EQ(app().Edition().GetString("type"), "desk");
    EXPECT_EQ(app().Platform(), 0);
    EXPECT_FALSE(app().IsMobilePlatform());
    EXPECT_EQ(app().GameplaySettings().GetString("numbers"), "numbers.xml");
    EXPECT_EQ(app().Runtime()->stringTable.Lookup("windowname_txt_premium"), "Nonograms");
    EXPECT_TRUE(ZAR::g_Settings->keepAspect);
    EXPECT_EQ(app().Layout(), EdgeLayout::kTall);  // the scene's desktop is 1280 by 1024

    for (ZAR::G_SPRITE* sprite : {app().TileSprite(), app().LineSprite()}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->HasRealTexture());
        // The quads over the margins run their texture coordinates well past 1, up to about 8 for
        // the tile, and that repeats the picture only while wrapping is on.
        EXPECT_TRUE(ZAR::ZS_RENDER_STATE::WrapU(sprite->renderState));
        EXPECT_TRUE(ZAR::ZS_RENDER_STATE::WrapV(sprite->renderState));
    }
    EXPECT_EQ(app().LineSprite()->texture->width, 8);
}

TEST_F(ApplicationTest, DataFoldersMountDeepestFirstSoTheDeeperFileOfOneNameWins) {
    scene.Write("data/share/top.txt", "top");
    scene.Write("data/share/font/f.txt", "font");
    scene.Write("data/share/main/pic.txt", "outer");
    scene.Write("data/share/main/img/pic.txt", "inner");
    testkit::WriteZip(scene.scene.resources.Resources() / "data/share/main/extra.zip",
                      {{"zipped.txt", testkit::ToBytes("zip"), "", true}});
    app().MountDataFolders();

    // Each folder contributes the entries of its subfolders first, then its own files, then the
    // subfolders themselves, with names in order within each group. For data/share/main that means
    // the files in edge, gameplay, img and other, then extra.zip and pic.txt, then those four
    // folders. The starting folder data/share is not in the list itself.
    EXPECT_EQ(app().DataFolders(),
              (std::vector<std::string>{
                  "data/share/font/f.txt", "data/share/main/edge/ear_line.png",
                  "data/share/main/edge/ear_tile.png", "data/share/main/gameplay/gameplay.xml",
                  "data/share/main/img/pic.txt", "data/share/main/other/editions.xml",
                  "data/share/main/extra.zip", "data/share/main/pic.txt", "data/share/main/edge",
                  "data/share/main/gameplay", "data/share/main/img", "data/share/main/other",
                  "data/share/top.txt", "data/share/font", "data/share/main"}));
    // Both pic.txt files answer to the same short name. The folder img stands ahead of main in the
    // list, so the inner file is the one found.
    ZAR::ZS_RESOURCE* picture = repository().Find("pic.txt");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->containerName, "data/share/main/img");
    EXPECT_NE(repository().Find("zipped.txt"), nullptr);
}

TEST_F(ApplicationTest, OptionsInTheResourcesFolderItselfComeBeforeTheDataFolders) {
    scene.Write("game.xml", R"(<options>
        <o key="company" value="maker"/><o key="product" value="puzzle"/>
        <o key="edition" value="other"/><o key="lang" value="en"/><o key="fullscreen" value="0"/>
    </options>)");
    // The record for the edition "other" names no gameplay file. It relies on the one set by the
    // "desk" record before it, so the order of the two records matters here.
    scene.Write("data/share/main/other/editions.xml", R"(<e>
        <r><p key="type" value="desk"/><p key="gameplay" value="data/share/main/gameplay gameplay.xml"/></r>
        <r><p key="type" value="other"/></r></e>)");
    ASSERT_TRUE(app().Startup());
    EXPECT_EQ(app().Edition().GetString("type"), "other");
}

// Three records; the wanted edition stops the reading, and what earlier records set stays.
TEST_F(ApplicationTest, EditionRecordsAreLayeredUntilOneMatches) {
    scene.Write("data/share/main/other/editions.xml", R"(<editions>
        <first><p key="type" value="a"/><p key="heart" value="true"/><p key="gameplay" value="g1.xml"/></first>
        <!-- a comment is no record -->
        <second><p key="type" value="b"/><p key="free" value="1"/></second>
        <third><p key="type" value="c"/><p key="gameplay" value="g3.xml"/></third>
    </editions>)");
    scene.Write("data/g1.xml", R"(<g><p key="from" value="g1"/></g>)");
    scene.Write("data/g3.xml", R"(<g><p key="from" value="g3"/></g>)");
    // LoadEdition is called below without Startup, so the folders it reads from have to be mounted
    // by hand first.
    ASSERT_EQ(repository().MountRepository("data"), 1);
    app().MountDataFolders();

    struct Case {
        const char* wanted;
        bool matched;
        const char* type;
        const char* gameplay;
        bool free;
    };
    // Wanting "b" reads two records: the second replaces the type and sets free, while heart and
    // g1.xml stay from the first. Wanting "none" reads all three and reports failure, yet the
    // values of the last record, type "c" and g3.xml, remain in place.
    for (const Case& c : {Case{"a", true, "a", "g1", false}, Case{"b", true, "b", "g1", true},
                          Case{"none", false, "c", "g3", true}}) {
        // Values pile up in the object as records are read, so each case needs a new one. The
        // mounted folders are shared with it through the repository.
        gcApplication fresh;
        fresh.Options().SetString("edition", c.wanted);
        EXPECT_EQ(fresh.LoadEdition(), c.matched) << c.wanted;
        EXPECT_EQ(fresh.Edition().GetString("type"), c.type) << c.wanted;
        EXPECT_TRUE(fresh.Edition().GetBool("heart")) << c.wanted;
        EXPECT_EQ(fresh.Edition().GetBool("free"), c.free) << c.wanted;
        EXPECT_EQ(fresh.GameplaySettings().GetString("from"), c.gameplay) << c.wanted;
    }
}

TEST(ApplicationStartupTest, NoMatchingEditionOrNoEdgeSpritesFailsTheStartup) {
    {
        // This scene has a block of its own so that it is gone before the second one is set up.
        ApplicationScene run;
        run.WriteStartupData();
        run.Write("data/game.xml",
                  R"(<o><o key="edition" value="missing"/><o key="lang" value="en"/></o>)");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(run.app.Startup());
        // The whole captured text is compared, so a failed start-up may print this one line and
        // nothing else.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The game cannot start: \"data/share/main/other editions.xml\" has no edition "
                  "\"missing\"\n");
        // The gameplay settings named by the records that were read are loaded even though no
        // record matched.
        EXPECT_EQ(run.app.GameplaySettings().GetString("numbers"), "numbers.xml");
    }
    ApplicationScene run;
    run.WriteStartupData();
    // Without this file the edge sprites cannot be found. That ends in a message and a false
    // result, unlike the files in the next test, which end in a load error.
    fs::remove(run.scene.resources.Resources() / "data/data.xml");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run.app.Startup());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The game cannot start: the edge sprites \"data data.xml\" are missing\n");
}

// Each file that start-up cannot do without ends it with a load error named after it; a
// string table that cannot be read is one of them, never a game that shows keys.
TEST(ApplicationStartupTest, MissingOrUnreadableRequiredFilesAreFatalLoadErrors) {
    struct Case {
        const char* file;
        std::optional<std::string> text;  // none: the file is removed
        const char* caption;
    };
    // The caption is mostly the name the file was asked for by, but a missing gameplay file is
    // reported by the option that names it, "edition.gameplay". A string table fails in three
    // ways: absent, cut off in the middle, or well formed with an empty worksheet.
    const std::vector<Case> cases = {
        {"data/game.xml", std::nullopt, "game.xml"},
        {"data/share/main/other/editions.xml", std::nullopt, "data/share/main/other editions.xml"},
        {"data/share/main/gameplay/gameplay.xml", std::nullopt, "edition.gameplay"},
        {"data/en/strings.xml", std::nullopt, "strings.xml"},
        {"data/en/strings.xml", std::string("<Workbook><Worksheet>"), "strings.xml"},
        {"data/en/strings.xml", std::string("<Workbook><Worksheet/></Workbook>"), "strings.xml"},
    };
    for (const Case& c : cases) {
        ApplicationScene broken;
        broken.WriteStartupData();
        const fs::path path = broken.scene.resources.Resources() / c.file;
        if (c.text)
            broken.Write(c.file, *c.text);
        else
            fs::remove(path);
        // This stays empty unless the load error is thrown, so a Startup that merely returns, with
        // true or false, fails the comparison.
        std::string caption;
        try {
            broken.app.Startup();
        } catch (const testkit::FatalLoad& error) {
            caption = error.what();
        }
        EXPECT_EQ(caption, c.caption) << c.file;
    }
}

TEST(ApplicationStartupTest, OnlyTheSavedFullscreenOptionIsReadBackAndSmallDesktopsForceIt) {
    struct Case {
        std::optional<std::string> saved;  // none: no saved file
        int width, height;
        bool fullscreen;
    };
    // Without a saved file the 1 from data/game.xml stands. Once a saved file exists it decides: a
    // 0, a missing fullscreen key and unreadable text all give a window. The desktop can overrule
    // that: 1024 by 700 is wide enough for the game's 1024 by 768 area but too low, so full screen
    // is forced. A size of 0 by 0 forces nothing.
    const std::vector<Case> cases = {
        {std::nullopt, 1920, 1080, true},  // the defaults below say 1
        {std::string(R"(<game><p key="fullscreen" value="0"/><p key="edition" value="x"/></game>)"),
         1920, 1080, false},
        {std::string(R"(<game><p key="company" value="other"/></game>)"), 1920, 1080, false},
        {std::string("not xml"), 1920, 1080, false},
        {std::string(R"(<game><p key="fullscreen" value="0"/></game>)"), 800, 600, true},
        {std::string(R"(<game><p key="fullscreen" value="0"/></game>)"), 1024, 700, true},
        {std::string(R"(<game><p key="fullscreen" value="0"/></game>)"), 0, 0,
         false},  // no display
    };
    for (const Case& c : cases) {
        ApplicationScene run;
        run.WriteStartupData();
        run.Write("data/game.xml", R"(<options>
            <o key="company" value="maker"/><o key="product" value="puzzle"/>
            <o key="edition" value="desk"/><o key="lang" value="en"/><o key="fullscreen" value="1"/>
        </options>)");
        // The saved file has to exist before Startup, because the saved options are read during
        // it.
        if (c.saved) WriteFile(run.SettingsFolder() / "game.xml", *c.saved);
        run.settings.SetDesktop(c.width, c.height);
        ASSERT_TRUE(run.app.Startup());
        const std::string label = c.saved.value_or("(none)") + " " + std::to_string(c.width);
        EXPECT_EQ(run.app.Options().GetBool("fullscreen"), c.fullscreen) << label;
        // The choice has to reach the engine settings as well as the options, since the two are
        // stored separately.
        EXPECT_EQ(ZAR::g_Settings->fullScreen, c.fullscreen) << label;
        // Some saved files carry another edition or company, and neither may replace the values
        // from the game's own options.
        EXPECT_EQ(run.app.Options().GetString("edition"), "desk") << label;
        EXPECT_EQ(run.app.Options().GetString("company"), "maker") << label;
    }
}

TEST_F(ApplicationTest, SavedOptionsAreWrittenWithTheirLayoutAndReadBack) {
    ASSERT_TRUE(app().Startup());
    app().SetFullscreen(true);
    ASSERT_FALSE(fs::exists(scene.SettingsFolder())) << "reading made the folder";
    ASSERT_TRUE(app().Save());
    // The comparison is byte for byte: a UTF-8 byte order mark, the declaration, then one param
    // per line indented by a tab, with the keys in alphabetical order whatever order they were set
    // in.
    EXPECT_EQ(ReadFile(scene.SettingsFolder() / "game.xml"),
              "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
              "<game>\n"
              "\t<param key=\"company\" value=\"maker\" />\n"
              "\t<param key=\"edition\" value=\"desk\" />\n"
              "\t<param key=\"fullscreen\" value=\"1\" />\n"
              "\t<param key=\"lang\" value=\"en\" />\n"
              "\t<param key=\"product\" value=\"puzzle\" />\n"
              "</game>\n");
    // No temporary file may be left beside the finished one after a successful save.
    EXPECT_FALSE(fs::exists(scene.SettingsFolder() / "game.xml.tmp"));

    // The option in memory is turned off after the save, so the true below can only have come from
    // the file.
    app().SetFullscreen(false);
    EXPECT_TRUE(app().LoadSavedOptions());
    EXPECT_TRUE(app().Options().GetBool("fullscreen"));
}

TEST(SettingsFolderTest, TheFolderComesFromTheEnvironmentAndTwoFolderNames) {
    struct Case {
        std::optional<std::string> xdg, home;
        const char* company;
        const char* product;
        const char* path;  // empty: none
    };
    // An absolute XDG_DATA_HOME is used first, and a slash at its end is not doubled. When it is
    // unset, empty or relative, HOME with .local/share takes over, and without a usable HOME there
    // is no folder. Company and product each have to be one plain folder name, so an empty name, a
    // dot, two dots and either kind of slash are refused, which keeps the result below the data
    // folder.
    const std::vector<Case> cases = {
        {"/data", "/home/u", "maker", "puzzle", "/data/maker/puzzle/"},
        {"/data/", std::nullopt, "maker", "puzzle", "/data/maker/puzzle/"},
        {std::nullopt, "/home/u", "maker", "puzzle", "/home/u/.local/share/maker/puzzle/"},
        {"", "/home/u", "maker", "puzzle", "/home/u/.local/share/maker/puzzle/"},
        {"relative", "/home/u", "maker", "puzzle", "/home/u/.local/share/maker/puzzle/"},
        {std::nullopt, std::nullopt, "maker", "puzzle", ""},
        {std::nullopt, "", "maker", "puzzle", ""},
        {"/data", "/home/u", "", "puzzle", ""},
        {"/data", "/home/u", "maker", "", ""},
        {"/data", "/home/u", "..", "puzzle", ""},
        {"/data", "/home/u", "maker", ".", ""},
        {"/data", "/home/u", "a/b", "puzzle", ""},
        {"/data", "/home/u", "maker", "a\\b", ""},
    };
    for (const Case& c : cases) {
        // Both variables are set or cleared for every case, so the environment of the machine
        // running the tests cannot change the outcome.
        testkit::EnvironmentScope xdg("XDG_DATA_HOME", c.xdg);
        testkit::EnvironmentScope home("HOME", c.home);
        const SettingsFolder folder = FindSettingsFolder(c.company, c.product);
        const std::string label =
            c.xdg.value_or("-") + " " + c.home.value_or("-") + " " + c.company + " " + c.product;
        EXPECT_EQ(folder.path, c.path) << label;
        // Exactly one of the two is filled in: a path without a problem, or a problem without a
        // path.
        EXPECT_EQ(folder.problem.empty(), folder.path != "") << label;
    }
}

TEST_F(ApplicationTest, WithoutASettingsFolderNothingIsSavedAndOneLineSaysWhy) {
    ASSERT_TRUE(app().Startup());
    // The slash makes this more than one folder name, so no settings folder can be formed from it.
    app().Options().SetString("company", "../elsewhere");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app().Save());
    EXPECT_FALSE(app().Save());
    const std::string said = testing::internal::GetCapturedStderr();
    // Save is called twice but the reason is printed once, and it has to name the option at fault.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("\"company\""), std::string::npos) << said;
    EXPECT_TRUE(fs::is_empty(scene.dataHome.path()));

    // From here the names are good again and the environment is what is lacking. Loading and
    // saving both report failure.
    testkit::EnvironmentScope noXdg("XDG_DATA_HOME", std::nullopt);
    testkit::EnvironmentScope noHome("HOME", std::nullopt);
    app().Options().SetString("company", "maker");
    EXPECT_EQ(app().GetSettingsFolder(), "");
    EXPECT_FALSE(app().LoadSavedOptions());
    EXPECT_FALSE(app().Save());
}

TEST_F(ApplicationTest, ADisplayModeAskedForOffTheMainThreadWaitsForIt) {
    ASSERT_TRUE(app().Startup());
    // Requests left over from Startup are run now, so that the later call shows the effect of the
    // one made below.
    ZAR::RunMainThreadRequests();
    scene.settings.SetDesktop(1920, 1080);
    app().SetFullscreen(true);
    // The thread is joined before anything is checked, so unchanged settings mean that the request
    // was put off and not that the thread was slow. The layout also keeps its old value, from 1280
    // by 1024, until the main thread runs the request.
    std::thread([this] { app().ApplyDisplayMode(); }).join();
    EXPECT_FALSE(ZAR::g_Settings->fullScreen);
    EXPECT_EQ(app().Layout(), EdgeLayout::kTall);
    ZAR::RunMainThreadRequests();
    EXPECT_TRUE(ZAR::g_Settings->fullScreen);
    EXPECT_EQ(app().Layout(), EdgeLayout::kWide);
}

TEST(EdgeSpriteLayoutTest, MarginsAreCoveredOnEveryDesktopShape) {
    struct Case {
        int width, height;
        EdgeLayout layout;
        float margin;
    };
    // Margins are in game units, for a 1024 by 768 area scaled to fit the desktop. At 1920 by 1080
    // the scale is 1080 / 768 = 1.40625 and the area is 1440 pixels wide; that leaves 240 on each
    // side, and 240 / 1.40625 is 170.67. Wide layouts have their margins left and right, tall ones
    // above and below. An exact 4:3 desktop counts as wide with a margin of 0, and a width or
    // height of 0 gives no layout.
    const std::vector<Case> cases = {
        {1280, 1024, EdgeLayout::kTall, 25.6f},  // 5:4, the game area is 960 pixels high
        {1920, 1080, EdgeLayout::kWide, 170.6667f},
        {1024, 768, EdgeLayout::kWide, 0.0f},
        {800, 600, EdgeLayout::kWide, 0.0f},
        {768, 1024, EdgeLayout::kTall, 298.6667f},  // a portrait screen
        {0, 1080, EdgeLayout::kNone, 0.0f},
        {1920, 0, EdgeLayout::kNone, 0.0f},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        const EdgeLayout layout = EdgeLayoutFor(c.width, c.height);
        EXPECT_EQ(layout, c.layout) << label;
        const float margin = EdgeMargin(layout, c.width, c.height);
        EXPECT_NEAR(margin, c.margin, 1e-3f) << label;
        const std::vector<EdgeSpriteDraw> draws = EdgeSpriteDraws(layout, c.width, c.height, 8, 8);
        if (layout == EdgeLayout::kNone) {
            EXPECT_TRUE(draws.empty()) << label;
            continue;
        }
        ASSERT_EQ(draws.size(), 4u) << label;
        const bool wide = layout == EdgeLayout::kWide;
        // The order is fixed: the two tiles come first and the two lines after them, so the lines
        // are drawn on top.
        EXPECT_TRUE(draws[0].tile && draws[1].tile && !draws[2].tile && !draws[3].tile) << label;
        // The tiles reach at least a margin beyond the game area on both sides; the lines run
        // along the whole of its edges.
        EXPECT_GE(wide ? draws[0].width : draws[0].height, margin) << label;
        // Along the edge, a draw measures 768 units in a wide layout and 1024 in a tall one.
        EXPECT_EQ(wide ? draws[0].height : draws[0].width, wide ? 768.0f : 1024.0f) << label;
        EXPECT_EQ(wide ? draws[2].height : draws[2].width, wide ? 768.0f : 1024.0f) << label;
        EXPECT_EQ(wide ? draws[2].width : draws[2].height, 8.0f) << label;
    }
}

// The rectangle that one quad of a batched draw covered, in game units.
struct Covered {
    float left, top, right, bottom;
};

// The device places the vertices in the world before they reach the backend.
Covered CoveredBy(const ZAR::RecordingBackend::IndexedDraw& draw, size_t quad) {
    // Each quad has four vertices in a row, and its first and third are the top left and bottom
    // right corners. Quad 1 therefore uses vertices 4 and 6. A draw with too few vertices makes
    // at() throw instead of reading past the end.
    const ZAR::ZS_VERTEX& a = draw.vertices.at(4 * quad);
    const ZAR::ZS_VERTEX& b = draw.vertices.at(4 * quad + 2);
    return {a.x, a.y, b.x, b.y};
}

TEST_F(ApplicationTest, EdgeSpritesAreDrawnOverTheMarginsOfAFullScreenOnly) {
    // The layout is chosen during Startup. A desktop set afterwards would not count until the
    // display mode is applied.
    scene.settings.SetDesktop(1920, 1080);
    ASSERT_TRUE(app().Startup());
    auto& device = scene.scene.device;
    EXPECT_TRUE(device.Record([&] { app().DrawEdgeSprites(); }).empty()) << "windowed";

    app().SetFullscreen(true);
    // One batch per texture: the tile on both sides, then the line on both sides.
    const auto draws = device.Record([&] { app().DrawEdgeSprites(); });
    ASSERT_EQ(draws.size(), 2u);
    // Eight vertices are two quads, one for each side.
    ASSERT_EQ(draws[0].vertexCount, 8);
    ASSERT_EQ(draws[1].vertexCount, 8);
    // The right side is drawn before the left, so quad 0 starts at 1024 and quad 1 ends at 0. Both
    // tiles touch the game area without covering any of it.
    const Covered right = CoveredBy(draws[0], 0), left = CoveredBy(draws[0], 1);
    EXPECT_FLOAT_EQ(right.left, 1024.0f);
    EXPECT_GE(right.right, 1024.0f + 170.6f);
    EXPECT_LE(left.left, -170.6f);
    EXPECT_FLOAT_EQ(left.right, 0.0f);
    for (const Covered& tile : {right, left}) {
        EXPECT_FLOAT_EQ(tile.top, 0.0f);
        EXPECT_FLOAT_EQ(tile.bottom, 768.0f);
    }
    // The lines are 8 units wide and lie just outside the game area, from 1024 to 1032 on the
    // right and from -8 to 0 on the left.
    EXPECT_FLOAT_EQ(CoveredBy(draws[1], 0).left, 1024.0f);
    EXPECT_FLOAT_EQ(CoveredBy(draws[1], 0).right, 1032.0f);
    EXPECT_FLOAT_EQ(CoveredBy(draws[1], 1).left, -8.0f);
    EXPECT_FLOAT_EQ(CoveredBy(draws[1], 1).bottom, 768.0f);
    // The tile's texture repeats across its width: 512 pixels of a 64-pixel texture.
    EXPECT_NEAR(draws[0].vertices[2].u, 8.0f, 0.02f);

    // A mobile platform draws them in a window too.
    app().SetFullscreen(false);
    // The platform is changed after Startup and still counts at the next draw.
    app().Edition().SetString("platform", "android");
    EXPECT_EQ(device.Record([&] { app().DrawEdgeSprites(); }).size(), 2u);
}

TEST_F(ApplicationTest, VolumesFollowTheCurrentPlayerAndFocus) {
    ASSERT_TRUE(app().Startup());
    gcRuntime& runtime = *app().Runtime();
    pugi::xml_document sounds;
    // Both groups have to exist, because the lambda below uses the results of FindGroup without a
    // check.
    sounds.load_string(R"(<sound><g name="music"/><g name="sounds"/></sound>)");
    runtime.soundLibrary.LoadFromXml(sounds.document_element());
    auto volumes = [&] {
        return std::make_pair(runtime.soundLibrary.FindGroup("music")->volume,
                              runtime.soundLibrary.FindGroup("sounds")->volume);
    };
    // No player has been selected yet, so both groups get the default of 0.8.
    app().RestoreVolumes();
    EXPECT_EQ(volumes(), std::make_pair(0.8f, 0.8f));

    auto player = std::make_unique<gcPlayer>();
    player->name = L"A";
    player->musicVolume = 0.25f;
    player->soundVolume = 1.0f;
    runtime.playerManager.AddPlayer(std::move(player));
    runtime.playerManager.SelectPlayer(L"A");
    // Muting sets the groups to 0 but leaves the player's own volumes alone, which is why
    // restoring can bring back 0.25 and 1.
    app().MuteSound();
    EXPECT_EQ(volumes(), std::make_pair(0.0f, 0.0f));
    app().RestoreVolumes();
    EXPECT_EQ(volumes(), std::make_pair(0.25f, 1.0f));
}

TEST_F(ApplicationTest, ShutdownUnmountsEverythingAndDeletesTheRuntime) {
    ASSERT_TRUE(app().Startup());
    // Something has to be mounted at this point, or the empty list after Shutdown would prove
    // nothing.
    ASSERT_FALSE(repository().Repositories().empty());
    app().Shutdown();
    EXPECT_EQ(app().Runtime(), nullptr);
    EXPECT_EQ(app().TileSprite(), nullptr);
    EXPECT_TRUE(repository().Repositories().empty());
    EXPECT_TRUE(app().DataFolders().empty());
}

}  // namespace
