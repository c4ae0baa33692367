// The tutorial manager: which step files become steps, and how it moves between steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/ZCWindowFactory.h"
#include "game/shell/gcTutorialManager.h"
#include "tests/game/shell/TutorialFixtures.h"

using namespace tutorial_testing;

namespace {

// The resource names its folder and file with a space between them. A file name without '_' passes
// for every postfix tried here; otherwise the part from '_' to the first '.' must match the
// postfix as a whole. So "step01_desktop.v2.xml" yields "_desktop" and passes, while "_desk" and
// "_desktop_hd" are refused although they share its beginning.
TEST(TutorialPostfixFilter, OnlyTheFileNameCounts) {
    struct Case {
        const char* resource;
        bool passes;
    };
    const Case cases[] = {
        {"tutorial/tutorial/lvl01 step01.xml", true},
        // The folders may hold '_' as pack folders do; the file has none.
        {"pack_01/tutorial/lvl_a step01.xml", true},
        {"pack_01/tutorial/lvl_a step01_desktop.xml", true},
        {"tutorial/tutorial/lvl01 step01_touch.xml", false},
        {"tutorial/tutorial/lvl01 step01_desk.xml", false},
        {"tutorial/tutorial/lvl01 step01_desktop_hd.xml", false},
        {"tutorial/tutorial/lvl01 step01_desktop", true},
        {"tutorial/tutorial/lvl01 step01_desktop.v2.xml", true},
        {"step01_desktop.xml", true},
        {"tutorial/tutorial/lvl01 step01desktop.xml", true},
        {"tutorial/tutorial/lvl01 _desktop.xml", true},
        {"tutorial/tutorial/lvl01 step01_.xml", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassesPostfixFilter(c.resource, "_desktop"), c.passes) << c.resource;
    // An empty postfix does not switch the filter off: a file that has a postfix is still refused.
    // A lone "_" counts as a postfix of its own and matches a name that ends in it.
    EXPECT_FALSE(PassesPostfixFilter("lvl01 step01_desktop.xml", ""));
    EXPECT_TRUE(PassesPostfixFilter("lvl01 step01_.xml", "_"));
}

class TutorialManagerTest : public ::testing::Test {
protected:
    // The first level has steps 0 to 2, so step 1 has a neighbour on both sides and 3 is the first
    // index past the end.
    void WriteTwoLevels() {
        scene.WriteStep("lvl01", "a.xml", StepXml("One_A", ""));
        scene.WriteStep("lvl01", "b.xml", StepXml("One_B", ""));
        scene.WriteStep("lvl01", "c.xml", StepXml("One_C", ""));
        scene.WriteStep("lvl02", "a.xml", StepXml("Two_A", ""));
    }
    // A window that is hiding can still be among the active ones, so it is passed over. Otherwise
    // a step just replaced could appear in the list beside its successor.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const ZAR::ZCWindow* window : scene.windows.ActiveWindows())
            if (!window->IsHiding()) names.push_back(window->name);
        return names;
    }
    TutorialScene scene;
};

using Names = std::vector<std::string>;

TEST_F(TutorialManagerTest, BuildsEachLevelsStepsInFolderOrder) {
    // Written before "a.xml" on purpose: One_A still has to come first, which shows that the order
    // follows the file names and not the order of writing.
    scene.WriteStep("lvl01", "b.xml", StepXml("One_B", ""));
    scene.WriteStep("lvl01", "a.xml", StepXml("One_A", ""));
    scene.WriteStep("lvl01", "c_touch.xml", StepXml("One_Touch", ""));
    scene.WriteStep("lvl01", "c_desktop.xml", StepXml("One_Desktop", ""));
    // A window of another class in the folder loads, but is no step.
    scene.WriteStep("lvl01", "d.xml", "<window _type=\"G_WINDOW_SIMPLE\" _name=\"One_Picture\"/>");
    scene.WriteStep("lvl03", "a.xml", "<window _type=\"G_WINDOW_SIMPLE\" _name=\"Three\"/>");
    scene.resources.Write("tutorial/lvl02.xml", "<level/>");
    scene.Build();
    const auto* steps = scene.manager.Steps("tutorial.lvl01");
    ASSERT_NE(steps, nullptr);
    Names names;
    for (const gcWindow_TutorialStep* step : *steps) {
        names.push_back(step->name);
        EXPECT_EQ(step->owner, &scene.manager);
    }
    EXPECT_EQ(names, (Names{"One_A", "One_B", "One_Desktop"}));
    EXPECT_NE(scene.windows.FindWindow("One_Picture"), nullptr);
    EXPECT_EQ(scene.windows.FindWindow("One_Touch"), nullptr) << "filtered out: never loaded";
    // A level without steps has no entry, so the answer is null and not an empty list. Callers
    // have to test the pointer before they use it.
    EXPECT_EQ(scene.manager.Steps("tutorial.lvl02"), nullptr) << "no folder";
    EXPECT_EQ(scene.manager.Steps("tutorial.lvl03"), nullptr) << "no step in it";
    // The step class comes from the window factory: the game's creator never sees it.
    EXPECT_TRUE(ZAR::ZCWindowFactory::IsRegistered(gcWindow_TutorialStep::kType));
    for (const std::string& type : TutorialScene::OfferedTypes())
        EXPECT_NE(type, gcWindow_TutorialStep::kType);
}

TEST_F(TutorialManagerTest, StepsWithoutANameOrWithATakenOneAreRefused) {
    scene.WriteStep("lvl01", "a.xml", StepXml("", ""));
    scene.WriteStep("lvl01", "b.xml", StepXml("One", ""));
    scene.WriteStep("lvl01", "c.xml", StepXml("One", ""));
    scene.WriteStep("lvl01", "d.xml", StepXml("Fade_Transition", ""));
    scene.WriteStep("lvl01", "e.xml", StepXml("Two", ""));
    testing::internal::CaptureStderr();
    scene.Build();
    // Taken before the first ASSERT, which leaves the test when it fails. The capture would then
    // stay on and disturb the next test that starts one.
    const std::string messages = testing::internal::GetCapturedStderr();
    const auto* steps = scene.manager.Steps("tutorial.lvl01");
    ASSERT_NE(steps, nullptr);
    // A refused file does not stop the ones after it and leaves no gap: "b.xml" is step 0 and
    // "e.xml", the fifth file, is step 1. The names are compared with all windows and not just
    // with steps, which is why "d.xml" fails against the fade.
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0]->name, "One");
    EXPECT_EQ((*steps)[1]->name, "Two");
    EXPECT_NE(messages.find("a.xml\": it has no \"_name\""), std::string::npos) << messages;
    EXPECT_NE(messages.find("c.xml\": another window is named \"One\""), std::string::npos);
    EXPECT_NE(messages.find("d.xml\": another window is named \"Fade_Transition\""),
              std::string::npos);
    EXPECT_EQ(scene.windows.Windows().size(), 3u) << "the fade and the two steps";
}

TEST_F(TutorialManagerTest, ALevelNameKeepsItsFirstSteps) {
    scene.WriteStep("lvl01", "a.xml", StepXml("First", ""));
    scene.resources.Write("extra/a.xml", StepXml("Second", ""));
    ASSERT_EQ(scene.resources.Mount("extra"), 1);
    scene.Build();
    // A second build for the same level, with its file list given by hand. The file is loaded and
    // its window added to the window manager, but the level's list stays as the first build made
    // it.
    scene.manager.Build({{"tutorial.lvl01", {"extra a.xml"}}}, &scene.windows, "_desktop");
    EXPECT_NE(scene.windows.FindWindow("Second"), nullptr);
    const auto* steps = scene.manager.Steps("tutorial.lvl01");
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->size(), 1u);
    EXPECT_EQ((*steps)[0]->name, "First");
}

TEST_F(TutorialManagerTest, StepsFollowOneAnotherAndAnUnknownOneClosesTheCurrent) {
    WriteTwoLevels();
    scene.Build();
    scene.manager.ShowStep("tutorial.lvl01", 0);
    EXPECT_EQ(Shown(), (Names{"One_A"}));
    scene.manager.NextStep();
    scene.Frame();
    EXPECT_EQ(Shown(), (Names{"One_B"}));
    EXPECT_EQ(scene.manager.CurrentIndex(), 1);
    // An unknown tutorial, or a step past the end, closes the step and leaves name and index.
    for (auto [tutorial, index] :
         {std::pair{"tutorial.lvl09", 0}, {"tutorial.lvl01", 3}, {"tutorial.lvl01", -1}}) {
        // Each round starts from step 1 again, so there is a step on screen to close and a known
        // name and index that must remain. The three requests are an unknown tutorial, index 3 of
        // a level whose last is 2, and a negative index.
        scene.manager.ShowStep("tutorial.lvl01", 1);
        scene.Frame();
        scene.manager.ShowStep(tutorial, index);
        scene.Frame();
        EXPECT_TRUE(Shown().empty()) << tutorial << " " << index;
        EXPECT_EQ(scene.manager.CurrentStep(), nullptr);
        EXPECT_EQ(scene.manager.CurrentTutorial(), "tutorial.lvl01");
        EXPECT_EQ(scene.manager.CurrentIndex(), 1);
    }
    // Past the last step the tutorial closes; the name and index stay.
    scene.manager.ShowStep("tutorial.lvl01", 2);
    scene.manager.NextStep();
    scene.Frame();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(scene.manager.CurrentIndex(), 2);
}

TEST_F(TutorialManagerTest, AskingForTheStepOnScreenRestartsIt) {
    scene.WriteStep("lvl01", "a.xml",
                    StepXml("One", Messages("messages_start", {{"start", ""}}) +
                                       Messages("messages_end", {{"end", ""}})));
    scene.Build();
    scene.manager.ShowStep("tutorial.lvl01", 0);
    scene.Frame();
    // Taking the commands also empties the list, so each later check sees just what was sent since
    // the one before.
    EXPECT_EQ(scene.TakeCommands(), (Names{"start"}));
    gcWindow_TutorialStep* step = scene.Step("lvl01", 0);
    scene.manager.ShowStep("tutorial.lvl01", 0);
    // No frame runs between the request and this check: the restart sends the end messages and
    // then the start messages within the call itself.
    EXPECT_EQ(scene.TakeCommands(), (Names{"end", "start"}));
    EXPECT_TRUE(step->IsShown());
    EXPECT_FALSE(step->IsHiding()) << "restarted, not hidden and shown";
    // A step that was closed from outside shows again instead.
    step->Hide(true);
    scene.Frame();
    scene.TakeCommands();
    scene.manager.ShowStep("tutorial.lvl01", 0);
    EXPECT_EQ(scene.TakeCommands(), (Names{"start"}));
    EXPECT_TRUE(step->IsShown());
}

// A step with "is_in_stack" waits behind the windows already queued; replaced before its turn
// it leaves the queue and never comes up.
TEST_F(TutorialManagerTest, AQueuedStepWaitsItsTurnAndLeavesTheQueueWhenReplaced) {
    scene.WriteStep("lvl01", "a.xml", StepXml("Queued", "", {{"is_in_stack", "true"}}));
    scene.WriteStep("lvl01", "b.xml", StepXml("Next", ""));
    scene.Build();
    scene.windows.Enqueue("Fade_Transition");
    scene.manager.ShowStep("tutorial.lvl01", 0);
    // The fade was queued first and the step second, so asking for the step only puts it in line.
    EXPECT_EQ(scene.windows.Queue().size(), 2u);
    EXPECT_FALSE(scene.Step("lvl01", 0)->IsShown());
    // Its turn comes when the fade closes.
    scene.Frames(3);
    // The result is used without a check, so the frames before this must have brought the fade up.
    scene.windows.FindActiveWindow("Fade_Transition")->Hide(true);
    scene.Frames(2);
    EXPECT_TRUE(scene.Step("lvl01", 0)->IsShown());
    // Again, and replaced while it waits.
    scene.manager.CloseStep();
    scene.Frames(2);
    scene.windows.Enqueue("Fade_Transition");
    scene.manager.ShowStep("tutorial.lvl01", 0);
    scene.manager.ShowStep("tutorial.lvl01", 1);
    // Step 1 is not a queued one. Replacing step 0 takes its entry out, from two down to one, and
    // leaves the fade's own in place.
    EXPECT_EQ(scene.windows.Queue().size(), 1u);
    scene.Frames(3);
    scene.windows.FindActiveWindow("Fade_Transition")->Hide(true);
    scene.Frames(3);
    // With the fade gone the queue moves on. Had the entry of step 0 been left behind, it would
    // come up now, over the step that replaced it.
    EXPECT_FALSE(scene.Step("lvl01", 0)->IsShown());
    EXPECT_TRUE(scene.Step("lvl01", 1)->IsShown());
}

TEST_F(TutorialManagerTest, ClosingIsSafeWhenTheLevelHasClearedTheStepAlready) {
    WriteTwoLevels();
    scene.Build();
    scene.manager.ShowStep("tutorial.lvl01", 1);
    scene.manager.CloseStep();
    EXPECT_EQ(scene.manager.CurrentStep(), nullptr);
    // Closing forgets the tutorial's name as well, whereas a request for an unknown step keeps it.
    // The next and restart calls below therefore have no tutorial to work on and must show
    // nothing.
    EXPECT_TRUE(scene.manager.CurrentTutorial().empty());
    scene.manager.CloseStep();
    scene.manager.ShowStep("none", 0);
    scene.manager.NextStep();
    scene.manager.RestartTutorial();
    scene.Frame();
    EXPECT_TRUE(Shown().empty());
    // The level's restart shows step 0 of the current tutorial.
    scene.manager.ShowStep("tutorial.lvl01", 2);
    scene.manager.RestartTutorial();
    scene.Frame();
    EXPECT_EQ(Shown(), (Names{"One_A"}));
}

}  // namespace
