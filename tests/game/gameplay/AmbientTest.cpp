/*
 * Checks the frame around the board: the error panel with its markers and locks, the clue bars,
 * the border and its blocks, the highlight bands and the coin counter. A fixture writes small
 * pictures and an XML description, loads them on a recording device, and measures the quads that
 * drawing produces. Errors and undone strokes arrive as events through the broadcaster, and time
 * passes in fixed steps of 0.1 s, so pending markers appear at known moments. The highlight is
 * tested apart, on a real board whose selection calls and events move and hide it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcAmbient.h"
#include "game/gameplay/gcGridSettings.h"
#include "tests/game/gameplay/BoardFixture.h"
#include "tests/game/gameplay/LevelFixtures.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/WidgetScene.h"

namespace {

using ZAR::RecordingBackend;

// The frame of a 10 by 5 board (blocks of 5, 26-pixel cells) from a small "ambient" file in a
// temporary folder, on the recording device: 5 by 3 error slots of 20 pixels, 4 and 6 apart
// from 900 100, a "ping" of 0.5 s.
std::string AmbientFile(const std::string& replace = "", const std::string& with = "") {
    std::string xml =
        "<ambient>"
        "<border ul='corner.png' up='edge.png' ur='corner.png' lt='edge.png' rt='edge.png' "
        "dl='corner.png' dn='edge.png' dr='corner.png'/>"
        "<up_ear size='40'><background><FILE>bar.png</FILE></background>"
        "<stick><FILE>line.png</FILE><SIZE>1 40</SIZE></stick>"
        "<stickBlock><FILE>line.png</FILE><SIZE>2 40</SIZE></stickBlock></up_ear>"
        "<left_ear size='50'><background><FILE>bar.png</FILE></background>"
        "<stick><FILE>line.png</FILE><SIZE>1 50</SIZE></stick></left_ear>"
        "<highlight horisontal='band.png' vertical='band.png' shift='0 0'/>"
        "<error_panel pos='900 100' grid='5 3' interval='4 6' ping='0.5'>"
        "<sprite><FILE>marker.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT>"
        "<ANIMATION grid='2 1' frames='2' loop='0'/></sprite>"
        "<sprite_lock><FILE>lock.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><ANIMATION grid='1 1'/>"
        "</sprite_lock></error_panel>"
        "<sunime fntName='f' fntColor='ff000000' fntHotSpot='HS_MID' pos='950 50'/>"
        "</ambient>";
    // An empty search text has to leave here, since it would match at every position and the loop
    // below would not end.
    if (replace.empty()) return xml;
    // A search text that is not in the XML would leave the description intact, and a test for a
    // broken file would then be run on a good one.
    EXPECT_NE(xml.find(replace), std::string::npos) << replace;
    // Every occurrence is replaced, so renaming an element changes its opening and closing tags
    // together and the XML stays well formed. The search resumes after the inserted text, which
    // keeps a replacement that contains the search text from being replaced again.
    for (size_t at = xml.find(replace); at != std::string::npos;
         at = xml.find(replace, at + with.size()))
        xml.replace(at, replace.size(), with);
    return xml;
}

// Holds everything the ambient needs without a game around it. The members are in dependency
// order: the scene comes first and so is destroyed last, and the hub and the settings stand before
// the ambient that is built from them.
class AmbientTest : public ::testing::Test {
protected:
    // Only writes files and fills settings. Nothing is loaded yet, so a test can still change the
    // geometry, the block sprite or the file name before it calls Load.
    AmbientTest() {
        auto& files = scene.resources;
        files.WritePng("corner.png", 40, 40);
        files.WritePng("edge.png", 40, 40);
        files.WritePng("bar.png", 16, 16);
        files.WritePng("line.png", 1, 16);
        files.WritePng("band.png", 8, 8);
        files.WritePng("marker.png", 40, 20);
        files.WritePng("lock.png", 20, 20);
        gameplay_testing::WriteTestFont(files, "f");
        files.Write("ambient.xml", AmbientFile());
        gameplaySettings.SetString("ambient", "ambient.xml");
        board_testing::SetGeometry(settings, 10, 5);
        ambient.SetGameplaySettings(&gameplaySettings);
        ambient.SetFontLibrary(&fonts);
    }
    // Runs while all members are still alive, so the font textures are given back before the scene
    // and its device go.
    ~AmbientTest() override { fonts.ReleaseTextures(); }

    // May be called several times in one test, after a change of geometry or of the file name. The
    // folder is mounted and the fonts are loaded on the first call only, and textures are acquired
    // only if the ambient accepted its file.
    bool Load() {
        if (!mounted_) {
            scene.resources.Mount("");
            EXPECT_GT(fonts.Load("fonts.xml"), 0);
            mounted_ = true;
        }
        if (!ambient.Load()) return false;
        ambient.AcquireTextures();
        return true;
    }
    void Run(float seconds) {
        // Each update stands for the 0.1 s of the delta scope. The small margin absorbs the
        // rounding of the summed floats: 0.3 s gives updates at 0, 0.1 and 0.2, and none at a sum
        // that lands just beside 0.3.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) ambient.Update();
    }
    // Reports a wrong cell the way the board would, by an event through the hub. The cell is kept
    // in a vector of owning pointers, so its address stays valid while more are added and a later
    // undo can name the same cell.
    void Wrong(bool correct = false) {
        cells.push_back(std::make_unique<gcElement>(GEElement::Square, 0, 0));
        cells.back()->correct = correct;
        hub.FireElement(GEGame::kCellWrong, cells.back().get());
    }
    template <class Draw>
    const std::vector<RecordingBackend::IndexedDraw>& Record(Draw&& draw) {
        return scene.device.Record(std::forward<Draw>(draw));
    }
    int Quads(const std::vector<RecordingBackend::IndexedDraw>& draws) {
        return testkit::BoundsOf(draws).quads;
    }

    testkit::RecordingScene scene;
    testkit::FrameDeltaScope delta{0.1f};
    ZAR::gBroadcaster hub;
    ZAR::ZCPropertyMap gameplaySettings;
    ZAR::ZC_FONT_LIBRARY fonts;
    gcGridSettings settings;
    gcAmbient ambient{&settings, hub};
    std::vector<std::unique_ptr<gcElement>> cells;

private:
    bool mounted_ = false;
};

TEST_F(AmbientTest, SlotsFromTheMaximumOnShowALock) {
    ASSERT_TRUE(Load());
    gcErrorPanel& panel = ambient.errorPanel;
    // With a limit of 3, slots 0 to 2 are left for markers and the other 12 of the 15 slots carry
    // locks.
    ambient.SetErrorLimit(3);
    // The marker picture is 40 pixels wide and holds two frames side by side, so one frame is 20
    // wide.
    EXPECT_EQ(panel.markerWidth, 20);
    EXPECT_EQ(panel.SlotPosition(3).x, 900.0f + 3 * 24.0f);
    // Slots run along the rows of five. Slot 7 is row 1, column 2, and the steps are the 20-pixel
    // slot plus the interval: 24 across and 26 down.
    EXPECT_EQ(panel.SlotPosition(7).x, 900.0f + 2 * 24.0f);
    EXPECT_EQ(panel.SlotPosition(7).y, 100.0f + 26.0f);
    const auto& draws = Record([&] { panel.Draw(); });
    EXPECT_EQ(Quads(draws), 12);  // slots 3 to 14
    const testkit::DrawnBox box = testkit::BoundsOf(draws);
    EXPECT_EQ(box.left, 900.0f);  // slot 5, the second row's first
    EXPECT_EQ(box.right, 900.0f + 4 * 24.0f + 20.0f);
    // Slots 3 and 4 are still in the first row, so the locks reach up to the panel's own top.
    EXPECT_EQ(box.top, 100.0f);
    EXPECT_EQ(box.bottom, 100.0f + 2 * 26.0f + 20.0f);
}

TEST_F(AmbientTest, ErrorsPastTheMaximumShowNoMarker) {
    ASSERT_TRUE(Load());
    ambient.SetErrorLimit(3);
    for (int i = 0; i < 4; ++i) Wrong();
    // The fourth error is not counted. The count changes with the event itself, before any marker
    // is shown.
    EXPECT_EQ(ambient.errorPanel.count, 3);
    // Three markers need 1.5 s at a ping of 0.5 s, so a fourth would have had ample time to
    // appear.
    Run(3.0f);
    ASSERT_EQ(ambient.errorPanel.ShownMarkers(), 3u);
    const auto& marker = *ambient.errorPanel.Markers()[2];
    EXPECT_EQ(marker.transform->posX, ambient.errorPanel.SlotPosition(2).x);
    // Three markers and twelve locks.
    EXPECT_EQ(Quads(Record([&] { ambient.errorPanel.Draw(); })), 15);
}

TEST_F(AmbientTest, MarkersAppearAPingApart) {
    ASSERT_TRUE(Load());
    ambient.SetErrorLimit(6);
    Wrong();
    Wrong();
    // Both errors came at once, but the first marker is due after 0.5 s and the second after 1.0
    // s. The three runs stop at 0.3, 0.6 and 1.1 s, on either side of those moments.
    Run(0.3f);
    EXPECT_EQ(ambient.errorPanel.ShownMarkers(), 0u);
    Run(0.3f);
    EXPECT_EQ(ambient.errorPanel.ShownMarkers(), 1u);
    Run(0.5f);
    EXPECT_EQ(ambient.errorPanel.ShownMarkers(), 2u);
    EXPECT_TRUE(ambient.errorPanel.Markers()[1]->playing);
}

TEST_F(AmbientTest, UndoTakesBackAPendingMarkerFirst) {
    ASSERT_TRUE(Load());
    ambient.SetErrorLimit(2);
    Wrong();
    Wrong();
    Run(1.1f);
    ASSERT_EQ(ambient.errorPanel.ShownMarkers(), 2u);
    // A stroke of a wrong cell and a right one undone: one marker goes.
    CellList undone = {cells[1].get()};
    cells.push_back(std::make_unique<gcElement>(GEElement::Square, 0, 1));
    cells.back()->correct = true;
    undone.push_back(cells.back().get());
    hub.FireElements(GEGame::kOpenUndone, &undone);
    EXPECT_EQ(ambient.errorPanel.ShownMarkers(), 1u);
    // The right cell in the undone stroke takes nothing off the count, which goes from 2 to 1 for
    // the wrong one.
    EXPECT_EQ(ambient.errorPanel.count, 1);
    undone = {cells[0].get()};
    hub.FireElements(GEGame::kOpenUndone, &undone);
    EXPECT_EQ(ambient.errorPanel.count, 0);
    // With room for a single error, the later one can be counted only if the undo brought the
    // count back to 0.
    ambient.SetErrorLimit(1);
    // A new error while its marker is pending, undone: nothing is left, and a later error is
    // accepted again.
    Wrong();
    undone = {cells.back().get()};
    hub.FireElements(GEGame::kOpenUndone, &undone);
    EXPECT_EQ(ambient.errorPanel.PendingMarkers(), 0u);
    EXPECT_EQ(ambient.errorPanel.count, 0);
    // This lasts two pings, so a marker that was still waiting would have come up by now.
    Run(1.0f);
    EXPECT_EQ(ambient.errorPanel.ShownMarkers(), 0u);
    Wrong();
    EXPECT_EQ(ambient.errorPanel.count, 1);
    // Cleared (close, restart, second chance): no markers, none pending.
    ambient.ClearErrors();
    Run(1.0f);
    EXPECT_EQ(ambient.errorPanel.ShownMarkers(), 0u);
    EXPECT_EQ(ambient.errorPanel.count, 0);
}

TEST_F(AmbientTest, HiddenErrorsDrawNothing) {
    ASSERT_TRUE(Load());
    // The command has exactly three words: the target, the property and its value.
    ambient.ExecuteCommand({"errors", "is_visible", "false"});
    EXPECT_EQ(Quads(Record([&] { ambient.errorPanel.Draw(); })), 0);
    ambient.ExecuteCommand({"errors", "is_visible", "true"});
    // No error limit was set and no error made, so all 15 slots of the grid are drawn.
    EXPECT_EQ(Quads(Record([&] { ambient.errorPanel.Draw(); })), 15);
    // Too few words, too many, an unknown property and an unknown target. Each one is refused with
    // a single line on the error stream.
    for (const gameplay::CommandWords& words : {gameplay::CommandWords{},
                                                {"errors"},
                                                {"errors", "is_visible"},
                                                {"errors", "is_visible", "false", "now"},
                                                {"errors", "glow", "false"},
                                                {"border", "is_visible", "false"}}) {
        testing::internal::CaptureStderr();
        ambient.ExecuteCommand(words);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // Several of the refused commands end in a false value, so the panel would be hidden now if
    // one of them had been carried out.
    EXPECT_TRUE(ambient.errorPanel.visible);
}

TEST_F(AmbientTest, SeparatorsSitAtCellBoundariesAndBlocksTakeTheSpacing) {
    // The bar is loaded directly from an element that has only a size, so the separator positions
    // follow from the numbers passed to Load and not from a board.
    gcClueBar bar;
    pugi::xml_document element;
    element.load_string("<up_ear size='10'/>");
    using Separator = std::pair<float, bool>;
    auto separators = [&] {
        std::vector<Separator> seen;
        bar.ForEachSeparator([&](float x, bool block) { seen.emplace_back(x, block); });
        return seen;
    };
    ASSERT_TRUE(bar.Load(element.first_child(), 4, 10, 4, 2));
    // The separators at block edges are one block apart: two cells of 10 less the spacing of 4
    // give 16, and each edge is moved back by half the spacing. That puts them at -2, 14 and 30,
    // with one plain separator inside each block.
    EXPECT_EQ(separators(),
              (std::vector<Separator>{
                  {-2.0f, true}, {6.0f, false}, {14.0f, true}, {22.0f, false}, {30.0f, true}}));
    // Ten cells in blocks of five: stick blocks at 0, 5 and 10.
    ASSERT_TRUE(bar.Load(element.first_child(), -2, 26, 10, 5));
    const auto ten = separators();
    // Ten cells have eleven boundaries, the outer two included. With a spacing of -2 a block takes
    // 5 * 26 + 2 = 132 pixels.
    ASSERT_EQ(ten.size(), 11u);
    for (size_t i = 0; i < ten.size(); ++i) EXPECT_EQ(ten[i].second, i % 5 == 0) << i;
    EXPECT_EQ(ten[5].first, 133.0f);  // the middle of the gap between the blocks, 132 to 134
    // No blocks: only the first.
    ASSERT_TRUE(bar.Load(element.first_child(), -2, 26, 3, 0));
    const auto three = separators();
    EXPECT_EQ(
        std::count_if(three.begin(), three.end(), [](const Separator& s) { return s.second; }), 1);
    EXPECT_TRUE(three[0].second);
}

TEST_F(AmbientTest, BarsAndBandsRepeatTheirTextures) {
    ASSERT_TRUE(Load());
    const auto& bar = Record([&] { ambient.upperBar.Draw(); });
    // The background, then a separator per cell boundary.
    ASSERT_EQ(Quads(bar), 1 + 11);
    EXPECT_TRUE(bar[0].state.wrapU && bar[0].state.wrapV);
    // The texture is tiled and not stretched: its coordinate is the bar's length divided by the
    // 16-pixel picture, which needs wrapping. Across the bar, 40 / 16 gives 2.5 repeats.
    EXPECT_EQ(bar[0].vertices[2].u, float(settings.boardWidth) / 16.0f);
    EXPECT_EQ(bar[0].vertices[2].v, 40.0f / 16.0f);
    // The upper bar stands on the board's top edge.
    const testkit::DrawnBox upper = testkit::BoundsOf(bar);
    EXPECT_EQ(upper.bottom, settings.cornerY);
    EXPECT_EQ(upper.top, settings.cornerY - 40.0f);
    // The left bar runs down the board's left edge, 50 pixels wide.
    const testkit::DrawnBox left = testkit::BoundsOf(Record([&] { ambient.leftBar.Draw(); }));
    EXPECT_NEAR(left.right, settings.cornerX, 1e-3);
    EXPECT_NEAR(left.left, settings.cornerX - 50.0f, 1e-3);
    EXPECT_NEAR(left.top, settings.cornerY, 1e-3);
    EXPECT_NEAR(left.bottom, settings.cornerY + settings.boardHeight, 1e-3);

    // Shown by hand here, since no selection event has made the bands visible.
    ambient.highlight.visible = true;
    const auto& bands = Record([&] { ambient.highlight.Draw(); });
    ASSERT_EQ(bands.size(), 1u);  // one texture, one batch
    EXPECT_TRUE(bands[0].state.wrapU && bands[0].state.wrapV);
    EXPECT_EQ(bands[0].vertices[2].u, float(settings.boardWidth) / 8.0f);
}

TEST_F(AmbientTest, TheBorderIsNeverSmallerThanItsMinimum) {
    // A 1 by 1 board is 30 pixels; the corners of 40 make a minimum of 80.
    board_testing::SetGeometry(settings, 1, 1, 1);
    ASSERT_TRUE(Load());
    // The frame would be the board plus half the minimum, 30 + 40 = 70 pixels, which is below 80,
    // so the minimum is used.
    EXPECT_EQ(ambient.border.Frame().targetWidth, 80.0f);
    // A 10 by 5 board: the board and half the minimum.
    board_testing::SetGeometry(settings, 10, 5);
    // The frame is measured again after another Load, which has to take up the changed geometry.
    ASSERT_TRUE(Load());
    EXPECT_EQ(ambient.border.Frame().targetWidth, float(settings.boardWidth) + 40.0f);
    EXPECT_EQ(ambient.border.Frame().transform.posX, settings.cornerX + settings.boardWidth / 2);
}

TEST_F(AmbientTest, BlocksAreDrawnFromTheBoardsCorner) {
    // The block sprite is set before Load, so that the border has it when it loads.
    settings.blockSprite = ZAR::G_SPRITE("edge.png");
    settings.blockSprite.SetSize(134.0f, 134.0f);
    ASSERT_TRUE(Load());
    // Drawing must leave the sprite where it found it, or the next frame would start from the
    // wrong place.
    const float before = ambient.border.blockSprite.transform->posX;
    const testkit::DrawnBox box = testkit::BoundsOf(Record([&] { ambient.border.DrawBlocks(); }));
    // A board of 10 by 5 in blocks of 5 has two blocks side by side. The second starts 132 pixels
    // on, and as the sprite is 134 wide the two overlap by 2.
    EXPECT_EQ(box.quads, 2);
    EXPECT_EQ(box.left, settings.cornerX);
    EXPECT_EQ(box.right, settings.cornerX + 132.0f + 134.0f);
    EXPECT_EQ(box.top, settings.cornerY);
    EXPECT_EQ(ambient.border.blockSprite.transform->posX, before);
}

TEST_F(AmbientTest, TheCoinsAreDrawnAtTheirPlace) {
    ASSERT_TRUE(Load());
    ambient.SetCoins(125);
    const testkit::DrawnBox coins = testkit::BoundsOf(Record([&] { ambient.coinCounter.Draw(); }));
    // One quad for each digit of 125, centred on the place given in the file to within a pixel.
    EXPECT_EQ(coins.quads, 3);
    EXPECT_NEAR((coins.left + coins.right) / 2.0f, 950.0f, 1.0f);
    ambient.ResetLevel();
    EXPECT_EQ(ambient.coinCounter.value, 0);
}

TEST_F(AmbientTest, AFileWithoutARequiredPartIsRefused) {
    // Each pair is a text and its replacement. Every case damages one thing only, a missing
    // element or attribute, a grid with no columns or a font that the library does not have, so a
    // refusal points to that one part.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"up_ear", "up_bar"},    {"left_ear", "left_bar"},
        {" shift='0 0'", ""},    {" horisontal='band.png'", ""},
        {" ping='0.5'", ""},     {"grid='5 3'", "grid='0 3'"},
        {"sprite_lock", "lock"}, {"<ANIMATION grid='2 1' frames='2' loop='0'/>", ""},
        {" pos='950 50'", ""},   {"fntName='f'", "fntName='absent'"},
    };
    // All the files are written before the first Load, because that call mounts the folder.
    for (size_t i = 0; i < broken.size(); ++i) {
        const std::string name = "broken" + std::to_string(i) + ".xml";
        scene.resources.Write(name, AmbientFile(broken[i].first, broken[i].second));
    }
    for (size_t i = 0; i < broken.size(); ++i) {
        gameplaySettings.SetString("ambient", "broken" + std::to_string(i) + ".xml");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Load()) << broken[i].first;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << broken[i].first;
    }
}

// The highlight on a real board: the one-cell hover mark and the stroke both move it; a reset
// of the selection and the pointer leaving the grid hide it; a commit does not.
class HighlightTest : public board_testing::BoardTest {
protected:
    // The highlight is already built on the hub from the base class when this body runs. The
    // checks are EXPECT ones because the ASSERT macros return from the function, which a
    // constructor does not allow.
    HighlightTest() {
        pugi::xml_document element;
        element.load_string("<highlight horisontal='band.png' vertical='band.png' shift='0 0'/>");
        EXPECT_TRUE(
            LoadRows({"##########", "..........", "#.#.#.#.#.", "##########", ".........."}));
        EXPECT_TRUE(highlight.Load(element.first_child(), settings));
        highlight.AcquireTextures();
    }
    // The horizontal band follows the cell's row and the vertical band its column, so each is
    // compared in one coordinate only.
    void ExpectAt(int column, int row) {
        EXPECT_TRUE(highlight.visible);
        EXPECT_EQ(highlight.horizontal.transform->posY, At(column, row)->transform.posY);
        EXPECT_EQ(highlight.vertical.transform->posX, At(column, row)->transform.posX);
    }

    testkit::InputScope input;
    gcHighlight highlight{hub};
};

TEST_F(HighlightTest, ItFollowsTheHoverAndTheStroke) {
    EXPECT_FALSE(highlight.visible);
    const gcElement* cell = At(3, 2);
    input.MovePointer(int(cell->transform.posX), int(cell->transform.posY));
    board->ExtendSelection(GEElement::Square);  // the hover mark
    ExpectAt(3, 2);
    // Along its own length each band stays at the board's corner, whichever cell is marked.
    EXPECT_EQ(highlight.horizontal.transform->posX, settings.cornerX);
    EXPECT_EQ(highlight.vertical.transform->posY, settings.cornerY);

    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {1, 1}, false));
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {4, 1}, false));
    // The bands follow the end of the stroke, not the cell where it began.
    ExpectAt(4, 1);
    ASSERT_TRUE(board->ResetSelection(false));
    EXPECT_FALSE(highlight.visible);

    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {0, 0}, false));
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {0, 3}, false));
    ASSERT_TRUE(board->CommitSelection(GEElement::Square, false));
    // The commit ends the stroke but leaves the bands on its last cell, so the event below is what
    // hides them.
    ExpectAt(0, 3);
    hub.Fire(GEGame::kGridLeft, false);
    EXPECT_FALSE(highlight.visible);
}

}  // namespace
