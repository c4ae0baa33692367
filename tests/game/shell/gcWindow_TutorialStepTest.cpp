// A tutorial step in a level: its start and end commands, what it waits for, the wrong moves it
// takes back, its buttons, and the hub events it follows, with the real hub and a fake level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/ZC_GUI_IMAGE.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcBot_Message.h"
#include "tests/game/shell/TutorialFixtures.h"

using namespace tutorial_testing;

namespace {

using Names = std::vector<std::string>;

constexpr uint32_t kErrorStart = 0xFFE5675A;
constexpr uint32_t kErrorEnd = 0x40E5675A;

// The error picture (id 9, with a label inside) and the settings that name it.
const std::string kErrorGui =
    "<GUI><IMAGE ID=\"9\"><FILE>shade.png</FILE><SIZE>200 40</SIZE><CONTEXT>"
    "<IMAGE ID=\"10\"><FILE>mark.png</FILE></IMAGE></CONTEXT></IMAGE></GUI>";
const std::vector<std::pair<std::string, std::string>> kErrorSettings = {
    {"error_time", "0.2"},
    {"error_color_start", "FFE5675A"},
    {"error_color_end", "40E5675A"},
    {"error_id", "9"}};

std::string Finish(const std::string& cells, const Names& actions = {}) {
    std::string xml = "<finish>";
    if (!cells.empty()) xml += "<elements value=\"" + cells + "\"/>";
    for (const std::string& action : actions) xml += "<action value=\"" + action + "\"/>";
    return xml + "</finish>";
}

class TutorialStepTest : public ::testing::Test {
protected:
    // The steps of tutorial.lvl01, built, and its first step shown.
    void Start(const Names& steps) {
        for (size_t i = 0; i < steps.size(); ++i)
            scene.WriteStep("lvl01", "s" + std::to_string(10 + i) + ".xml", steps[i]);
        scene.Build();
        scene.manager.ShowStep("tutorial.lvl01", 0);
        scene.Frame();
        scene.TakeCommands();
    }
    std::string Current() const {
        const gcWindow_TutorialStep* step = scene.manager.CurrentStep();
        return step ? step->name : "";
    }
    gcWindow_TutorialStep* Step(size_t index) const { return scene.Step("lvl01", index); }
    uint32_t ErrorColour(size_t step) const {
        return Step(step)->errorImage->animation.vertices[0].color;
    }
    bool ErrorShown(size_t step) const {
        const ZAR::ZC_GUI_IMAGE* image = Step(step)->errorImage;
        return image->visible && image->Children()[0]->visible;
    }

    TutorialScene scene;
};

TEST_F(TutorialStepTest, WaitsForItsCellsInOneStrokeOrInSeveral) {
    for (const Names& strokes :
         {Names{"2 3|4 3"}, Names{"2 3", "4 3"}, Names{"4 3", "0 0", "2 3"}}) {
        TutorialScene fresh;
        fresh.WriteStep("lvl01", "a.xml", StepXml("Cells", Finish("2 3|4 3")));
        fresh.WriteStep("lvl01", "b.xml", StepXml("After", ""));
        fresh.Build();
        fresh.manager.ShowStep("tutorial.lvl01", 0);
        for (size_t i = 0; i < strokes.size(); ++i) {
            EXPECT_EQ(fresh.manager.CurrentIndex(), 0) << strokes[i];
            fresh.Open(strokes[i]);
        }
        EXPECT_EQ(fresh.manager.CurrentIndex(), 1) << strokes.size() << " strokes";
        EXPECT_EQ(fresh.TakeCommands(), Names{}) << "no move was taken back";
    }
}

TEST_F(TutorialStepTest, AWrongMoveIsTakenBackWithAFlash) {
    Start({StepXml("Cells", kErrorGui + Finish("2 3|4 3"), kErrorSettings)});
    EXPECT_FALSE(ErrorShown(0));
    scene.Open("2 3");
    scene.Open("4 3|3 3", false);
    EXPECT_EQ(scene.TakeCommands(), (Names{"gameplay::process::undo"}));
    EXPECT_EQ(Current(), "Cells");
    EXPECT_EQ(Step(0)->remainingElements.size(), 1u) << "the taken-back stroke does not count";
    ASSERT_TRUE(ErrorShown(0));
    EXPECT_EQ(ErrorColour(0), kErrorStart);
    // 0.2 s to the end colour, 0.2 s back, then it stays in the start colour.
    std::vector<uint32_t> alphas;
    for (int i = 0; i < 20; ++i) {
        scene.Frame(0.05f);
        alphas.push_back(ErrorColour(0) >> 24);
        EXPECT_EQ(ErrorColour(0) & 0xFFFFFFu, kErrorStart & 0xFFFFFFu);
    }
    const auto lowest = std::min_element(alphas.begin(), alphas.end());
    EXPECT_EQ(*lowest, kErrorEnd >> 24);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), lowest, std::greater<uint32_t>()));
    EXPECT_TRUE(std::is_sorted(lowest, alphas.end()));
    EXPECT_TRUE(std::any_of(alphas.begin(), alphas.end(),
                            [](uint32_t a) { return a > 0x40u && a < 0xFFu; }));
    EXPECT_EQ(alphas.back(), 0xFFu);
    EXPECT_TRUE(ErrorShown(0));
    EXPECT_EQ(Step(0)->flashBots.Count(), 0u);
}

// Asked for again, the step starts over: every cell to open, its error picture hidden.
TEST_F(TutorialStepTest, ARestartedStepStartsOverAndAStepShownAgainToo) {
    Start({StepXml("Cells", kErrorGui + Finish("2 3|4 3"), kErrorSettings), StepXml("After", "")});
    scene.Open("2 3");
    scene.Open("1 1", false);
    ASSERT_TRUE(ErrorShown(0));
    scene.manager.ShowStep("tutorial.lvl01", 0);
    EXPECT_EQ(Step(0)->remainingElements.size(), 2u);
    EXPECT_FALSE(ErrorShown(0));
    scene.Open("2 3");
    scene.Open("4 3");
    EXPECT_EQ(Current(), "After");
}

TEST_F(TutorialStepTest, AnOpeningOnAStepThatWaitsForAnActionIsWrongButTheHintsOwnIsNot) {
    Start({StepXml("UseHint", kErrorGui + Finish("", {"use_hint"}), kErrorSettings),
           StepXml("Cells", Finish("1 1|2 2"))});
    scene.Open("0 0");
    EXPECT_EQ(scene.TakeCommands(), (Names{"gameplay::process::undo"}));
    EXPECT_TRUE(ErrorShown(0));
    // The hint: it starts, arrives (the step advances), and its cell opens a frame later.
    scene.Hint("1 1");
    EXPECT_EQ(Current(), "Cells");
    EXPECT_EQ(scene.TakeCommands(), Names{}) << "the hint's opening is kept";
    EXPECT_EQ(Step(1)->remainingElements.size(), 1u) << "and counts";
    scene.Open("2 2");
    EXPECT_EQ(scene.manager.CurrentStep(), nullptr);
}

TEST_F(TutorialStepTest, TheHintsOpeningCountsOnAStepShownBeforeItArrivesToo) {
    Start({StepXml("Reset", Finish("", {"use_reset"}))});
    scene.Hint("3 3");
    EXPECT_EQ(scene.TakeCommands(), Names{});
    scene.Open("3 4");
    EXPECT_EQ(scene.TakeCommands(), (Names{"gameplay::process::undo"}));
}

// Each action is done by one hub event; the step advances on its own action only.
TEST_F(TutorialStepTest, ActionsAdvanceOnTheirEvents) {
    struct Case {
        const char* action;
        std::function<void(TutorialScene&)> fire;
    };
    const auto fire = [](int32_t event, bool queued) {
        return [=](TutorialScene& s) {
            s.hub.Fire(event, queued);
            s.Frame();
        };
    };
    const Case cases[] = {
        {"use_reset", fire(GEGame::kSelectionReset, false)},
        {"use_hint", fire(GEGame::kHintApplied, true)},
        {"use_store", fire(GEGame::kShopOpening, false)},
        {"close_store", fire(GEGame::kShopClosed, true)},
        {"level_did_complete", fire(GEGame::kLevelCompleted, false)},
        {"buy::refill_hint", [](TutorialScene& s) { s.hub.FireString("refill_hint"); }},
    };
    for (const Case& c : cases) {
        TutorialScene fresh;
        fresh.WriteStep("lvl01", "a.xml", StepXml("Act", Finish("", {c.action})));
        fresh.Build();
        fresh.manager.ShowStep("tutorial.lvl01", 0);
        fresh.Frame();
        // Every other action's event leaves the step where it is.
        for (const Case& other : cases)
            if (&other != &c) other.fire(fresh);
        fresh.hub.FireString("life");
        ASSERT_NE(fresh.manager.CurrentStep(), nullptr) << c.action;
        c.fire(fresh);
        EXPECT_EQ(fresh.manager.CurrentStep(), nullptr) << c.action;
    }
}

TEST_F(TutorialStepTest, AStepThatWaitsForTheWinIgnoresOpeningsButNotWrongOnes) {
    Start({StepXml("Win", Finish("", {"level_did_complete"}))});
    scene.Open("0 0|0 1");
    EXPECT_EQ(scene.TakeCommands(), Names{});
    scene.Open("1 1", false);
    EXPECT_EQ(scene.TakeCommands(), (Names{"gameplay::process::undo"}));
    scene.hub.Fire(GEGame::kLevelCompleted, false);
    EXPECT_EQ(scene.manager.CurrentStep(), nullptr);
}

// A delayed start command waits while the level is paused and fires when the rest of its time
// has passed after the resume.
TEST_F(TutorialStepTest, ADelayedCommandWaitsOutThePause) {
    scene.WriteStep("lvl01", "a.xml", StepXml("Late", Messages("messages_start", {{"late", "2"}})));
    scene.Build();
    scene.manager.ShowStep("tutorial.lvl01", 0);
    scene.Frames(4, 0.25f);
    EXPECT_EQ(scene.TakeCommands(), Names{});
    // The pause menu pauses the level, which queues event 7: it arrives after this frame's
    // windows, 1.25 s after the show.
    scene.hub.Fire(GEGame::kPaused, true);
    scene.Frame(0.25f);
    scene.Frames(20, 0.25f);
    EXPECT_EQ(scene.TakeCommands(), Names{});
    scene.hub.Fire(GEGame::kResumed, true);
    scene.Frame(0.25f);
    scene.Frames(2, 0.25f);
    EXPECT_EQ(scene.TakeCommands(), Names{}) << "a quarter of a second left";
    scene.Frames(2, 0.25f);
    EXPECT_EQ(scene.TakeCommands(), (Names{"late"}));
    scene.Frames(10, 0.25f);
    EXPECT_EQ(scene.TakeCommands(), Names{});
}

// What a step started belongs to that showing: its delayed commands and its pause go with it.
TEST_F(TutorialStepTest, NothingOfAStepOutlivesItsShowing) {
    Start({StepXml("First", Messages("messages_start", {{"late", "1"}, {"now", ""}}) +
                                Messages("messages_end", {{"bye", "5"}})),
           StepXml("Second", "")});
    scene.hub.Fire(GEGame::kPaused, true);
    scene.Frames(2, 0.25f);
    RouteGameCommand("gameplay::tutorial::next_step");
    EXPECT_EQ(scene.TakeCommands(), (Names{"gameplay::tutorial::next_step", "bye"}))
        << "end commands go at once, whatever their delay";
    scene.Frames(12, 0.25f);
    EXPECT_EQ(scene.TakeCommands(), Names{}) << "the delayed command went with the step";
    EXPECT_EQ(Step(0)->stepBots.Count(), 0u);
    // The level restarts: the first step again, unpaused, its delayed command after its time.
    scene.manager.RestartTutorial();
    EXPECT_EQ(scene.TakeCommands(), (Names{"now"}));
    EXPECT_FALSE(Step(0)->stepBots.paused);
    scene.Frames(3, 0.25f);
    EXPECT_EQ(scene.TakeCommands(), Names{});
    scene.Frames(2, 0.25f);
    EXPECT_EQ(scene.TakeCommands(), (Names{"late"}));
}

// A step is on the hub only while shown, and once its hide has begun it takes no more events:
// the step that replaced it alone answers.
TEST_F(TutorialStepTest, OnlyTheStepOnScreenListens) {
    scene.WriteStep("lvl01", "a.xml", StepXml("First", Finish("0 0")));
    scene.WriteStep("lvl01", "b.xml", StepXml("Second", Finish("1 1")));
    scene.Build();
    EXPECT_FALSE(scene.hub.IsRegistered(&Step(0)->listener));
    scene.manager.ShowStep("tutorial.lvl01", 0);
    EXPECT_TRUE(scene.hub.IsRegistered(&Step(0)->listener));
    scene.Open("0 0");
    EXPECT_EQ(Current(), "Second");
    EXPECT_TRUE(Step(0)->IsHiding());
    scene.Open("3 3", false);
    EXPECT_EQ(scene.TakeCommands(), (Names{"gameplay::process::undo"})) << "once, by the second";
    scene.Frame();
    EXPECT_FALSE(scene.hub.IsRegistered(&Step(0)->listener));
    EXPECT_TRUE(scene.hub.IsRegistered(&Step(1)->listener));
}

TEST_F(TutorialStepTest, TheNextButtonAdvances) {
    Start({StepXml("First", "", {{"button_next", "3"}, {"button_start_game", "4"}}),
           StepXml("Second", "")});
    Step(0)->OnButton(7);
    EXPECT_EQ(Current(), "First");
    Step(0)->OnButton(3);
    EXPECT_EQ(Current(), "Second");
}

// The start button leaves the tutorial for the first regular level through the fade; without a
// regular pack there is nowhere to go and it does nothing.
TEST_F(TutorialStepTest, TheStartButtonGoesToTheFirstRegularLevelWhenThereIsOne) {
    Names started;
    const auto start = [&](const std::string& level) {
        started.push_back(level);
        return true;
    };
    Start({StepXml("Last", "", {{"button_start_game", "4"}})});
    scene.manager.game.startLevel = start;
    Step(0)->OnButton(4);
    EXPECT_EQ(scene.windows.FindActiveWindow("Fade_Transition"), nullptr);
    EXPECT_EQ(Current(), "Last");
    scene.Frames(5);
    EXPECT_TRUE(started.empty());

    TutorialScene withPacks;
    withPacks.WriteStep("lvl01", "a.xml", StepXml("Last", "", {{"button_start_game", "4"}}));
    withPacks.WriteLevel("pack_01", "lvl01");
    withPacks.WriteLevel("pack_01", "lvl02");
    withPacks.Build();
    withPacks.manager.game.startLevel = start;
    withPacks.manager.ShowStep("tutorial.lvl01", 0);
    withPacks.Frame();
    gcWindow_TutorialStep* step = withPacks.manager.CurrentStep();
    ASSERT_NE(step, nullptr);
    step->OnButton(4);
    ZAR::ZCWindow* fade = withPacks.windows.FindActiveWindow("Fade_Transition");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(started.empty()) << "the level starts behind the fade";
    for (int i = 0; i < 10 && started.empty(); ++i) withPacks.Frame();
    withPacks.Frame();
    EXPECT_EQ(started, (Names{"pack_01.lvl01"}));
    EXPECT_EQ(withPacks.manager.CurrentStep(), nullptr);
    EXPECT_TRUE(withPacks.manager.CurrentTutorial().empty());
    EXPECT_FALSE(step->IsShown());
    EXPECT_TRUE(fade->IsHiding());
    EXPECT_FALSE(fade->observers.showEnd.IsSet());
}

TEST_F(TutorialStepTest, BadDescriptionsAreToldAndLeftOut) {
    testing::internal::CaptureStderr();
    Start({StepXml("Bad",
                   "<GUI><PANEL ID=\"9\"><SIZE>10 10</SIZE></PANEL></GUI>" +
                       Messages("messages_start", {{"gameplay::tutorial::next_step", ""},
                                                   {"gameplay::tutorial::next_step", "0.5"}}) +
                       Finish("0 0"),
                   kErrorSettings)});
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("may not ask for the next step at once"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("\"error_id\" 9 is no image"), std::string::npos) << messages;
    ASSERT_EQ(Step(0)->startMessages.size(), 1u);
    EXPECT_EQ(Step(0)->startMessages[0].delay, 0.5f);
    EXPECT_EQ(Current(), "Bad");
    // Without its picture a wrong move is still taken back.
    scene.Open("0 0", false);
    EXPECT_EQ(scene.TakeCommands(), (Names{"gameplay::process::undo"}));
}

}  // namespace
