/*
 * Turns small property maps into bots through CreateBotsFromDescription and checks how many start,
 * which target they hold and what is written to stderr. The fake targets stand for the scene: a
 * bot starts when its id is found there, and it is added to the given list. A stderr capture has
 * to be read back before the next one begins, so each capture encloses just the calls it is about.
 */
#include <gtest/gtest.h>

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/BotDescription.h"
#include "engine/scene/ZCBot_Animation.h"
#include "engine/scene/ZCBot_GuiShow.h"
#include "engine/scene/ZCBot_Move.h"
#include "engine/scene/ZCBot_MoveLoop.h"
#include "tests/support/FakeBotTargets.h"

namespace ZAR {
namespace {

using namespace testkit;

// Every value is passed as text, even the time. No positions are set, so a test that needs them
// adds them.
ZCPropertyMap Description(const std::string& type, const std::string& gui) {
    ZCPropertyMap description;
    description.SetString("type", type);
    description.SetString("gui", gui);
    description.SetString("time", "1");
    return description;
}

class BotDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Indexing alone creates an entry: widgets 3 and 7 and animation 5 exist, and the tests
        // rely on other ids being absent.
        targets.widgets[3];
        targets.widgets[7];
        targets.animations[5];
    }
    FakeBotTargets targets;
    ZC_BOT_LIST bots;
};

TEST_F(BotDescriptionTest, EachTypeStartsItsBotOnTheNamedTarget) {
    EXPECT_EQ(CreateBotsFromDescription(Description("move", "3"), targets, bots), 1);
    EXPECT_EQ(CreateBotsFromDescription(Description("move_loop", "7"), targets, bots), 1);
    EXPECT_EQ(CreateBotsFromDescription(Description("animation", "5"), targets, bots), 1);
    ASSERT_EQ(bots.Count(), 3u);
    // Comparing addresses shows that the bot works on the target itself and not on a copy.
    EXPECT_EQ(dynamic_cast<ZCBot_Move*>(bots.ObjectAt(0))->target, &targets.widgets[3].transform);
    EXPECT_EQ(dynamic_cast<ZCBot_MoveLoop*>(bots.ObjectAt(1))->target,
              &targets.widgets[7].transform);
    EXPECT_EQ(dynamic_cast<ZCBot_Animation*>(bots.ObjectAt(2))->animation, &targets.animations[5]);
}

TEST_F(BotDescriptionTest, ShowAndHideStartOneBotPerListedId) {
    EXPECT_EQ(CreateBotsFromDescription(Description("show", "3|7"), targets, bots), 2);
    ASSERT_EQ(bots.Count(), 2u);
    EXPECT_EQ(dynamic_cast<ZCBot_GuiShow*>(bots.ObjectAt(0))->widget, &targets.widgets[3]);
    EXPECT_EQ(dynamic_cast<ZCBot_GuiShow*>(bots.ObjectAt(1))->widget, &targets.widgets[7]);
    // Creating the show bot does not show the widget yet.
    EXPECT_FALSE(targets.widgets[3].visible);
    EXPECT_EQ(CreateBotsFromDescription(Description("hide", "7"), targets, bots), 1);
    EXPECT_NE(dynamic_cast<ZCBot_GuiHide*>(bots.ObjectAt(2)), nullptr);
}

TEST_F(BotDescriptionTest, MissingTargetsAndUnknownTypesStartNothing) {
    struct Case {
        const char* type;
        const char* gui;
        int32_t created;
    };
    // Widgets and animations have separate ids, so animation 3 is not found although widget 3
    // exists. In "3|99|x|" just the 3 names a widget, and the unknown, non-numeric and empty parts
    // are passed over. Type names are case-sensitive.
    const Case cases[] = {
        {"move", "99", 0}, {"move_loop", "", 0}, {"animation", "3", 0}, {"show", "3|99|x|", 1},
        {"hide", "", 0},   {"fly", "3", 0},      {"Move", "3", 0},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // A new list for each case lets the returned count be compared with the whole list.
        ZC_BOT_LIST local;
        EXPECT_EQ(CreateBotsFromDescription(Description(c.type, c.gui), targets, local), c.created)
            << c.type << " " << c.gui;
        EXPECT_EQ(local.Count(), size_t(c.created));
        ::testing::internal::GetCapturedStderr();
    }
}

TEST_F(BotDescriptionTest, UnknownTypesAndShortPointsAreReportedOnStderr) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CreateBotsFromDescription(Description("fly", "3"), targets, bots), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "bot \"type\": \"fly\" is not a bot type; no bot starts\n");

    // A point of fewer than three numbers keeps (0, 0, 0); a missing one is (0, 0, 0) quietly.
    for (const char* type : {"move", "move_loop"}) {
        SCOPED_TRACE(type);
        ZCPropertyMap description = Description(type, "3");
        description.SetString("position_begin", "5 6");
        description.SetString("position_end", "7 8 9");
        ::testing::internal::CaptureStderr();
        ZC_BOT_LIST local;
        ASSERT_EQ(CreateBotsFromDescription(description, targets, local), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "bot \"position_begin\": \"5 6\" has fewer than 3 numbers; the value is "
                  "kept\n");
        ZS_VECTOR3 begin, end;
        // One of the two casts fits the type under test. The short begin point must not be taken
        // in part, as (5, 6, 0), while the complete end point is still used.
        if (auto* move = dynamic_cast<ZCBot_Move*>(local.ObjectAt(0)))
            begin = move->begin, end = move->end;
        if (auto* loop = dynamic_cast<ZCBot_MoveLoop*>(local.ObjectAt(0)))
            begin = loop->begin, end = loop->end;
        EXPECT_EQ(begin.x, 0.0f);
        EXPECT_EQ(begin.y, 0.0f);
        EXPECT_EQ(end.y, 8.0f);
        EXPECT_EQ(end.z, 9.0f);
    }
    ::testing::internal::CaptureStderr();
    ZC_BOT_LIST quiet;
    EXPECT_EQ(CreateBotsFromDescription(Description("move", "3"), targets, quiet), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(BotDescriptionTest, MissingWidgetIsReportedOnStderr) {
    ::testing::internal::CaptureStderr();
    CreateBotsFromDescription(Description("move", "42"), targets, bots);
    const std::string message = ::testing::internal::GetCapturedStderr();
    // Just the type and the id are looked for, which leaves the wording free.
    EXPECT_NE(message.find("\"move\""), std::string::npos) << message;
    EXPECT_NE(message.find("42"), std::string::npos) << message;
}

}  // namespace
}  // namespace ZAR
