/*
 * Checks what a board draws and in which order. The global render device is replaced by one with a
 * recording backend, and each kind of thing on the board gets a small texture with a name. A test
 * sets up cells, selection and clues, renders one frame and compares the texture names in the
 * order of their draws. Fonts are set or removed to show when numbers are left out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/loop/Engine.h"
#include "tests/support/RecordingBackend.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/graphics/ZC_FONT.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace board_testing {
namespace {

using namespace ZAR;

// A board drawn on the recording backend, each kind of thing with a texture of its own, so
// that the draws tell what was drawn and in which order.
class BoardDrawTest : public BoardTest {
protected:
    BoardDrawTest() : previous_(g_RenderDevice) {
        auto backend = std::make_unique<RecordingBackend>();
        // The device takes ownership of the backend, so a plain pointer is kept for reading the
        // record.
        backend_ = backend.get();
        device_ = std::make_unique<ZC_RENDER_DEVICE>(std::move(backend));
        EXPECT_EQ(device_->Init(0.1f, 0.0f, nullptr), 1);
        g_RenderDevice = device_.get();
    }
    ~BoardDrawTest() override {
        // The board belongs to the base class and would outlive the device, which is a member
        // here. It is released first, while its device still exists, and then the global pointer
        // is put back before that device is destroyed.
        board.reset();
        g_RenderDevice = previous_;
    }

    void SetUp() override {
        ASSERT_TRUE(LoadRows({"##", ".#"}));
        std::string xml =
            "<font><common lineHeight='16' base='12' scaleW='64' scaleH='64'/><chars>";
        // The font has digits only, which is enough for clue numbers and selection numbers.
        for (int c = '0'; c <= '9'; ++c)
            xml += "<char id='" + std::to_string(c) +
                   "' x='0' y='0' width='8' height='12' xoffset='0' yoffset='2' xadvance='9'/>";
        xml += "</chars></font>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        ASSERT_TRUE(font.Load(doc.document_element(), Texture("font"), 100));
        for (gcElement* cell : board->Cells(kAllCells)) {
            cell->squareAnimation.SetTexture(Texture("square"));
            cell->crossAnimation.SetTexture(Texture("cross"));
            // Both selection sprites share one name, so a selection looks the same in the record
            // whichever tool made it.
            cell->fillSelectionSprite.SetTexture(Texture("selection"));
            cell->crossSelectionSprite.SetTexture(Texture("selection"));
        }
        // Only the row runs get a texture for their crosses, as these tests cross no column run.
        for (const auto& line : board->clueNumbers.RowRuns())
            for (gcClueRun* run : line) run->crossAnimation.SetTexture(Texture("clue cross"));
        board->leftPanel.font = &font;
        board->topPanel.font = &font;
    }
    ZS_TEXTURE* Texture(const std::string& name) {
        // The first use of a name creates a null entry that is filled through the reference. Later
        // uses return the same texture, and the handle is stored to find the name again from a
        // draw.
        ZS_TEXTURE*& texture = textures_[name];
        if (!texture) {
            texture = device_->CreateTexture(4, 4);
            names_[texture->handle] = name;
        }
        return texture;
    }
    // The textures of the draws in order, repeats folded.
    std::vector<std::string> Draws() {
        backend_->ClearRecord();
        device_->BeginFrame();
        board->Render();
        device_->EndFrame();
        std::vector<std::string> order;
        for (const auto& draw : backend_->draws) {
            const auto name = names_.find(draw.state.texture);
            // A draw with a texture that was not made here shows up as a question mark, so it
            // cannot pass unnoticed.
            const std::string text = name == names_.end() ? "?" : name->second;
            // Only neighbouring repeats are folded. A texture that comes back after another one is
            // listed again.
            if (order.empty() || order.back() != text) order.push_back(text);
            // Adds up over calls, so a test that wants the count of one frame sets it to zero
            // first.
            vertices_ += draw.vertexCount;
        }
        return order;
    }

    ZC_FONT font;
    int vertices_ = 0;

private:
    ZC_RENDER_DEVICE* previous_;
    RecordingBackend* backend_ = nullptr;
    std::unique_ptr<ZC_RENDER_DEVICE> device_;
    std::map<std::string, ZS_TEXTURE*> textures_;
    std::map<uint32_t, std::string> names_;
};

TEST_F(BoardDrawTest, DrawOrder) {
    At(1, 0)->opened = true;  // a filled cell
    At(0, 1)->opened = true;  // an empty one
    // The effect starts from a blank animation that has no texture, so the texture is given to it
    // afterwards.
    At(1, 1)->PlayEffect(ZAR::G_ANIMATION());
    At(1, 1)->effectAnimation.SetTexture(Texture("effect"));
    board->clueNumbers.RowRuns()[0][0]->Cross();
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {0, 0}, true));
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {1, 0}, true));
    settings.selectionNumberStyle.font = &font;
    // The selection numbers and the clue panels use the same font one after the other, so they
    // fold into a single entry.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"square", "cross", "effect", "selection", "font",
                                                 "clue cross"}));
}

TEST_F(BoardDrawTest, SelectionNumbersNeedTwoCellsAndAStyle) {
    // With the panel fonts gone, a font entry can only come from the selection numbers.
    board->leftPanel.font = nullptr;
    board->topPanel.font = nullptr;
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {0, 0}, true));
    settings.selectionNumberStyle.font = &font;
    EXPECT_EQ(Draws(), std::vector<std::string>{"selection"});  // one cell: no number
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {1, 0}, true));
    EXPECT_EQ(Draws(), (std::vector<std::string>{"selection", "font"}));
    // Without a style font the numbers are left out.
    settings.selectionNumberStyle.font = nullptr;
    vertices_ = 0;
    EXPECT_EQ(Draws(), std::vector<std::string>{"selection"});
    // Two selected cells with four vertices each, so no digit was drawn.
    EXPECT_EQ(vertices_, 8);
}

TEST_F(BoardDrawTest, PanelsWithoutAFontDrawOnlyTheirCrosses) {
    // No cell is open or selected, which leaves this crossed clue as the only thing to draw.
    board->clueNumbers.RowRuns()[1][0]->Cross();
    board->leftPanel.font = nullptr;
    board->topPanel.font = nullptr;
    EXPECT_EQ(Draws(), std::vector<std::string>{"clue cross"});
    // Unloading takes the crossed clue away too, and rendering a board without a level draws
    // nothing.
    board->Unload();
    EXPECT_TRUE(Draws().empty());
}

}  // namespace
}  // namespace board_testing
