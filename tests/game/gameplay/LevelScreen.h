#pragma once

#include <array>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/gcAmbient.h"
#include "game/gameplay/gcControlSet.h"
#include "game/gameplay/gcGridSettings.h"
#include "game/gameplay/gcProcess.h"
#include "tests/support/TestRepository.h"

namespace level_testing {

// A shipped level as the level controller shows it, from the project's own Resources: the
// pack's background, the board frame, the board with its clue numbers, and the controls, with
// the shipped gameplay files and fonts. Draws on the render device at g_RenderDevice, which
// must be made first.
class LevelScreen {
public:
    LevelScreen();
    ~LevelScreen();
    LevelScreen(const LevelScreen&) = delete;
    LevelScreen& operator=(const LevelScreen&) = delete;

    // Whether the fonts, the effects and every control loaded.
    bool Ready() const { return ready_; }
    // The level of a pack folder with its hints and allowed errors, textured and started.
    bool Load(const std::string& pack, const std::string& file, uint32_t hints,
              int32_t allowedErrors);
    // Opens the cells of the first rows with the right tool and `wrong` filled cells with the
    // wrong one, then lets the openings and the error markers settle.
    void Play(int rows, int wrong);
    // One frame of the level's update: the frame, the controls, the board.
    void Update();
    // The level's drawing, in the level controller's order.
    void Draw();

    testkit::ShippedRepository resources;
    ZAR::ZC_FONT_LIBRARY fonts;
    ZAR::gBroadcaster hub;
    ZAR::ZCPropertyMap gameplaySettings;
    gcGridSettings settings;
    gcProcess board{&settings, hub};
    gcAmbient ambient{&settings, hub};
    gcControlSet controls{hub};
    ZAR::G_SPRITE background;
    pugi::xml_document level;

private:
    // The level's block and selection sprites.
    std::array<ZAR::G_SPRITE*, 3> LevelSprites();
    void ReleaseLevel();

    bool ready_ = false;
    bool textured_ = false;
};

}  // namespace level_testing
