// The in-level windows and the bars as the game loads them from the shipped files: each of its
// class through its row of the creation tables, and every text within its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/graphics/ZC_FONT.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Simple.h"
#include "engine/gui/ZC_GUI_PANEL9.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/Utf8.h"
#include "game/screens/gcWindow_BarHealth.h"
#include "game/screens/gcWindow_BarMoney.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/screens/gcWindow_GameStart.h"
#include "game/screens/gcWindow_TrophyGet.h"
#include "game/shell/G_TROPHY.h"
#include "game/shell/WindowTypes.h"
#include "tests/game/screens/LoadedGame.h"

namespace {

using screen_testing::LoadedGameTest;

// Room kept free inside a panel's frame on either side.
constexpr float kPanelMargin = 20.0f;

// A null window also gives false, so a name the manager does not know fails the same check as a
// window of the wrong class.
template <class W>
bool IsA(ZAR::ZCWindow* window) {
    return dynamic_cast<W*>(window) != nullptr;
}

// Visits the widget first and then its children, depth first. The loop runs over the live child
// list, so a visitor must not add or remove children, and the starting widget must not be null.
void Walk(ZAR::ZC_GUI_OBJECT* widget, const std::function<void(ZAR::ZC_GUI_OBJECT*)>& visit) {
    visit(widget);
    for (ZAR::ZC_GUI_OBJECT* child : widget->Children()) Walk(child, visit);
}

// The width a label has inside its panel: the nearest panel above it with a size.
float Room(ZAR::ZC_GUI_OBJECT* label) {
    // The search starts at the parent, so the label's own size never counts, and a panel of width
    // 0 is passed over for the next one up. A panel 600 wide leaves 600 - 2 * 20 = 560.
    for (ZAR::ZC_GUI_OBJECT* up = label->Parent(); up; up = up->Parent())
        if (up->Type() == ZAR::GUI_TYPE_PANEL9 && up->GetWidth() > 0.0f)
            return up->GetWidth() - 2.0f * kPanelMargin;
    // With no sized panel above it the label is held to a flat 1024, with no margins taken off.
    return 1024.0f;
}

}  // namespace

TEST(ScreenTypesTest, EachClassHasItsRowOnItsPathOnly) {
    // Each type is looked up in both tables, so a class registered twice fails here just as a
    // missing one does. The second loop is the same check with the tables swapped.
    for (const char* type : {gcWindow_GameStart::kType, gcWindow_GameMenu::kType,
                             gcWindow_GameFinish::kType}) {
        EXPECT_TRUE(ZAR::ZCWindowFactory::IsRegistered(type)) << type;
        EXPECT_FALSE(IsWindowTypeRegistered(type)) << type;
    }
    for (const char* type : {gcWindow_TrophyGet::kType, gcWindow_BarHealth::kType,
                             gcWindow_BarMoney::kType}) {
        EXPECT_TRUE(IsWindowTypeRegistered(type)) << type;
        EXPECT_FALSE(ZAR::ZCWindowFactory::IsRegistered(type)) << type;
    }
    EXPECT_FALSE(ZAR::ZCWindowFactory::IsRegistered("twindow_gamestart"));
    EXPECT_FALSE(IsWindowTypeRegistered("GG_WINDOW_Health"));
}

TEST_F(LoadedGameTest, TheShippedWindowsAreOfTheirClasses) {
    // The fatal check ends the test here, because the lookups below need the loaded windows.
    ASSERT_TRUE(game.ready);
    auto& w = game.Windows();
    EXPECT_TRUE(IsA<gcWindow_GameStart>(w.FindWindow("GP_Start")));
    EXPECT_TRUE(IsA<gcWindow_GameMenu>(w.FindWindow("GP_Menu")));
    EXPECT_TRUE(IsA<gcWindow_GameFinish>(w.FindWindow("GP_Finish")));
    EXPECT_TRUE(IsA<gcWindow_GameFinish>(w.FindWindow("Tutorial_Finish")));
    EXPECT_TRUE(IsA<gcWindow_TrophyGet>(w.FindWindow("Trophy_Get")));
    EXPECT_TRUE(IsA<gcWindow_BarHealth>(w.FindWindow("Heart")));
    EXPECT_TRUE(IsA<gcWindow_BarMoney>(w.FindWindow("Sumie")));
    EXPECT_TRUE(IsA<ZAR::ZCWindow_Simple>(w.FindWindow(gcWindow_BarHealth::kFeedback)));
    for (const char* name : {"Confirm_Restart_Level", "Confirm_Restart_Level_Tutor",
                             "Confirm_Close_Lvl", "Confirm_Close_Lvl_Tutor",
                             "Confirm_Restart_In_Finish"})
        EXPECT_TRUE(IsA<ZAR::ZCWindow_Confirm>(w.FindWindow(name))) << name;
    // Both result windows are one class fed by two descriptions, so each has to bring its own
    // three stars.
    for (const char* name : {"GP_Finish", "Tutorial_Finish"})
        EXPECT_EQ(game.Window<gcWindow_GameFinish>(name).Stars().size(), 3u) << name;
    // The text test below measures through these two font pointers without checking them for null.
    auto& popUp = game.Window<gcWindow_TrophyGet>("Trophy_Get");
    EXPECT_NE(popUp.TitleStyle().font, nullptr);
    EXPECT_NE(popUp.DescriptionStyle().font, nullptr);
    EXPECT_EQ(game.Window<gcWindow_BarHealth>("Heart").FullLivesText(), L"Full");
}

TEST_F(LoadedGameTest, EveryTextFitsItsPanel) {
    ASSERT_TRUE(game.ready);
    // The list is kept by hand: a new window is measured only once its name is added here.
    const char* const windows[] = {"GP_Start", "GP_Menu", "GP_Finish", "Tutorial_Finish",
                                   "Trophy_Get", "Heart", "Sumie", "FeedBack_Heart",
                                   "Confirm_Restart_Level", "Confirm_Restart_Level_Tutor",
                                   "Confirm_Close_Lvl", "Confirm_Close_Lvl_Tutor",
                                   "Confirm_Restart_In_Finish"};
    for (const char* name : windows) {
        ZAR::ZCWindow* window = game.Windows().FindWindow(name);
        ASSERT_NE(window, nullptr) << name;
        // The window is activated before the walk, so whatever activation changes in its widgets
        // is part of what gets measured.
        window->Activate();
        Walk(window->Root(), [&](ZAR::ZC_GUI_OBJECT* widget) {
            auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(widget);
            // This return leaves only the visit of one widget; the walk still goes on to its
            // children.
            if (!label) return;
            // Numbers at their longest.
            const std::wstring text = ZAR::FormatWideString(label->Text(), {88});
            // A text exactly as wide as its room passes. The 88 put into the text above makes a
            // label with a number slot be measured with two wide digits instead of its bare
            // pattern.
            EXPECT_LE(label->font.MeasureLine(text), Room(label)) << name << ": " << label->Id();
        });
    }

    // Every tip in the intro's tip line.
    auto& intro = game.Window<gcWindow_GameStart>("GP_Start");
    auto* tipLine = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(
        intro.Root()->FindById(gcWindow_GameStart::kTipLabel));
    ASSERT_NE(tipLine, nullptr);
    // Fonts that measure next to nothing would let every width check below pass, so three letters
    // must first come out wider than 20.
    ASSERT_GT(tipLine->font.MeasureLine(L"Tip"), 20u) << "the fonts are loaded";
    for (const auto& [index, key] : intro.Tips().Entries()) {
        const std::wstring tip = game.Runtime().stringTable.LookupWide(key.AsString());
        // A tip that reads the same as its key counts as a string missing from the table.
        EXPECT_NE(tip, ZAR::Utf8ToWide(key.AsString())) << "tip " << index;
        EXPECT_LE(tipLine->font.MeasureLine(tip), Room(tipLine)) << "tip " << index;
    }

    // Every trophy's title and description in the pop-up's styles.
    auto& popUp = game.Window<gcWindow_TrophyGet>("Trophy_Get");
    // The styles are fonts and not labels in the tree, so Room() cannot find their panel; the room
    // is fixed at 600 - 2 * 20 = 560.
    const float room = 600.0f - 2.0f * kPanelMargin;
    for (const auto& trophy : game.Runtime().trophyList.Trophies()) {
        const auto& strings = game.Runtime().stringTable;
        EXPECT_LE(popUp.TitleStyle().font->MeasureLine(strings.LookupWide(trophy->name)), room)
            << trophy->name;
        EXPECT_LE(popUp.DescriptionStyle().font->MeasureLine(strings.LookupWide(trophy->desc)), room)
            << trophy->name;
    }

    // The result's names and values side by side, each pair within its half of the panel.
    auto& finish = game.Window<gcWindow_GameFinish>("GP_Finish");
    // A missing label, or a widget of another class, gives a width of 1e9, so the comparison fails
    // with a plain message instead of reading through a null pointer.
    const auto width = [&](int32_t id, const std::wstring& text) {
        auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(finish.Root()->FindById(id));
        return label ? static_cast<float>(label->font.MeasureLine(text)) : 1e9f;
    };
    const float pair = 230.0f;  // from a name's left edge to its value's right edge
    // The 16 is the gap between name and value, so the two texts together must stay under 230 - 16
    // = 214. The values are sample texts of the longest kind expected, not what the window shows
    // at the time.
    EXPECT_LT(width(21, L"Time") + width(4, L"01:02:05") + 16.0f, pair);
    EXPECT_LT(width(22, L"Best time") + width(8, L"01:02:05") + 16.0f, pair);
    EXPECT_LT(width(25, L"Coins earned") + width(7, L"8888") + 16.0f, pair);
    EXPECT_LT(width(26, L"Your coins") + width(10, L"88888") + 16.0f, pair);
}
