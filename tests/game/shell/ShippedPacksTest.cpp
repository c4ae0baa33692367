// The shipped pack folders read through the pack manager: every level paired, every label
// legible on its paper cell, every pack title inside the title band of the pack cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/platform/PlatformImage.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/resources/DirectoryListing.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "game/shell/ZCPackManager.h"
#include "tests/game/shell/ShellFixtures.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/ShippedArt.h"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;

constexpr const char* kSettingsFile = "pack.xml";  // the edition's "pack_item"
// Laid out as alpha, red, green, blue: ff, fb, f6, ea.
constexpr uint32_t kPaper = 0xfffbf6ea;

// The band behind the title in the pack cell's picture: the run of tinted pixels round the
// middle of the title's row, which lies 24 pixels below the top edge.
struct Band {
    // With left 40 and right 260 the band covers the columns 40 to 259 and is 220 wide.
    int left = 0;
    int right = 0;  // excluded
    int Width() const { return right - left; }
};

// The pixels lie row by row, four bytes each: in a picture 300 wide, x 150 and y 24 start at byte
// (24 * 300 + 150) * 4 = 29400. The alpha byte is not passed on. The caller has to keep x and y
// inside the picture.
int Distance(const std::vector<uint8_t>& rgba, int width, int x, int y, uint32_t argb) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return testkit::ColourDistance(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2], argb);
}

Band TitleBand() {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const fs::path cell = ShippedResources() / "data/share/main/screens/pack_cell.png";
    EXPECT_TRUE(ZAR::PlatformDecodeImageFile(cell.string(), width, height, rgba)) << cell;
    // A picture that can't be decoded gives an empty band, which the caller's minimum width turns
    // into a failure.
    if (width == 0) return {};
    const int row = 24;
    // Starts empty in the middle column and grows while the next pixel differs from paper by more
    // than 12. The bounds are tested before the pixel, so neither loop reads past the row's ends.
    Band band{width / 2, width / 2};
    EXPECT_GT(Distance(rgba, width, band.left, row, kPaper), 12) << "no band in the middle";
    while (band.left > 0 && Distance(rgba, width, band.left - 1, row, kPaper) > 12) --band.left;
    while (band.right < width && Distance(rgba, width, band.right, row, kPaper) > 12) ++band.right;
    return band;
}

// Visits the widget itself before its children, at any depth. A null widget is passed over, so a
// root can be handed in unchecked.
void ForEachLabel(const ZAR::ZC_GUI_OBJECT* widget,
                  const std::function<void(const ZAR::ZC_GUI_WLABEL&)>& visit) {
    if (!widget) return;
    if (const auto* label = dynamic_cast<const ZAR::ZC_GUI_WLABEL*>(widget)) visit(*label);
    for (const ZAR::ZC_GUI_OBJECT* child : widget->Children()) ForEachLabel(child, visit);
}

// Finds the packs by folder name alone, independently of the pack manager whose result is compared
// with it.
std::vector<std::string> ShippedPackFolders() {
    std::vector<std::string> folders, packs;
    ZAR::ListDirectory(ShippedResources().string(), ZAR::kListFolders, "*", folders);
    for (const std::string& folder : folders)
        if (folder.rfind("pack", 0) == 0 || folder.rfind("tutorial", 0) == 0)
            packs.push_back(folder);
    return packs;
}

// `scope` is the first member, so the repository is there before the packs load and is still there
// when TearDown releases them. The string table has to be filled before LoadPacks(), which is
// handed it for the packs' texts.
class ShippedPacks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(scope.Mount("data/share/font"), 1);
        pugi::xml_document document;
        const fs::path file = ShippedResources() / "data/en/strings.xml";
        ASSERT_TRUE(document.load_file(file.c_str()));
        ASSERT_TRUE(strings.LoadFromDocument(document));
        ASSERT_TRUE(packs.LoadPacks(&strings, kSettingsFile));
    }
    void TearDown() override { packs.Release(); }
    std::vector<const ZCPack*> AllPacks() const {
        std::vector<const ZCPack*> all;
        // The pointers lead into the manager's own groups and hold only until Release(). Regular
        // packs come first, then the tutorial.
        for (int32_t group : {ZCPack::kRegularGroup, ZCPack::kTutorialGroup})
            for (const ZCPack& pack : packs.GetGroup(group)) all.push_back(&pack);
        return all;
    }
    // The width of the label's text in its own font.
    uint32_t Measure(const ZAR::ZC_GUI_WLABEL& label) {
        // Each descriptor acquired is released again once the font has been read from it. As a
        // side effect the font's line height goes into `lineHeight` for the caller; without a
        // descriptor that member keeps its former value.
        pugi::xml_document* descriptor = ZAR::AcquireSceneXml(label.FontDescriptionName());
        EXPECT_NE(descriptor, nullptr) << label.FontDescriptionName();
        if (!descriptor) return 0;
        ZAR::ZS_TEXTURE page;
        ZAR::ZC_FONT font;
        EXPECT_TRUE(font.Load(descriptor->document_element(), &page, 64));
        ZAR::ReleaseSceneXml(descriptor);
        lineHeight = font.lineHeight;
        return font.MeasureLine(label.Text());
    }

    RepositoryScope scope{SOURCE_DIR};
    testkit::FatalLoadErrorsThrow fatalErrors;
    ZAR::ZC_STRING_TABLE strings;
    ZCPackManager packs;
    uint32_t lineHeight = 0;
};

TEST_F(ShippedPacks, EveryPackFolderLoadsWithALevelPerFile) {
    std::vector<std::string> loaded;
    for (const ZCPack* pack : AllPacks()) {
        SCOPED_TRACE(pack->Name());
        loaded.push_back(pack->Name());
        const std::vector<std::string> files =
            ZAR::ListFiles((ShippedResources() / pack->Name()).string());
        // Fatal, because the loop below uses the files' indexes on the levels. The pack's settings
        // lie in its "main" subfolder and so don't count as levels.
        ASSERT_EQ(pack->LevelCount(), static_cast<int32_t>(files.size()));
        EXPECT_GT(pack->LevelCount(), 0);
        EXPECT_FALSE(pack->properties.GetString("background").empty());
        for (size_t i = 0; i < files.size(); ++i) {
            // Level i must belong to file i of the listing: for "lvl01.xml" in "pack_01" the path
            // is "pack_01 lvl01.xml", and the repository must find it.
            const ZCLevel& level = *pack->Levels()[i];
            EXPECT_EQ(level.properties.GetString("path"), pack->Name() + " " + files[i]);
            EXPECT_NE(scope.Repository().FindQualified(level.properties.GetString("path")),
                      nullptr);
        }
        // The cell's state widgets are required of the regular packs only. Each of these
        // properties holds an id that must exist in the pack's widget tree.
        if (pack->Group() == ZCPack::kTutorialGroup) continue;
        for (const char* key : {"gui_open", "gui_close", "gui_active", "gui_score", "gui_required"})
            EXPECT_NE(pack->Root()->FindById(pack->properties.GetInt(key)), nullptr) << key;
    }
    // Packs were gathered group by group, so they are brought into listing order before the
    // comparison.
    std::sort(loaded.begin(), loaded.end(), ZAR::ListingLess);
    EXPECT_EQ(loaded, ShippedPackFolders());
}

// The readers' default is white, which does not read on the paper cells.
TEST_F(ShippedPacks, EveryLabelNamesAnOpaqueColourThatReadsOnPaper) {
    // Counted so that the test can't pass by finding no labels at all.
    int labels = 0;
    auto check = [&](const ZAR::ZC_GUI_WLABEL& label) {
        ++labels;
        // The top byte is the alpha, and ff is opaque. It is checked on its own, since a faint
        // colour could still be far from paper in its other bytes.
        EXPECT_EQ(label.font.color >> 24, 0xffu) << label.Id();
        EXPECT_GT(testkit::ColourDistance(label.font.color, kPaper), 120)
            << "label " << label.Id() << " is too pale on paper";
    };
    for (const ZCPack* pack : AllPacks()) {
        SCOPED_TRACE(pack->Name());
        ForEachLabel(pack->Root(), check);
        for (const ZCLevel* level : pack->Levels()) ForEachLabel(level->Root(), check);
    }
    EXPECT_GT(labels, 0);
}

// Each title fits the band with room to spare for longer translations: the English text
// takes at most three quarters of the band, and the font's line its height.
TEST_F(ShippedPacks, EveryTitleFitsTheTitleBandOfThePackCell) {
    const Band band = TitleBand();
    // Fatal, as a band that is empty or too narrow would make each title's result meaningless.
    ASSERT_GT(band.Width(), 150);
    for (const ZCPack* pack : AllPacks()) {
        SCOPED_TRACE(pack->Name());
        // The cast gives null both when no widget has the id 11 and when that widget is not a
        // label.
        const auto* title = dynamic_cast<const ZAR::ZC_GUI_WLABEL*>(pack->Root()->FindById(11));
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->Text().empty());
        const uint32_t width = Measure(*title);
        // Three quarters without rounding: for a band of 220, a title of 165 pixels passes with
        // 660 <= 660 and one of 166 fails with 664.
        EXPECT_LE(width * 4, static_cast<uint32_t>(band.Width()) * 3)
            << width << " pixels of a band of " << band.Width();
        // Set by the Measure() call above, so it belongs to this title's font.
        EXPECT_LE(lineHeight, 28u) << "the band is 28 pixels high";
    }
}

}  // namespace
