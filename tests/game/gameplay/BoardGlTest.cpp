/*
 * Draws shipped levels without a window and checks the captured pixels for clue numbers where the
 * panels place them. SetUp builds a board over the shipped art, and each test then calls LoadLevel
 * and OpenRows before drawing between BeginFrame and EndFrame. The frame is captured before
 * EndFrame, and Darkest looks for ink around positions taken from the board's own clue panels.
 * TearDown lets go of the textures while the graphics fixture is still up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <pugixml.hpp>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"
#include "tests/game/gameplay/BoardFixture.h"
#include "tests/support/GlTestFixture.h"

namespace board_testing {
namespace {

// A shipped level on the board with the shipped numbers, effects, fonts and art, drawn
// headless: the pack background, the block tiles, then the board.
class BoardGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        resources = ShippedLevelArt(fonts);
        // ShippedLevelArt only records its failures; this turns them into a stop, so the test body
        // doesn't run on missing art.
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(LoadShippedEffects(settings, fonts));
        gameplaySettings.SetString("numbers", "data/share/main/gameplay numbers.xml");
        board = std::make_unique<gcProcess>(&settings, hub);
        board->SetGameplaySettings(&gameplaySettings);
        board->SetFontLibrary(&fonts);
    }
    // Settings and fonts are members and are destroyed only after TearDown, when the base fixture
    // has already closed, so their textures are let go by hand here. The board goes first because
    // it was built on them, and the repository goes after everything loaded through it.
    void TearDown() override {
        board.reset();
        background.reset();
        settings.effectsAnimations.clear();
        settings.blockSprite.ReleaseTexture();
        settings.fillSelectionSprite.ReleaseTexture();
        settings.crossSelectionSprite.ReleaseTexture();
        fonts.ReleaseTextures();
        resources.reset();
        GlTestFixture::TearDown();
    }

    void LoadLevel(const std::string& pack, const std::string& file) {
        ASSERT_TRUE(level.load_file((resources->Resources() / pack / file).c_str()));
        // The settings are read before the board loads its cells, because the board works from the
        // grid they hold. The sprites acquire their textures only after that, once the level's
        // settings are in.
        ASSERT_TRUE(settings.Load(level.document_element().child("settings")));
        ASSERT_TRUE(board->Load(level.document_element().child("gElements")));
        settings.blockSprite.AcquireTexture();
        settings.fillSelectionSprite.AcquireTexture();
        settings.crossSelectionSprite.AcquireTexture();
        board->AcquireTextures();
        // The background is named after the pack, so "pack_02" draws "bg_pack_02.png". A second
        // call replaces the previous one.
        background = std::make_unique<ZAR::G_SPRITE>("bg_" + pack + ".png");
        background->AcquireTexture();
        background->SetHotSpot(0, 0, 0);
    }

    // Opens the cells of the rows with the right tool, and crosses a filled cell of the
    // given row with the wrong one.
    void OpenRows(int rows, int wrongRow) {
        // Every cell is its own selection, begun and committed with the cell's own type, so each
        // one is right. Rows count from 0, and wrongRow must lie in the grid and at or beyond
        // rows, or its cells would already be open.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < settings.grid.x; ++c) {
                gcElement* cell = board->CellAt(c, r);
                ASSERT_TRUE(board->BeginSelectionAt(cell->type, {c, r}, true));
                ASSERT_TRUE(board->CommitSelection(cell->type, true));
            }
        // Only the first filled cell is crossed; a row without one gets no mistake.
        for (int c = 0; c < settings.grid.x; ++c)
            if (board->CellAt(c, wrongRow)->type == GEElement::Square) {
                board->BeginSelectionAt(GEElement::Cross, {c, wrongRow}, true);
                board->CommitSelection(GEElement::Cross, true);
                break;
            }
        // Thirty updates of 1/30 add up to 1, giving the effects of the opened cells time to
        // advance before the frame is drawn.
        testkit::FrameDeltaScope delta(1.0f / 30.0f);
        for (int i = 0; i < 30; ++i) board->Update();
    }

    // The frame's clue bars stand behind the numbers; a plain stand-in of their texture.
    void DrawClueBars() {
        ZAR::G_SPRITE bar("clue_bar.png");
        bar.AcquireTexture();
        // With the hot spot at 0, 0 a position means the top left corner, which the placement
        // below relies on.
        bar.SetHotSpot(0, 0, 0);
        int left = 0, up = 0;
        for (const auto& runs : board->clueNumbers.RowRuns())
            left = std::max(left, int(runs.size()));
        for (const auto& runs : board->clueNumbers.ColumnRuns())
            up = std::max(up, int(runs.size()));
        // The longest line sets the size of its bar. Three runs give a left bar of 16 + 44 + 14 =
        // 74 pixels and an upper bar of 14 + 36 + 13 = 63.
        const float leftWidth = 16.0f + 22.0f * float(left - 1) + 14.0f;
        const float upHeight = 14.0f + 18.0f * float(up - 1) + 13.0f;
        bar.SetSize(leftWidth, float(settings.boardHeight));
        bar.transform->posX = settings.cornerX - leftWidth;
        bar.transform->posY = settings.cornerY;
        // One sprite serves both bars, so the left one must be drawn before the size and position
        // change. The left bar starts at the board's top and the upper one at its left edge, which
        // leaves the square diagonally off the corner uncovered.
        bar.Draw();
        bar.SetSize(float(settings.boardWidth), upHeight);
        bar.transform->posX = settings.cornerX;
        bar.transform->posY = settings.cornerY - upHeight;
        bar.Draw();
    }

    // Goes from back to front, since later drawing covers earlier.
    void Draw() {
        background->Draw();
        DrawClueBars();
        // The shift is negative for a gap, so subtracting it widens the step: blocks of 5 cells of
        // 26 pixels with a shift of -2 lie 5 * 26 + 2 = 132 apart.
        const int step = settings.blockSize.x * settings.cellSize.x - settings.blockShift.x;
        const int stepY = settings.blockSize.y * settings.cellSize.y - settings.blockShift.y;
        for (int by = 0; by < settings.blocksY; ++by)
            for (int bx = 0; bx < settings.blocksX; ++bx) {
                settings.blockSprite.transform->posX = settings.cornerX + float(bx * step);
                settings.blockSprite.transform->posY = settings.cornerY + float(by * stepY);
                settings.blockSprite.Draw();
            }
        board->Render();
    }

    // The darkest pixel's luminance in a box around a point.
    static int Darkest(const testkit::FrameImage& frame, int x, int y, int radius) {
        int darkest = 255;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const uint32_t argb = frame.Argb(x + dx, y + dy);
                // A plain average of the three colour channels, with alpha ignored; the clear
                // colour 0xff444444 comes to 68.
                const int lum = ((argb >> 16 & 0xff) + (argb >> 8 & 0xff) + (argb & 0xff)) / 3;
                darkest = std::min(darkest, lum);
            }
        return darkest;
    }

    std::unique_ptr<testkit::ShippedRepository> resources;
    ZAR::ZC_FONT_LIBRARY fonts;
    ZAR::gBroadcaster hub;
    ZAR::ZCPropertyMap gameplaySettings;
    gcGridSettings settings;
    // Declared after the hub, fonts and settings it is built on, so it would be destroyed before
    // them even without TearDown.
    std::unique_ptr<gcProcess> board;
    std::unique_ptr<ZAR::G_SPRITE> background;
    pugi::xml_document level;
};

TEST_F(BoardGlTest, TenByTenLevelWithItsNumbers) {
    LoadLevel("pack_02", "lvl12.xml");
    // Opens rows 0 to 3 and puts one mistake in row 6, which leaves row 8 untouched for the
    // stroke.
    OpenRows(4, 6);
    // A stroke in progress shows its numbers.
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {0, 8}, true));
    // The stroke covers six cells, columns 0 to 5, and is never committed, so it is still in
    // progress when drawn.
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {5, 8}, true));
    BeginFrame(0xff444444);
    Draw();
    const auto frame = CaptureFrame("board_pack_02_lvl12");
    // Ink at the nearest number of row 5 and above column 5, none in between the panels.
    const ZAR::ZS_VECTOR2i rowSlot = board->leftPanel.Slot(5, 0);
    const ZAR::ZS_VECTOR2i columnSlot = board->topPanel.Slot(5, 0);
    // Radius 4 searches a box of 9 by 9 pixels, so ink is found even where the slot's own pixel
    // falls between the strokes of a digit.
    EXPECT_LT(Darkest(frame, rowSlot.x, rowSlot.y, 4), 110);
    EXPECT_LT(Darkest(frame, columnSlot.x, columnSlot.y, 4), 110);
    // Neither clue bar reaches this point. A value above 150 also shows that the background was
    // painted, as the bare clear colour is only 68.
    EXPECT_GT(Darkest(frame, int(settings.cornerX) - 8, int(settings.cornerY) - 8, 2), 150);
    EndFrame();
}

TEST_F(BoardGlTest, LargestLevelsWithTheirNumbers) {
    for (const char* file : {"lvl01.xml", "lvl05.xml"}) {
        // Both levels go through the same board in turn, so this also loads a level over one
        // already played and drawn.
        LoadLevel("pack_08", file);
        OpenRows(6, 9);
        BeginFrame(0xff444444);
        Draw();
        const auto frame = CaptureFrame(std::string("board_pack_08_") + file);
        // The farthest number of the busiest row is on screen.
        size_t busiest = 0;
        // The strict comparison keeps the first of equally long rows.
        for (size_t r = 0; r < board->clueNumbers.RowRuns().size(); ++r)
            if (board->clueNumbers.RowRuns()[r].size() >
                board->clueNumbers.RowRuns()[busiest].size())
                busiest = r;
        const int runs = int(board->clueNumbers.RowRuns()[busiest].size());
        // Slot 0 is nearest the board, so the last index is the farthest out; the row must have at
        // least one run.
        const ZAR::ZS_VECTOR2i far = board->leftPanel.Slot(int(busiest), runs - 1);
        // The slot is the number's centre, so 6 pixels to its left must be on screen too.
        EXPECT_GE(far.x - 6, 0) << file;
        EXPECT_LT(Darkest(frame, far.x, far.y, 4), 110) << file;
        EndFrame();
    }
}

}  // namespace
}  // namespace board_testing
