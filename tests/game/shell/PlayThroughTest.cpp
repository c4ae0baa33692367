// The whole game as a player meets it: the application main on the shipped Resources (SDL
// offscreen, OpenAL's null driver, a settings folder of its own) played by pointer and key
// events only, screen after screen, with a picture of every screen on the way. A second
// process starts the game again and finds what the first one saved.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/graphics/ZC_FONT.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/resources/StartupDocument.h"
#include "game/gameplay/BoardGeometry.h"
#include "game/gameplay/gcControlSet.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/screens/ProfileNameDialog.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/screens/gcWindow_GameStart.h"
#include "game/screens/gcWindow_Help.h"
#include "game/screens/gcWindow_Options.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Shop.h"
#include "game/screens/gcWindow_Sidebar.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "game/shell/AppCallbacks.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcPlayer.h"
#include "game/shell/gcWindow_TutorialStep.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/LoopHook.h"
#include "tests/support/PlayScript.h"
#include "tests/support/SdlInput.h"
#include "tests/support/SoundDriver.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

namespace {

namespace fs = std::filesystem;
namespace names = window_names;
using testkit::PlayScript;
using testkit::ScreenPoint;

// The second process's settings folder and what it must find there ("name stars coins
// volume"), set by the first process.
constexpr const char* kSecondRunHome = "NONOGRAMS_PLAY_SECOND_HOME";
constexpr const char* kSecondRunKept = "NONOGRAMS_PLAY_SECOND_KEPT";
constexpr int kMainResult = 100500;

constexpr const char* kProfileName = "Ada";
constexpr const char* kFirstLevel = "pack_01.lvl01";
// Loading with its splashes, in the sanitized build too.
constexpr double kLoadingSeconds = 60.0;

// ---- the board as the player reads it ----

// A level file: which cells are filled and where each cell lies on the screen.
struct LevelBoard {
    int columns = 0;
    int rows = 0;
    ScreenPoint cellSize;
    ScreenPoint perBlock;
    ScreenPoint shift;
    float originX = 0;
    float originY = 0;
    std::vector<bool> filled;

    static LevelBoard Read(const fs::path& file) {
        LevelBoard board;
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file(file.c_str())) << file;
        const pugi::xml_node settings = document.child("level").child("settings");
        const auto pair = [&](const char* key) {
            std::istringstream text(settings.attribute(key).as_string());
            float a = 0, b = 0;
            text >> a >> b;
            return std::pair{a, b};
        };
        const auto [columns, rows] = pair("grid");
        board.columns = int(columns);
        board.rows = int(rows);
        const auto [w, h] = pair("elSize");
        board.cellSize = {int(w), int(h)};
        const auto [bx, by] = pair("block");
        board.perBlock = {int(bx), int(by)};
        const auto [sx, sy] = pair("shiftBlock");
        board.shift = {int(sx), int(sy)};
        const auto [cx, cy] = pair("position");
        const auto origin = [](float centre, int cells, int perBlock, int size, int shift) {
            const int extent = gameplay::BoardExtent(cells, perBlock, size, shift);
            return gameplay::BoardOrigin(gameplay::BoardCorner(centre, extent), shift);
        };
        board.originX = origin(cx, board.columns, board.perBlock.x, board.cellSize.x, board.shift.x);
        board.originY = origin(cy, board.rows, board.perBlock.y, board.cellSize.y, board.shift.y);
        for (const pugi::xml_node element : document.child("level").child("gElements").children("element"))
            board.filled.push_back(element.attribute("type").as_int() == 100);
        EXPECT_EQ(board.filled.size(), size_t(board.columns * board.rows)) << file;
        return board;
    }

    bool Filled(int column, int row) const { return filled[size_t(row * columns + column)]; }

    ScreenPoint Centre(int column, int row) const {
        const float x = originX + gameplay::CellCentreOffset(column, cellSize.x, perBlock.x, shift.x);
        const float y = originY + gameplay::CellCentreOffset(row, cellSize.y, perBlock.y, shift.y);
        return {int32_t(std::lround(x)), int32_t(std::lround(y))};
    }

    // The runs of filled cells, row by row, each as the cells a drag passes.
    std::vector<std::vector<ScreenPoint>> FilledRuns() const {
        std::vector<std::vector<ScreenPoint>> runs;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                if (!Filled(column, row)) continue;
                if (column == 0 || !Filled(column - 1, row)) runs.emplace_back();
                runs.back().push_back(Centre(column, row));
            }
        return runs;
    }

    // The first empty cell, for a mistake.
    std::optional<std::pair<int, int>> FirstEmpty() const {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                if (!Filled(column, row)) return std::pair{column, row};
        return std::nullopt;
    }
};

fs::path LevelFile(const std::string& pack, const std::string& level) {
    return fs::path(SOURCE_DIR) / "Resources" / pack / (level + ".xml");
}

// ---- one run of the game in this process ----

class GameSession {
public:
    explicit GameSession(const fs::path& dataHome)
        : xdg_("XDG_DATA_HOME", dataHome.string()) {
        testkit::UseNullSoundDriver();
        ResetAppCallbacksForTesting(&app);
        ZAR::SetDocumentOpenerForTesting([](const std::string&) { return true; });
    }
    ~GameSession() {
        ZAR::SetDocumentOpenerForTesting({});
        ResetAppCallbacksForTesting(nullptr);
    }

    // The application main with the script played in its loop.
    intptr_t Run() {
        testkit::LoopHook hook({
            .loopStart = [&] { settingsFolder = app.GetSettingsFolder(); },
            .afterRender = [&] { play.Frame(); },
        });
        const intptr_t result = AppMain(0);
        play.WritePictures();
        std::printf("play-through, %.1f s:\n", play.Seconds());
        for (const std::string& line : play.Log()) std::printf("  %s\n", line.c_str());
        return result;
    }

    ZAR::ZCWindowManager* Windows() const {
        return app.Runtime() ? &app.Runtime()->windowManager : nullptr;
    }
    gcGame* Game() const { return app.Game(); }
    gcPlayer* Player() const {
        gcRuntime* runtime = app.Runtime();
        return runtime ? dynamic_cast<gcPlayer*>(runtime->playerManager.GetCurrentPlayer())
                       : nullptr;
    }

private:
    testkit::ShippedStartFolder startFolder_;
    testkit::EnvironmentScope xdg_;

public:
    gcApplication app;
    PlayScript play{[this] { return Windows(); }};
    std::string settingsFolder;
};

// ---- what the player does, screen by screen ----

// A picture of the screen with the pointer out of the way.
void Picture(PlayScript& play, const std::string& name) {
    play.MoveTo({1020, 764}).Pause(0.05).Capture("e2e_" + name);
}

// Whether the fade between screens is up.
bool FadeShown(const PlayScript& play) {
    return play.ActiveWindow(names::kFade) != nullptr;
}

// From the start to the title: a picture of the loading screen, then a press now and then,
// which skips each splash, until the game runs.
void ReachTitle(PlayScript& play, bool pictures) {
    play.WaitFor("the loading screen", [] { return AppLoaderScreen() != nullptr; }, 20.0);
    if (pictures) play.Pause(0.6).Capture("e2e_loading");  // the first splash
    auto pressed = std::make_shared<int>(0);
    play.Repeat(
        "the splashes skipped with presses",
        [&play, pressed] {
            const int frame = (*pressed)++;
            const bool down = frame % 8 == 0, up = frame % 8 == 1;
            if (down && AppState() == APP_LOADING && !FadeShown(play))
                testkit::PushButton(1, true, 512, 700);
            if (up) testkit::PushButton(1, false, 512, 700);
            return AppState() == APP_RUNNING && frame % 8 >= 2;
        },
        kLoadingSeconds);
    play.WaitAtRest(names::kTitle, kLoadingSeconds);
    if (pictures) Picture(play, "title");
}

// The profile-name dialog at rest: the proposed name erased, the name typed, OK.
void TypeProfileName(PlayScript& play, const std::string& name) {
    play.WaitAtRest(profile_dialog::kWindowName)
        .Repeat("the proposed name erased",
                [&play] {
                    auto* dialog = dynamic_cast<ZAR::ZCWindow_Editbox*>(
                        play.ActiveWindow(profile_dialog::kWindowName));
                    if (!dialog) return false;
                    play.Key(SDLK_BACKSPACE, int(dialog->GetText().size()));
                    return true;
                })
        .Type(name)
        .Click(profile_dialog::kWindowName, ZAR::ZCWindow_Editbox::kOkId);
}

// A first start: the title, Play, a new profile's name typed, the pack screen.
void StartWithNewProfile(PlayScript& play) {
    ReachTitle(play, false);
    play.Click(names::kTitle, gcWindow_Title::kPlayId);
    TypeProfileName(play, kProfileName);
    play.WaitAtRest(names::kPacks);
}

// The change-profile line of the title bar, where it is drawn under the greeting.
std::optional<ScreenPoint> ChangeProfileLine(const PlayScript& play) {
    auto* top = dynamic_cast<gcWindow_TitleTop*>(play.ActiveWindow(names::kTitleTop));
    if (!PlayScript::IsAtRest(top) || !top->BigStyle().font) return std::nullopt;
    float x = 0, y = 0;
    top->TextOrigin(x, y);
    return ScreenPoint{int32_t(x), int32_t(y + float(top->BigStyle().font->lineHeight))};
}

ScreenPoint ControlPlace(const gcControl_Base& control) {
    return {int32_t(std::lround(control.transform.posX)),
            int32_t(std::lround(control.transform.posY))};
}

// Whether the running level has taken input since its intro went.
bool LevelTakesInput(const GameSession& game) {
    const gcGame* running = game.Game();
    if (!running) return false;
    const gcGameplay& level = running->Gameplay();
    return level.IsRunning() && !level.IsPaused() && !level.IsInputBlocked();
}

// Every filled cell of the level dragged row by row, with the fill tool.
void DragFilledRuns(PlayScript& play, const LevelBoard& board, size_t first, size_t end) {
    const auto runs = board.FilledRuns();
    for (size_t i = first; i < end && i < runs.size(); ++i)
        play.Drag("a drag over " + std::to_string(runs[i].size()) + " cells",
                  [run = runs[i]] { return std::optional{run}; });
}

// The result window with its stars in place; a trophy earned by the win shows first, and
// is looked at and closed.
void WaitForResult(PlayScript& play, const char* window, bool pictures) {
    play.Repeat(
        std::string("\"") + window + "\" or a trophy",
        [&play, window, pictures] {
            if (PlayScript::IsAtRest(play.ActiveWindow(window))) return true;
            if (!PlayScript::IsAtRest(play.ActiveWindow(names::kTrophyGet)) ||
                !PlayScript::ScreenAtRest(*play.Windows()))
                return false;
            if (pictures) Picture(play, "trophy_get");
            play.Click(names::kTrophyGet, 1);
            WaitForResult(play, window, false);
            return true;
        },
        20.0);
    play.WaitAtRest(window).WaitFor("the stars popped in", [&play, window] {
        const ZAR::ZCWindow* result = play.ActiveWindow(window);
        return result && result->Scripts().IsEmpty();
    });
}

// ---- the tutorial, step by step as the step windows ask ----

struct TutorialPlayer {
    GameSession& game;
    LevelBoard board;
    const gcWindow_TutorialStep* last = nullptr;
    int steps = 0;

    // The step window on screen, at rest.
    gcWindow_TutorialStep* ShownStep() const {
        const ZAR::ZCWindowManager* windows = game.Windows();
        if (!windows) return nullptr;
        for (ZAR::ZCWindow* window : windows->ActiveWindows())
            if (auto* step = dynamic_cast<gcWindow_TutorialStep*>(window))
                if (PlayScript::IsAtRest(step)) return step;
        return nullptr;
    }

    // Queues what the step asks, then looks again.
    void Follow(PlayScript& play) {
        play.Repeat(
            "the next tutorial step",
            [this, &play] {
                if (PlayScript::IsAtRest(play.ActiveWindow("Tutorial_Finish"))) return true;
                gcWindow_TutorialStep* step = ShownStep();
                if (!step || step == last) return false;
                last = step;
                ++steps;
                Answer(play, *step);
                Follow(play);
                return true;
            },
            30.0);
    }

    void Answer(PlayScript& play, const gcWindow_TutorialStep& step) {
        const std::string name = step.name;
        if (!step.actions.empty()) {
            if (step.actions.front() != gcWindow_TutorialStep::kLevelDidComplete) {
                play.Fail("tutorial step \"" + name + "\" asks for \"" + step.actions.front() +
                          "\", which this player does not do");
                return;
            }
            // The rest of the picture, run by run.
            DragFilledRuns(play, board, 0, board.FilledRuns().size());
        } else if (step.elementsCondition) {
            for (const ZAR::ZS_VECTOR2i& cell : step.remainingElements) {
                const bool filled = board.Filled(cell.x, cell.y);
                play.ClickAt("cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) +
                                 (filled ? " filled" : " crossed"),
                             [at = board.Centre(cell.x, cell.y)] { return std::optional{at}; },
                             filled ? 1 : 2);
            }
        } else {
            play.Click(name, step.settings.GetInt("button_next"));
        }
    }
};

// ---- the second run ----

// What the first run leaves for the second to find.
struct Kept {
    std::string name;
    uint32_t stars = 0;
    int32_t coins = 0;
    float soundVolume = 0;

    std::string Text() const {
        std::ostringstream text;
        text.precision(9);
        text << name << " " << stars << " " << coins << " " << soundVolume;
        return text.str();
    }
    static Kept Parse(const std::string& text) {
        Kept kept;
        std::istringstream in(text);
        in >> kept.name >> kept.stars >> kept.coins >> kept.soundVolume;
        return kept;
    }
    static Kept Of(const gcPlayer& player) {
        Kept kept;
        kept.name = player.GetNameUtf8();
        if (const ZAR::ZCPropertyMap* level = player.FindLevelProgress(kFirstLevel))
            kept.stars = level->GetUnsigned("stars");
        kept.coins = player.statistics.GetInt("money");
        kept.soundVolume = player.soundVolume;
        return kept;
    }
};

std::string ReadText(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return text;
}

// The saved profile of that name in players.xml.
pugi::xml_node SavedProfile(pugi::xml_document& document, const fs::path& folder,
                            const std::string& name) {
    if (!document.load_file((folder / "players.xml").c_str())) return {};
    return document.child("Players").find_child_by_attribute("player", "name", name.c_str());
}

// ---- the tests ----

// Start, the title, a profile made by typing its name in the dialog that Play asks for, the
// pack screen, close: the main's code, and the profile in players.xml.
TEST(PlayThrough, AProfileTypedAtTheTitleIsSaved) {
    testkit::TempDir home("play-profile");
    GameSession game(home.path());
    PlayScript& play = game.play;
    StartWithNewProfile(play);
    play.Do("the profile plays", [&] {
            ASSERT_NE(game.Player(), nullptr);
            EXPECT_EQ(game.Player()->GetNameUtf8(), kProfileName);
        })
        .Close();

    EXPECT_EQ(game.Run(), kMainResult);
    EXPECT_TRUE(play.Succeeded()) << play.Failure();
    ASSERT_FALSE(game.settingsFolder.empty());
    pugi::xml_document players;
    const pugi::xml_node profile = SavedProfile(players, game.settingsFolder, kProfileName);
    EXPECT_TRUE(profile) << ReadText(fs::path(game.settingsFolder) / "players.xml");
    EXPECT_STREQ(players.child("Players").attribute("current").as_string(), kProfileName);
}

// From the title to the tutorial pack screen and its first level, played through its steps
// by pointer events to the tutorial's result.
TEST(PlayThrough, TheFirstTutorialLevelIsPlayedThroughItsSteps) {
    testkit::TempDir home("play-tutorial");
    GameSession game(home.path());
    PlayScript& play = game.play;
    StartWithNewProfile(play);
    play.Click(names::kSidebar, gcWindow_Sidebar::kTutorialId)
        .WaitAtRest(names::kTutorial)
        .ClickItem(names::kTutorial, 0)
        .WaitAtRest(names::kLevels)
        .ClickItem(names::kLevels, 0);
    TutorialPlayer tutorial{game, LevelBoard::Read(LevelFile("tutorial", "lvl01"))};
    tutorial.Follow(play);
    WaitForResult(play, "Tutorial_Finish", false);
    Picture(play, "tutorial_finish");
    play.Do("the tutorial level is won", [&] {
            const gcGameplay& level = game.Game()->Gameplay();
            EXPECT_TRUE(level.IsEnded());
            EXPECT_GE(level.SolvedRatio(), 1.0f);
        })
        .Close();

    EXPECT_EQ(game.Run(), kMainResult);
    EXPECT_TRUE(play.Succeeded()) << play.Failure();
    EXPECT_GE(tutorial.steps, 3);
}

// The play-through: a profile made with a typed name from the title bar, the first pack and
// its first level (the tutorial question answered with play), the level played to the win
// with one mistake and one hint, its result, the next level, the pause menu, back to the
// levels, the shop, the trophies, the help, a volume changed in the options, and the close.
// Then the game starts again in a process of its own and finds it all kept.
TEST(PlayThrough, TheWholeGameFromTheFirstStartToTheSecond) {
    testkit::TempDir home("play-through");
    Kept kept;
    std::string settingsFolder;
    {
        GameSession game(home.path());
        PlayScript& play = game.play;
        const LevelBoard board = LevelBoard::Read(LevelFile("pack_01", "lvl01"));
        const auto level = [&game]() -> gcGameplay& { return game.Game()->Gameplay(); };

        ReachTitle(play, true);
        play.ClickAt("the title bar's change-profile line", [&] { return ChangeProfileLine(play); });
        TypeProfileName(play, kProfileName);
        play.WaitAtRest(names::kPlayers);
        Picture(play, "profiles");
        play.Click(names::kPlayers, gcWindow_Players::kSelectId)
            .WaitAtRest(names::kTitle)
            .Click(names::kTitle, gcWindow_Title::kPlayId)
            .WaitAtRest(names::kPacks);
        Picture(play, "packs");
        play.ClickItem(names::kPacks, 0).WaitAtRest(names::kLevels);
        Picture(play, "levels");
        play.ClickItem(names::kLevels, 0).WaitAtRest(names::kTutorialQuestion);
        Picture(play, "tutorial_question");
        play.Click(names::kTutorialQuestion, ZAR::ZCWindow_Confirm::kNoId)
            .WaitAtRest(names::kLevelIntro);
        Picture(play, "level_intro");
        play.Click(names::kLevelIntro, gcWindow_GameStart::kCloseButton)
            .WaitFor("the level takes input", [&] {
                return LevelTakesInput(game) && PlayScript::ScreenAtRest(*game.Windows());
            });

        // A mistake: an empty cell filled.
        const auto empty = board.FirstEmpty();
        ASSERT_TRUE(empty);
        play.ClickAt("an empty cell filled by mistake",
                     [at = board.Centre(empty->first, empty->second)] { return std::optional{at}; })
            .WaitFor("the mistake counted", [&] { return level().Result().errors == 1; });
        // A hint from the hint button.
        play.ClickAt("the hint button",
                     [&]() -> std::optional<ScreenPoint> {
                         const gcControl_ButtonHint* hint = level().Controls().Hint();
                         if (!hint || !LevelTakesInput(game)) return std::nullopt;
                         return ControlPlace(*hint);
                     })
            .WaitFor("the hint landed", [&] {
                return level().Result().hintsUsed == 1 && !level().IsHintFlying() &&
                       LevelTakesInput(game);
            });
        // The picture, run by run, with a look half-way.
        const size_t runs = board.FilledRuns().size();
        DragFilledRuns(play, board, 0, runs / 2);
        play.Pause(0.4);
        Picture(play, "level");
        DragFilledRuns(play, board, runs / 2, runs);
        WaitForResult(play, "GP_Finish", true);
        Picture(play, "result");
        play.Do("the level is won with two stars", [&] {
            const auto* result = dynamic_cast<gcWindow_GameFinish*>(play.ActiveWindow("GP_Finish"));
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->StarCount(), 2);
            EXPECT_EQ(level().Result().errors, 1);
            EXPECT_EQ(level().Result().hintsUsed, 1);
            const ZAR::ZCPropertyMap* progress = game.Player()->FindLevelProgress(kFirstLevel);
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->GetUnsigned("stars"), 2u);
            EXPECT_GT(game.Player()->statistics.GetInt("money"), 0);
        });

        // The next level, paused, and left for the level screen.
        play.Click("GP_Finish", gcWindow_GameFinish::kNext)
            .WaitAtRest(names::kLevelIntro)
            .Click(names::kLevelIntro, gcWindow_GameStart::kCloseButton)
            .ClickAt("the pause button",
                     [&]() -> std::optional<ScreenPoint> {
                         const gcControl_ButtonPause* pause = level().Controls().Pause();
                         if (!pause || !LevelTakesInput(game) ||
                             !PlayScript::ScreenAtRest(*game.Windows()))
                             return std::nullopt;
                         return ControlPlace(*pause);
                     })
            .WaitAtRest(names::kPauseMenu);
        Picture(play, "pause");
        play.Do("the second level runs", [&] {
            EXPECT_EQ(game.app.Runtime()->packManager.GetCurrentLevel().Name(), "pack_01.lvl02");
        });
        play.Click(names::kPauseMenu, gcWindow_GameMenu::kExit)
            .WaitAtRest(gcWindow_GameMenu::kExitConfirm)
            .Click(gcWindow_GameMenu::kExitConfirm, ZAR::ZCWindow_Confirm::kYesId)
            .WaitAtRest(names::kLevels);
        Picture(play, "levels_won");
        play.Do("the level screen shows the win", [&] {
            const ZAR::ZCPages* grid = PlayScript::GridOf(*play.ActiveWindow(names::kLevels));
            ASSERT_TRUE(grid && grid->Items().size() >= 3);
            EXPECT_EQ(grid->Items()[0]->properties.GetUnsigned("stars"), 2u);
            EXPECT_TRUE(grid->Items()[1]->properties.GetBool("is_open"));
            EXPECT_FALSE(grid->Items()[2]->properties.GetBool("is_open"));
        });

        // The shop, the trophies, the help and the options from the side bar.
        play.Click(names::kSidebar, gcWindow_Sidebar::kShopId).WaitAtRest("Shop");
        Picture(play, "shop");
        play.Click("Shop", gcWindow_Shop::kCloseId)
            .WaitAtRest(names::kLevels)
            .Click(names::kSidebar, gcWindow_Sidebar::kTrophiesId)
            .WaitAtRest(names::kTrophies);
        Picture(play, "trophies");
        play.Click(names::kSidebar, gcWindow_Sidebar::kOptionsId)
            .WaitAtRest(names::kOptions)
            .Click(names::kOptions, gcWindow_Options::kHelpId)
            .WaitAtRest(gcWindow_HelpEx::kHelp)
            .Click(gcWindow_HelpEx::kHelp, 3)
            .WaitAtRest(gcWindow_HelpEx::kSolving);
        Picture(play, "help");
        play.Click(gcWindow_HelpEx::kSolving, 3)
            .WaitAtRest(names::kOptions)
            .DragSlider(names::kOptions, gcWindow_Options::kSoundId, 0.25f);
        Picture(play, "options");
        play.Do("the sound volume follows the slider", [&] {
            auto* options = dynamic_cast<gcWindow_Options*>(play.ActiveWindow(names::kOptions));
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(game.Player()->soundVolume, options->GetSliderValue(gcWindow_Options::kSoundId));
            EXPECT_NEAR(game.Player()->soundVolume, 0.25f, 0.02f);
        });
        play.Click(names::kOptions, gcWindow_Options::kOkId)
            .WaitFor("the options closed", [&] { return !play.ActiveWindow(names::kOptions); })
            .Do("what the game holds now", [&] { kept = Kept::Of(*game.Player()); })
            .Close();

        EXPECT_EQ(game.Run(), kMainResult);
        ASSERT_TRUE(play.Succeeded()) << play.Failure();
        settingsFolder = game.settingsFolder;
    }
    EXPECT_EQ(kept.name, kProfileName);
    EXPECT_EQ(kept.stars, 2u);
    EXPECT_NEAR(kept.soundVolume, 0.25f, 0.02f);
    pugi::xml_document players;
    const pugi::xml_node profile = SavedProfile(players, settingsFolder, kProfileName);
    ASSERT_TRUE(profile) << ReadText(fs::path(settingsFolder) / "players.xml");
    EXPECT_NEAR(profile.attribute("sound_volume").as_float(), kept.soundVolume, 1e-3);

    // The second start, in a process of its own.
    const testkit::ChildOutcome second = testkit::RunTestInChild(
        "PlayThrough.ASecondStartFindsTheGameAsItWasLeft",
        {{kSecondRunHome, home.path().string()}, {kSecondRunKept, kept.Text()}},
        std::chrono::minutes(3));
    EXPECT_TRUE(second.exited) << second.Describe();
    EXPECT_EQ(second.exitCode, kMainResult & 0xff) << second.Describe();
    pugi::xml_document again;
    const pugi::xml_node saved = SavedProfile(again, settingsFolder, kProfileName);
    ASSERT_TRUE(saved) << ReadText(fs::path(settingsFolder) / "players.xml");
    const pugi::xml_node won = saved.child("levels").find_child_by_attribute("level", "name", kFirstLevel);
    EXPECT_EQ(won.find_child_by_attribute("param", "key", "stars").attribute("value").as_uint(), 2u);
    EXPECT_EQ(saved.child("statistic")
                  .find_child_by_attribute("param", "key", "money")
                  .attribute("value")
                  .as_int(),
              kept.coins);
    EXPECT_TRUE(fs::is_regular_file(fs::path(settingsFolder) / "game.xml"));
}

// The second start of the play-through (run only by it, in a process of its own): the title
// greets the profile, the first level shows its stars, the coins and the volume are as they
// were left. The process ends with the main's code when every check held.
TEST(PlayThrough, ASecondStartFindsTheGameAsItWasLeft) {
    const char* home = std::getenv(kSecondRunHome);
    const char* keptText = std::getenv(kSecondRunKept);
    if (!home || !keptText) GTEST_SKIP() << "the second start of the play-through";
    const Kept kept = Kept::Parse(keptText);
    GameSession game(home);
    PlayScript& play = game.play;
    ReachTitle(play, false);
    play.Do("the title greets the profile", [&] {
        auto* top = dynamic_cast<gcWindow_TitleTop*>(play.ActiveWindow(names::kTitleTop));
        ASSERT_NE(top, nullptr);
        ASSERT_NE(game.Player(), nullptr);
        EXPECT_EQ(game.Player()->GetNameUtf8(), kept.name);
        EXPECT_EQ(top->PlayerName(), game.Player()->name);
    });
    play.Click(names::kTitle, gcWindow_Title::kPlayId)
        .WaitAtRest(names::kPacks)
        .ClickItem(names::kPacks, 0)
        .WaitAtRest(names::kLevels)
        .Do("the won level, its stars and the coins", [&] {
            const ZAR::ZCPages* grid = PlayScript::GridOf(*play.ActiveWindow(names::kLevels));
            ASSERT_TRUE(grid && !grid->Items().empty());
            const ZAR::ZCPagesItem& first = *grid->Items().front();
            EXPECT_EQ(first.properties.GetString("name"), kFirstLevel);
            EXPECT_EQ(first.properties.GetUnsigned("stars"), kept.stars);
            EXPECT_EQ(game.Player()->statistics.GetInt("money"), kept.coins);
        })
        .Click(names::kSidebar, gcWindow_Sidebar::kOptionsId)
        .WaitAtRest(names::kOptions)
        .Do("the sound volume on its slider", [&] {
            EXPECT_NEAR(game.Player()->soundVolume, kept.soundVolume, 1e-5);
            auto* options = dynamic_cast<gcWindow_Options*>(play.ActiveWindow(names::kOptions));
            ASSERT_NE(options, nullptr);
            // The knob stands on whole pixels.
            auto* slider = dynamic_cast<ZAR::ZC_GUI_SIMPLE_SLIDER*>(
                options->Root()->FindById(gcWindow_Options::kSoundId));
            ASSERT_TRUE(slider && slider->Travel() > 0);
            EXPECT_NEAR(slider->value, kept.soundVolume, 1.0f / slider->Travel());
        })
        .Click(names::kOptions, gcWindow_Options::kCancelId)
        .WaitFor("the options closed", [&] { return !play.ActiveWindow(names::kOptions); })
        .Close();

    const intptr_t result = game.Run();
    EXPECT_TRUE(play.Succeeded()) << play.Failure();
    std::fflush(stdout);
    std::fflush(stderr);
    // One application per process: the process ends here, with the main's code.
    std::_Exit(testing::Test::HasFailure() ? 1 : static_cast<int>(result));
}

}  // namespace
