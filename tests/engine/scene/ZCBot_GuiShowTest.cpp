/*
 * Checks the fades that show and hide a widget, looking at both its alpha and its visible flag.
 * Building a show bot hides the widget at once, and its start makes it visible at alpha 0; a hide
 * bot keeps it visible until the fade ends. A finish message jumps to the end state, which later
 * updates must leave alone.
 */
#include <gtest/gtest.h>

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/ZCBot_GuiShow.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/FakeBotTargets.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

TEST(BotGuiShow, HiddenWhenBuiltThenFadesIn) {
    FrameDeltaScope delta(0.5f);
    FakeWidget widget;
    ZCBot_GuiShow show(1.0f, 0.0f, &widget);
    EXPECT_FALSE(widget.visible);
    EXPECT_EQ(widget.alpha, 0.0f);
    EXPECT_EQ(SendUpdate(show), 0);  // start
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(SendUpdate(show), 0);
    EXPECT_FLOAT_EQ(widget.alpha, 0.5f);
    // Two steps of 0.5 s fill the 1 s fade, so the last step both writes alpha 1 and reports the
    // end.
    EXPECT_EQ(SendUpdate(show), kBotFinished);
    EXPECT_FLOAT_EQ(widget.alpha, 1.0f);
}

TEST(BotGuiShow, FinishNowLandsOnFullyShownAndStaysThere) {
    FrameDeltaScope delta(0.25f);
    FakeWidget widget;
    ZCBot_GuiShow show(1.0f, 0.0f, &widget);
    SendUpdate(show);
    SendUpdate(show);
    SendFinish(show);
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(widget.alpha, 1.0f);
    SendUpdate(show);
    EXPECT_EQ(widget.alpha, 1.0f);
    // Only 0.75 s of the 1 s have passed since the start, so this result comes from the finish
    // message and not from the clock.
    EXPECT_EQ(SendUpdate(show), kBotFinished);
    EXPECT_EQ(widget.alpha, 1.0f);
}

TEST(BotGuiHide, ZeroTimeHidesInTheUpdateInWhichItStarts) {
    FrameDeltaScope delta(0.25f);
    FakeWidget widget;
    // Zero fade time with a 0.5 s delay: the first update covers 0.25 s and leaves the widget
    // alone, the second ends the delay.
    ZCBot_GuiHide hide(0.0f, 0.5f, &widget);
    SendUpdate(hide);
    EXPECT_TRUE(widget.visible);
    SendUpdate(hide);  // the delay ends: start
    EXPECT_FALSE(widget.visible);
    EXPECT_EQ(widget.alpha, 0.0f);
    // The widget is already hidden, but the finished result comes one update after the start.
    EXPECT_EQ(SendUpdate(hide), kBotFinished);
}

TEST(BotGuiHide, FadesOutThenHides) {
    FrameDeltaScope delta(0.5f);
    FakeWidget widget;
    ZCBot_GuiHide hide(1.0f, 0.0f, &widget);
    SendUpdate(hide);
    EXPECT_EQ(widget.alpha, 1.0f);
    SendUpdate(hide);
    EXPECT_FLOAT_EQ(widget.alpha, 0.5f);
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(SendUpdate(hide), kBotFinished);
    EXPECT_EQ(widget.alpha, 0.0f);
    EXPECT_FALSE(widget.visible);
}

TEST(BotGuiHide, FinishNowHidesAtOnce) {
    FrameDeltaScope delta(0.5f);
    FakeWidget widget;
    ZCBot_GuiHide hide(4.0f, 0.0f, &widget);
    SendUpdate(hide);
    SendFinish(hide);
    EXPECT_FALSE(widget.visible);
    EXPECT_EQ(widget.alpha, 0.0f);
    // A fade still running would write 1 - 0.5 / 4 = 0.875 here and bring the alpha back.
    SendUpdate(hide);
    EXPECT_EQ(widget.alpha, 0.0f);
}

TEST(BotGuiShowHide, NoWidgetNoBot) {
    ZCPropertyMap description;
    EXPECT_EQ(ZCBot_GuiShow::CreateFromProperties(description, nullptr), nullptr);
    EXPECT_EQ(ZCBot_GuiHide::CreateFromProperties(description, nullptr), nullptr);
}

}  // namespace
}  // namespace ZAR
