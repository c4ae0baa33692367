// The shipped tutorial through the real readers and the real board: every step loads without a
// word, its texts are English strings, it covers none of its level's cells, its commands play on
// its level, and every tutorial level can be played from its first step to its last.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_PANEL9.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/DirectoryListing.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcBot_Message.h"
#include "tests/game/shell/ShippedTutorial.h"
#include "tests/support/RecordingDevice.h"

using namespace tutorial_testing;

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 5;

void Walk(ZAR::ZC_GUI_OBJECT* widget, const std::function<void(ZAR::ZC_GUI_OBJECT*)>& visit) {
    visit(widget);
    for (ZAR::ZC_GUI_OBJECT* child : widget->Children()) Walk(child, visit);
}

struct Box {
    float left, top, right, bottom;
    bool Meets(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

class ShippedTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        tutorial = std::make_unique<ShippedTutorial>();
        complaints = testing::internal::GetCapturedStderr();
    }
    // Where the level's board and its frame lie.
    Box BoardBox() const {
        const gcGridSettings& s = tutorial->screen.settings;
        const float frame = 8.0f;
        return {s.cornerX - frame, s.cornerY - frame, s.cornerX + float(s.boardWidth) + frame,
                s.cornerY + float(s.boardHeight) + frame};
    }
    static Box WidgetBox(ZAR::ZC_GUI_OBJECT* widget, float width, float height) {
        const ZAR::ZS_TRANSFORM3 world = widget->transform.GetWorld();
        const bool turned = std::abs(std::sin(world.rotZ)) > 0.5f;
        const float w = turned ? height : width, h = turned ? width : height;
        return {world.posX - w / 2, world.posY - h / 2, world.posX + w / 2, world.posY + h / 2};
    }
    // The event that does an action, as the level fires it.
    void DoAction(const std::string& action) {
        ZAR::gBroadcaster& hub = tutorial->screen.hub;
        if (action == gcWindow_TutorialStep::kUseHint) hub.Fire(GEGame::kHintApplied, true);
        if (action == gcWindow_TutorialStep::kUseStore) hub.Fire(GEGame::kShopOpening, false);
        if (action == gcWindow_TutorialStep::kCloseStore) hub.Fire(GEGame::kShopClosed, true);
        if (action == gcWindow_TutorialStep::kLevelDidComplete) {
            // The player solves the rest; the level reports the win.
            const gcProcess& board = tutorial->screen.board;
            for (gcElement* cell : board.Cells(kAllCells))
                if (!cell->opened) {
                    EXPECT_FALSE(cell->blocked) << cell->column << " " << cell->row;
                    tutorial->Stroke({cell->column, cell->row}, {cell->column, cell->row},
                                     cell->type);
                }
            EXPECT_GE(board.SolvedRatio(), 1.0f);
            hub.Fire(GEGame::kLevelCompleted, false);
        }
        tutorial->Frames(2);
    }

    testkit::RecordingDevice device;
    std::unique_ptr<ShippedTutorial> tutorial;
    std::string complaints;
};

TEST_F(ShippedTutorialTest, EveryStepLoadsWithItsPicturesFontsAndTexts) {
    EXPECT_EQ(complaints, "");
    std::set<std::string> names;
    const std::set<std::string> actions = {"use_reset",   "use_hint",           "use_store",
                                           "close_store", "level_did_complete", "buy::hint_start"};
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(ShippedTutorial::Name(level));
        const auto& steps = tutorial->Steps(level);
        size_t files = 0;
        for (const std::string& file :
             ZAR::ListFiles("tutorial/tutorial/lvl0" + std::to_string(level)))
            files += PassesPostfixFilter(file, ShippedTutorialPostfix()) ? 1 : 0;
        EXPECT_EQ(steps.size(), files);
        EXPECT_GE(steps.size(), 3u);
        for (gcWindow_TutorialStep* step : steps) {
            SCOPED_TRACE(step->name);
            EXPECT_TRUE(names.insert(step->name).second);
            step->Activate();
            Walk(step->Root(), [&](ZAR::ZC_GUI_OBJECT* widget) {
                if (auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(widget)) {
                    EXPECT_TRUE(label->IsLoaded()) << label->FontDescriptionName();
                    EXPECT_NE(label->font.color, 0xFFFFFFFFu) << "labels name their colour";
                    EXPECT_FALSE(label->Text().empty());
                    EXPECT_EQ(label->Text().find(L"_txt_"), std::wstring::npos)
                        << "a key without an English text";
                }
                if (auto* image = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(widget)) {
                    EXPECT_TRUE(image->animation.HasRealTexture()) << image->Id();
                }
                if (auto* button = dynamic_cast<ZAR::ZC_GUI_BUTTON5*>(widget)) {
                    ASSERT_NE(button->Quad(), nullptr);
                    EXPECT_FALSE(ZAR::IsDefaultTexture(button->Quad()->texture));
                }
            });
            for (const char* key : {"button_next", "button_start_game"})
                if (step->settings.Has(key))
                    EXPECT_NE(dynamic_cast<ZAR::ZC_GUI_BUTTON5*>(
                                  step->Root()->FindById(step->settings.GetInt(key))),
                              nullptr)
                        << key;
            for (const std::string& action : step->actions)
                EXPECT_TRUE(actions.count(action)) << action;
            // A step that waits for the player can say what went wrong, but not over the shop.
            if (step->elementsCondition && !step->HasAction("close_store"))
                EXPECT_NE(step->errorImage, nullptr);
            // A step without a condition needs a way on.
            if (!step->elementsCondition) {
                EXPECT_TRUE(step->settings.Has("button_next"));
            }
            step->Deactivate();
        }
    }
}

// Each step window lies on the screen, and neither its panel nor its arrow covers its level's
// board; the steps of a level ask for different cells, all of them on the board.
TEST_F(ShippedTutorialTest, NoStepCoversItsLevelsCells) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(ShippedTutorial::Name(level));
        ASSERT_TRUE(tutorial->Load(level));
        const Box board = BoardBox();
        std::set<std::pair<int, int>> asked;
        for (gcWindow_TutorialStep* step : tutorial->Steps(level)) {
            SCOPED_TRACE(step->name);
            step->placement = step->shownPlacement;
            step->Activate();
            Walk(step->Root(), [&](ZAR::ZC_GUI_OBJECT* widget) {
                Box box{};
                if (auto* panel = dynamic_cast<ZAR::ZC_GUI_PANEL9*>(widget))
                    box = WidgetBox(panel, panel->Width(), panel->Height());
                else if (auto* image = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(widget))
                    box = WidgetBox(image, image->GetWidth(), image->GetHeight());
                else
                    return;
                EXPECT_FALSE(box.Meets(board))
                    << "widget " << widget->Id() << " at " << box.left << " " << box.top;
                EXPECT_GE(box.left, 0.0f);
                EXPECT_GE(box.top, 0.0f);
                EXPECT_LE(box.right, 1024.0f);
                EXPECT_LE(box.bottom, 768.0f);
            });
            for (const ZAR::ZS_VECTOR2i& cell : step->elements) {
                EXPECT_NE(tutorial->screen.board.CellAt(cell), nullptr) << cell.x << " " << cell.y;
                EXPECT_TRUE(asked.insert({cell.x, cell.y}).second) << cell.x << " " << cell.y;
            }
            step->Deactivate();
        }
    }
}

// The player's road through every tutorial level: each step's cells opened with the right
// tool, its actions done, its buttons pressed, until the last step has closed. Every command
// the steps send plays on the level without a word.
TEST_F(ShippedTutorialTest, EveryLevelPlaysFromItsFirstStepToItsLast) {
    testing::internal::CaptureStderr();
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(ShippedTutorial::Name(level));
        ASSERT_TRUE(tutorial->Load(level));
        gcTutorialManager& manager = tutorial->manager;
        manager.ShowStep(ShippedTutorial::Name(level), 0);
        tutorial->Frames(60);
        int moves = 0;
        while (gcWindow_TutorialStep* step = manager.CurrentStep()) {
            SCOPED_TRACE(step->name);
            ASSERT_LT(++moves, 40);
            if (!step->actions.empty()) {
                DoAction(step->actions.front());
            } else if (step->elementsCondition) {
                for (const ZAR::ZS_VECTOR2i& place : step->elements) {
                    gcElement* cell = tutorial->screen.board.CellAt(place);
                    ASSERT_NE(cell, nullptr);
                    EXPECT_FALSE(cell->blocked) << "a cell the step asks for is open to a click";
                    EXPECT_FALSE(cell->opened) << "and not opened yet";
                    tutorial->Stroke(place, place, cell->type);
                }
            } else {
                step->OnButton(step->settings.GetInt("button_next"));
            }
            tutorial->Frames(60);
            EXPECT_NE(manager.CurrentStep(), step) << "the step moved on";
        }
        EXPECT_GE(tutorial->screen.board.SolvedRatio(), 1.0f);
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, "");
}

}  // namespace
