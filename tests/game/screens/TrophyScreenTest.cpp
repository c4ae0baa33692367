// The trophy screen and its cells over the shipped game: a cell per shipped trophy with its
// texts and icons, earned or not as the trophy list says at activation, at a refresh and at
// every trophy event; a cell that names no trophy; the title left to the navigation.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcWindow_Trophy.h"
#include "tests/game/screens/ScreenScene.h"
#include "tests/support/RecordingDevice.h"

namespace {

using screens_testing::ShippedGameScene;
using Cell = gcPagesItem_Trophy;

bool Shows(const ZAR::ZCPagesItem& cell, int32_t id) {
    const ZAR::ZC_GUI_OBJECT* widget = cell.Root()->FindById(id);
    return widget && widget->visible;
}

std::wstring Text(const ZAR::ZCPagesItem& cell, int32_t id) {
    auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(cell.Root()->FindById(id));
    return label ? label->Text() : L"<none>";
}

std::string Icon(const ZAR::ZCPagesItem& cell, int32_t id) {
    auto* image = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(cell.Root()->FindById(id));
    return image ? image->animation.TextureName() : "<none>";
}

// A cell of the shipped layout naming a trophy of the caller's choice.
std::unique_ptr<Cell> MakeCell(ShippedGameScene& scene, const std::string& trophy) {
    pugi::xml_document document;
    document.load_string((R"(<trophy size="640 78"><GUI>
        <IMAGE ID="0"><FILE>pack_cell_lock.png</FILE><SIZE>64 64</SIZE></IMAGE>
        <IMAGE ID="1" VISIBLE="0"><SIZE>64 64</SIZE></IMAGE>
        <WLABEL ID="2" FONT="font_body.xml" FONT_TEXTURE="font_body.png" FONT_COLOR="FF2E3A59"/>
        <WLABEL ID="3" FONT="font_small.xml" FONT_TEXTURE="font_small.png" FONT_COLOR="FF56627F"/>
        <WLABEL ID="4" FONT="font_body.xml" FONT_TEXTURE="font_body.png" FONT_COLOR="FF2E3A59"/>
        </GUI><property><param key="trophy" value=")" +
                          trophy + R"("/></property></trophy>)")
                             .c_str());
    gcRuntime& runtime = scene.Runtime();
    return std::make_unique<Cell>(document.document_element(), 0, &runtime.stringTable,
                                  &runtime.eventHub, &runtime.trophyList);
}

G_TROPHY_CONDITION Report(bool value) {
    G_TROPHY_CONDITION report;
    report.valueType = G_TROPHY_CONDITION::kBool;
    report.boolValue = value;
    return report;
}

constexpr const char* kTraining = "achievements_txt_training01_name";

class TrophyScreenTest : public ::testing::Test {
protected:
    testkit::RecordingDevice device;
    ShippedGameScene scene;
    gcWindow_Trophy* trophies = scene.Screen<gcWindow_Trophy>("Trophy");
};

}  // namespace

TEST_F(TrophyScreenTest, EveryShippedTrophyHasItsCellWithItsTextsAndIcons) {
    const auto& list = scene.Runtime().trophyList.Trophies();
    const auto& cells = trophies->Grid().Items();
    ASSERT_EQ(cells.size(), list.size());
    scene.Game().ShowTrophies();
    scene.Frames(10);
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(list[i]->name);
        auto* cell = dynamic_cast<Cell*>(cells[i]);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Trophy(), list[i].get()) << "in the trophies file's order";
        EXPECT_EQ(Text(*cell, Cell::kTitle), scene.Runtime().stringTable.LookupWide(list[i]->name));
        EXPECT_EQ(Text(*cell, Cell::kDescription),
                  scene.Runtime().stringTable.LookupWide(list[i]->desc));
        EXPECT_EQ(Text(*cell, Cell::kBonus), std::to_wstring(list[i]->bonus));
        EXPECT_EQ(Icon(*cell, Cell::kOpenIcon), list[i]->openIcon.TextureName());
        EXPECT_EQ(Icon(*cell, Cell::kClosedIcon), list[i]->closeIcon.TextureName());
        EXPECT_TRUE(Shows(*cell, Cell::kClosedIcon));
        EXPECT_FALSE(Shows(*cell, Cell::kOpenIcon));
    }
    EXPECT_EQ(Text(*cells[0], Cell::kTitle), L"First steps");

    // Hiding the screen leaves its title to the navigation.
    EXPECT_TRUE(scene.IsActive("Trophy_Title"));
    trophies->Hide(false);
    scene.Frames(10);
    EXPECT_TRUE(scene.IsActive("Trophy_Title"));
}

TEST_F(TrophyScreenTest, CellsFollowTheTrophyEventRefreshesAndActivation) {
    auto* first = dynamic_cast<Cell*>(trophies->Grid().Items()[0]);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<Cell> twin = MakeCell(scene, kTraining);
    std::unique_ptr<Cell> other = MakeCell(scene, "achievements_txt_hints01_name");
    twin->Activate();
    other->Activate();

    // Earned while the cells exist: at once, for every cell of that trophy and no other.
    ASSERT_TRUE(scene.Runtime().trophyList.Check(kTraining, Report(true)));
    for (Cell* cell : {first, twin.get()}) {
        EXPECT_TRUE(Shows(*cell, Cell::kOpenIcon));
        EXPECT_FALSE(Shows(*cell, Cell::kClosedIcon));
    }
    EXPECT_FALSE(Shows(*other, Cell::kOpenIcon));

    // A profile switch replays the trophies: a refresh asks the list again.
    scene.Runtime().trophyList.ResetAchieved();
    trophies->Refresh();
    EXPECT_FALSE(Shows(*first, Cell::kOpenIcon));
    EXPECT_TRUE(Shows(*first, Cell::kClosedIcon));

    // Earned while the screen was hidden: shown at its next activation.
    scene.Runtime().trophyList.FindByName(kTraining)->achieved = true;
    first->Activate();
    EXPECT_TRUE(Shows(*first, Cell::kOpenIcon));

    // A cell that goes leaves the hub first.
    const size_t listeners = scene.Runtime().eventHub.Listeners().size();
    twin.reset();
    EXPECT_EQ(scene.Runtime().eventHub.Listeners().size(), listeners - 1);
    scene.Runtime().eventHub.FireTrophy(scene.Runtime().trophyList.FindByName(kTraining));
}

TEST_F(TrophyScreenTest, ACellThatNamesNoTrophyShowsTheClosedIconAndNoTexts) {
    testing::internal::CaptureStderr();
    std::unique_ptr<Cell> nameless = MakeCell(scene, "achievements_txt_nothing");
    const std::string complaint = testing::internal::GetCapturedStderr();
    EXPECT_NE(complaint.find("achievements_txt_nothing"), std::string::npos) << complaint;

    nameless->Activate();
    EXPECT_EQ(nameless->Trophy(), nullptr);
    EXPECT_TRUE(Shows(*nameless, Cell::kClosedIcon));
    EXPECT_FALSE(Shows(*nameless, Cell::kOpenIcon));
    EXPECT_EQ(Icon(*nameless, Cell::kClosedIcon), "pack_cell_lock.png");
    for (int32_t id : {Cell::kTitle, Cell::kDescription, Cell::kBonus})
        EXPECT_EQ(Text(*nameless, id), L"") << id;
    nameless->Refresh();
    nameless->OnTrophy(scene.Runtime().trophyList.FindByName(kTraining));
    EXPECT_TRUE(Shows(*nameless, Cell::kClosedIcon));
}
