// Headless frames of the shipped packs' cells and of a level grid page, loaded by the pack
// manager on a thread of their own as the loader does, shown as the pack and level screens
// show them; written under test-output/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <thread>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/scene/ZC_BASE.h"
#include "game/shell/ZCPackManager.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"
#include "tests/support/TestRepository.h"

namespace {

namespace fs = std::filesystem;
using testkit::CountNear;

constexpr uint32_t kInk = 0xff2e3a59;
constexpr uint32_t kInkSoft = 0xff56627f;
constexpr uint32_t kGold = 0xfff4b942;

ZAR::ZC_GUI_WLABEL* Label(ZAR::ZCPagesItem& item, int32_t id) {
    return dynamic_cast<ZAR::ZC_GUI_WLABEL*>(item.Root()->FindById(id));
}

// The cell of a pack as the pack screen shows it: the icon and star count when open, the
// lock and the stars needed when not, the marker of the pack to play next on request.
void ShowPackCell(ZCPack& pack, bool marker) {
    const ZAR::ZCPropertyMap& p = pack.properties;
    pack.SetChildVisible(p.GetInt("gui_open"), pack.IsOpen());
    pack.SetChildVisible(p.GetInt("gui_close"), !pack.IsOpen());
    pack.SetChildVisible(p.GetInt("gui_active"), marker);
    if (pack.IsOpen())
        Label(pack, p.GetInt("gui_score"))
            ->SetText(std::to_string(pack.SumStars()) + "/" +
                      std::to_string(3 * pack.LevelCount()));
    else
        Label(pack, p.GetInt("gui_required"))->SetText(p.GetString("condition_to_pass"));
}

// The cell of a level as the level screen shows it: number and stars (the earned ones from
// the right half of the star picture) when open, the lock when not.
void ShowLevelCell(ZCLevel& level, bool marker) {
    const ZAR::ZCPropertyMap& p = level.properties;
    level.SetChildVisible(p.GetInt("gui_open"), level.IsOpen());
    level.SetChildVisible(p.GetInt("gui_close"), !level.IsOpen());
    level.SetChildVisible(p.GetInt("gui_active"), marker);
    Label(level, p.GetInt("gui_number"))->SetText(std::to_string(level.Number()));
    for (int k = 0; k < 3; ++k) {
        auto* star =
            dynamic_cast<ZAR::ZC_GUI_IMAGE*>(level.Root()->FindById(p.GetInt("gui_star") + k));
        const float left = k < static_cast<int>(level.Stars()) ? 0.5f : 0.0f;
        star->animation.SetQuadTexCoords(left, 0.0f, left + 0.5f, 1.0f);
    }
}

class PacksGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        resources = std::make_unique<testkit::TestRepository>();
        for (const char* pack : {"pack_01", "pack_02", "pack_03", "pack_04", "pack_05", "pack_06",
                                 "pack_07", "pack_08", "tutorial"})
            fs::copy(testkit::ShippedResources() / pack, resources->Resources() / pack,
                     fs::copy_options::recursive);
        testkit::MountShippedFolders(*resources, {"data/share/font", "data/share/main/screens",
                                                  "data/share/main/backgrounds"});
        pugi::xml_document document;
        const fs::path file = testkit::ShippedResources() / "data/en/strings.xml";
        ASSERT_TRUE(document.load_file(file.c_str()));
        strings.LoadFromDocument(document);
        // As the loader thread does: read the packs and bring in their cells, no GL there.
        std::thread([this] {
            packs.LoadPacks(&strings, "pack.xml");
            for (ZCPack& pack : packs.GetGroup(ZCPack::kRegularGroup)) {
                pack.HandleMessage(ZAR::kMsgLoadResources, 0, 0, 0, nullptr);
                pack.LevelGrid().Activate();
            }
        }).join();
        ASSERT_EQ(packs.GetGroup(ZCPack::kRegularGroup).size(), 8u);
        backdrop = std::make_unique<ZAR::G_SPRITE>("bg_pack_01.png");
        backdrop->SetHotSpot(0.0f, 0.0f, 0);
        backdrop->AcquireTexture();
    }
    void TearDown() override {
        backdrop.reset();
        packs.Release();
        resources.reset();
        GlTestFixture::TearDown();
    }

    std::unique_ptr<testkit::TestRepository> resources;
    ZAR::ZC_STRING_TABLE strings;
    ZCPackManager packs;
    std::unique_ptr<ZAR::G_SPRITE> backdrop;
    testkit::FrameDeltaScope delta{1.0f / 60.0f};
};

// The pack screen: the first two packs open with their stars, the marker on the second, the
// rest closed with the stars they need.
TEST_F(PacksGlTest, PackCellsOpenActiveAndLocked) {
    packs.LoadProgress(nullptr);
    ZCPackManager::Group& regular = packs.GetGroup(ZCPack::kRegularGroup);
    for (int i : {0, 1}) {
        regular[i].SetOpen(true);
        for (int level = 0; level < 12 - 5 * i; ++level)
            regular[i].Levels()[level]->properties.SetUnsigned("stars", 1 + (level + i) % 3);
    }
    // The pack cells in 4 columns and 2 rows.
    for (size_t i = 0; i < regular.size(); ++i) {
        ZCPack& pack = regular[i];
        pack.HandleMessage(ZAR::kMsgSetPosition, 512.0f + (static_cast<int>(i % 4) - 1.5f) * 250,
                           384.0f + (static_cast<int>(i / 4) - 0.5f) * 236, 0, nullptr);
        ShowPackCell(pack, i == 1);
    }
    BeginFrame(0xff444444);
    backdrop->Draw();
    for (ZCPack& pack : regular) pack.HandleMessage(ZAR::kMsgDraw, 0, 0, 0, nullptr);
    const testkit::FrameImage frame = CaptureFrame("packs_cells");
    EndFrame();

    for (size_t i = 0; i < regular.size(); ++i) {
        SCOPED_TRACE(regular[i].Name());
        const int x = 512 + static_cast<int>((static_cast<int>(i % 4) - 1.5f) * 250);
        const int y = 384 + static_cast<int>((static_cast<int>(i / 4) - 0.5f) * 236);
        // The title in ink inside the band (24 px below the top, 212 wide), none beyond it.
        EXPECT_GT(CountNear(frame, x - 106, y - 100, x + 106, y - 72, kInk, 40), 60);
        EXPECT_EQ(CountNear(frame, x - 112, y - 100, x - 106, y - 72, kInk, 60), 0);
        EXPECT_EQ(CountNear(frame, x + 106, y - 100, x + 112, y - 72, kInk, 60), 0);
        // The count below the icon: stars earned in ink, or stars needed in soft ink.
        const uint32_t count = i < 2 ? kInk : kInkSoft;
        EXPECT_GT(CountNear(frame, x - 40, y + 82, x + 40, y + 100, count, 60), 20)
            << CountNear(frame, x - 40, y + 82, x + 40, y + 100, kInk, 60) << " "
            << CountNear(frame, x - 40, y + 82, x + 40, y + 100, kInkSoft, 60);
    }
    // The marker's gold ring round the second pack only.
    EXPECT_GT(CountNear(frame, 512 - 125 - 120, 384 - 118 - 110, 512 - 125 + 120, 384 - 118 - 104,
                        kGold, 40),
              100);
    EXPECT_EQ(CountNear(frame, 512 - 375 - 120, 384 - 118 - 110, 512 - 375 + 120, 384 - 118 - 104,
                        kGold, 40),
              0);
}

// The level screen's first page of pack_01: five levels open with 3, 3, 2, 1 and no stars,
// the marker on the fifth, the rest closed.
TEST_F(PacksGlTest, ALevelGridPage) {
    packs.LoadProgress(nullptr);
    ZCPack& pack = packs.GetGroup(ZCPack::kRegularGroup)[0];
    const uint32_t stars[] = {3, 3, 2, 1, 0};
    for (int i = 0; i < 5; ++i) pack.Levels()[i]->ApplyProgress({true, stars[i], 0, 30.0f});
    for (ZCLevel* level : pack.Levels()) ShowLevelCell(*level, level->Number() == 5);

    ZAR::ZS_TRANSFORM3 placement;  // the level window's, at the screen's centre
    placement.posX = 512.0f;
    placement.posY = 384.0f;
    ZAR::ZCPages& grid = pack.LevelGrid();
    grid.transform.parent = &placement;
    grid.Activate();
    BeginFrame(0xff444444);
    backdrop->Draw();
    grid.HandleMessage(ZAR::kMsgDraw, 0, 0, 0, nullptr);
    const testkit::FrameImage frame = CaptureFrame("packs_level_grid_page");
    EndFrame();

    // Cells of 150 with gaps of 24 in 4 columns and 3 rows, 40 px below the centre.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        const int x = 512 + static_cast<int>((i % 4 - 1.5f) * 174);
        const int y = 384 + 40 + (i / 4 - 1) * 174;
        const int numberInk = CountNear(frame, x - 30, y - 32, x + 30, y + 4, kInk, 40);
        if (i >= 5) {
            EXPECT_EQ(numberInk, 0) << "no number on a closed level";
            continue;
        }
        EXPECT_GT(numberInk, 40) << "the number in ink";
        // The stars at (-38, 38), (0, 44) and (38, 38) from the cell's centre, 32 across:
        // gold when earned.
        for (int k = 0; k < 3; ++k) {
            const int sx = x + (k - 1) * 38, sy = y + (k == 1 ? 44 : 38);
            const int gold = CountNear(frame, sx - 16, sy - 16, sx + 16, sy + 16, kGold, 40);
            if (k < static_cast<int>(stars[i]))
                EXPECT_GT(gold, 60) << "star " << k;
            else
                EXPECT_LT(gold, 10) << "star " << k;
        }
    }
}

}  // namespace
