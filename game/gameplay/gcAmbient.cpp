/*
 * Loads, draws and controls what surrounds the board: border, clue bars, highlight, error panel
 * and coin counter. Load has to succeed before the parts are complete, and it takes the board's
 * measures from the shared grid settings. Textures are acquired and released separately from
 * loading. Drawing is split into two calls, so that the board can be drawn between them, and text
 * commands can switch the error panel's visibility.
 */
#include "game/gameplay/gcAmbient.h"

#include <cstdio>

#include "engine/graphics/SceneResources.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/GameplayFiles.h"
#include "game/gameplay/gcGridSettings.h"

namespace {

// The left bar runs up the board's left edge: the upper bar's frame turned a quarter left.
constexpr float kQuarterLeft = -1.5707964f;

bool Fail(const char* what) {
    std::fprintf(stderr, "\"ambient\": %s\n", what);
    return false;
}

}  // namespace

gcAmbient::gcAmbient(gcGridSettings* settings, ZAR::gBroadcaster& hub)
    : highlight(hub), errorPanel(hub), settings_(settings) {}

bool gcAmbient::Load() {
    pugi::xml_document* document = gameplay::AcquireGameplayFile(gameplaySettings_, kFileKey);
    // LoadParts uses the settings without a check of its own, so a null pointer has to stop here.
    // The document is released on either outcome.
    const bool loaded = settings_ && LoadParts(document->document_element());
    ZAR::ReleaseSceneXml(document);
    return loaded;
}

bool gcAmbient::LoadParts(const pugi::xml_node& root) {
    const gcGridSettings& s = *settings_;
    border.Load(root.child("border"), s);
    // Both bars load through the same code, the upper one with the x measures and the left one
    // with the y measures. If the upper bar fails, the left one is not tried.
    if (!upperBar.Load(root.child("up_ear"), s.blockShift.x, s.cellSize.x, s.grid.x,
                       s.blockSize.x) ||
        !leftBar.Load(root.child("left_ear"), s.blockShift.y, s.cellSize.y, s.grid.y,
                      s.blockSize.y))
        return Fail("the clue bars \"up_ear\" and \"left_ear\" are required");
    upperBar.Place(s.cornerX, s.cornerY, 0.0f);
    // Anchored at the far end of the left edge, because the turned bar runs back towards the
    // corner: with a cornerY of 100 and a height of 300 it starts at 400.
    leftBar.Place(s.cornerX, s.cornerY + static_cast<float>(s.boardHeight), kQuarterLeft);
    if (!highlight.Load(root.child("highlight"), s))
        return Fail("\"highlight\" needs \"horisontal\", \"vertical\" and \"shift\"");
    if (!errorPanel.Load(root.child("error_panel"))) return Fail("no usable \"error_panel\"");
    if (!coinCounter.Load(root.child("sunime"), fonts_)) return Fail("no usable \"sunime\"");
    return true;
}

void gcAmbient::AcquireTextures() {
    border.AcquireTextures();
    // The bars need the board's width and height as lengths, so without settings they are skipped
    // while the other parts still acquire theirs.
    if (settings_) {
        upperBar.AcquireTextures(static_cast<float>(settings_->boardWidth));
        leftBar.AcquireTextures(static_cast<float>(settings_->boardHeight));
    }
    highlight.AcquireTextures();
    errorPanel.AcquireTextures();
}

void gcAmbient::ReleaseTextures() {
    border.ReleaseTextures();
    upperBar.ReleaseTextures();
    leftBar.ReleaseTextures();
    highlight.ReleaseTextures();
    errorPanel.ReleaseTextures();
}

int32_t gcAmbient::Update() {
    errorPanel.Update();
    return 1;
}

void gcAmbient::RenderUnderBoard() {
    border.DrawBlocks();
    upperBar.Draw();
    leftBar.Draw();
    highlight.Draw();
}

void gcAmbient::Render() {
    border.DrawFrame();
    errorPanel.Draw();
    coinCounter.Draw();
}

void gcAmbient::ExecuteCommand(const gameplay::CommandWords& words) {
    // At least one word is required before words[0] is read. The exact count of three is checked
    // later, so an unknown part gets its own message first.
    if (!gameplay::HasWordCount(words, 1, SIZE_MAX)) return;
    if (words[0] != "errors") {
        std::fprintf(stderr, "ambient command \"%s\": the only part is \"errors\"\n",
                     gameplay::JoinCommand(words).c_str());
        return;
    }
    if (!gameplay::HasWordCount(words, 3, 3)) return;
    if (words[1] == "is_visible")
        errorPanel.visible = ZAR::ParseBool(words[2]);
    else
        std::fprintf(stderr,
                     "ambient command \"%s\": the only word of \"errors\" is "
                     "\"is_visible\"\n",
                     gameplay::JoinCommand(words).c_str());
}

void gcAmbient::ResetLevel() {
    errorPanel.Clear();
    coinCounter.value = 0;
}
