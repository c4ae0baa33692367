#pragma once

#include <cstdint>

#include "game/gameplay/CommandWords.h"
#include "game/gameplay/gcAmbientBorder.h"
#include "game/gameplay/gcClueBar.h"
#include "game/gameplay/gcCoinCounter.h"
#include "game/gameplay/gcErrorPanel.h"
#include "game/gameplay/gcHighlight.h"

namespace ZAR {
class gBroadcaster;
class ZCPropertyMap;
class ZC_FONT_LIBRARY;
}  // namespace ZAR
struct gcGridSettings;

// The board frame: everything around and over the board that is neither a cell nor a clue
// number. Loaded from the "ambient" file at every level load, for the level's geometry. The
// level controller draws it in two parts around the board (RenderUnderBoard, the board,
// Render); the highlight and the error panel follow the hub by themselves.
class gcAmbient {
public:
    static constexpr const char* kFileKey = "ambient";

    gcAmbient(gcGridSettings* settings, ZAR::gBroadcaster& hub);
    gcAmbient(const gcAmbient&) = delete;
    gcAmbient& operator=(const gcAmbient&) = delete;

    void SetGameplaySettings(const ZAR::ZCPropertyMap* settings) { gameplaySettings_ = settings; }
    void SetFontLibrary(const ZAR::ZC_FONT_LIBRARY* fonts) { fonts_ = fonts; }

    // Border, clue bars, highlight, error panel and coin counter, stopping at the first that
    // fails (false); the file missing is the fatal load error "gameplay.ambient".
    bool Load();
    void AcquireTextures();
    void ReleaseTextures();
    // The error panel's animations and pending markers. 1.
    int32_t Update();
    // Under the board: the block backgrounds, the upper and the left clue bar, the highlight.
    void RenderUnderBoard();
    // Over the board: the border's frame, the error panel, the coins.
    void Render();
    // The words after "ambient": "errors", "is_visible" and a boolean.
    void ExecuteCommand(const gameplay::CommandWords& words);

    // What the level controller sets: the errors the level allows, at level load and when
    // errors are bought.
    void SetErrorLimit(int32_t maximum) { errorPanel.maximum = maximum; }
    // The level's coins.
    void SetCoins(int32_t coins) { coinCounter.value = coins; }
    // On close, restart and the second chance: no error markers.
    void ClearErrors() { errorPanel.Clear(); }
    // On unloading a level: no error markers and no coins.
    void ResetLevel();

    gcAmbientBorder border;
    gcClueBar leftBar;
    gcClueBar upperBar;
    gcHighlight highlight;
    gcErrorPanel errorPanel;
    gcCoinCounter coinCounter;

private:
    bool LoadParts(const pugi::xml_node& root);

    gcGridSettings* settings_;
    const ZAR::ZCPropertyMap* gameplaySettings_ = nullptr;
    const ZAR::ZC_FONT_LIBRARY* fonts_ = nullptr;
};
