#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/math/Vector.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/game/gameplay/ControlFixtures.h"
#include "tests/game/gameplay/FakeLevelServices.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/TestRepository.h"

namespace gameplay_testing {

// The level controller as the game object runs it, over the shipped gameplay files, fonts,
// board and control art and English strings (copied into a temporary Resources folder, where
// small levels are written too), the real board and hub, fake services and an input state of
// its own. The player owns 6 "error" items and 2 "hint_start"; the finish windows and the
// three confirmations after a loss exist. The render device (recording or GL) comes first.
class GameplayRig {
public:
    GameplayRig();
    ~GameplayRig();
    GameplayRig(const GameplayRig&) = delete;
    GameplayRig& operator=(const GameplayRig&) = delete;

    // A small level of rows of '#' (filled) and '.' (empty) with the shipped sprites, cells
    // of 26 pixels in blocks of 5; its resource name.
    std::string WriteLevel(const std::string& name, const std::vector<std::string>& rows,
                           uint32_t bonuses = 0);
    // Any level file text under a name of its own; its resource name.
    std::string WriteLevelText(const std::string& name, const std::string& xml);
    // A shipped level copied in ("pack_01", "lvl01.xml"); its resource name.
    std::string ShippedLevel(const std::string& pack, const std::string& file);

    // Loads the level and acquires its textures, as the game object does.
    bool Start(const std::string& path);
    // Frames of the game object's update: the controller, then the hub's queued events.
    void Run(int frames);
    // Runs until no cell is still opening (at most 200 frames).
    void Settle();
    // A stroke over the board from one cell to another with a tool, not forced, committed
    // and opened.
    void Stroke(ZAR::ZS_VECTOR2i from, ZAR::ZS_VECTOR2i to, GEElement::Type tool);

    // Pointer input as the game object hands it on, each event in a pass of its own.
    ZAR::ZS_VECTOR2i CellCentre(int column, int row) const;
    int32_t Press(int32_t button);
    int32_t Release(int32_t button);
    void MoveTo(ZAR::ZS_VECTOR2i point);
    // Press on one cell, drag along the line in steps of one cell, release there.
    void Drag(ZAR::ZS_VECTOR2i from, ZAR::ZS_VECTOR2i to, int32_t button = 1);

    gcGameplay& Level() { return *level; }
    gcProcess& Board() { return level->Process(); }
    gcElement* Cell(int column, int row) { return Board().CellAt(column, row); }
    // The level's own events heard so far, in order: "4", "7" ... and "11 <item>"; Take
    // empties the record.
    std::vector<std::string> TakeEvents();

    testkit::TestRepository resources;
    ZAR::ZC_FONT_LIBRARY fonts;
    ZAR::ZC_STRING_TABLE strings;
    ZAR::ZCPropertyMap gameplaySettings;
    ZAR::gBroadcaster hub;
    FakeLevelServices services;
    controls_testing::FakeControlServices controlServices;
    testkit::InputScope input;
    testkit::FrameDeltaScope delta{0.05f};
    std::unique_ptr<gcGameplay> level;
    bool ready = false;

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace gameplay_testing
