#pragma once

#include <string>
#include <vector>

#include "engine/gui/ZCWindowManager.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/gcTutorialManager.h"
#include "game/shell/gcWindow_TutorialStep.h"
#include "tests/game/gameplay/LevelScreen.h"

namespace tutorial_testing {

// The edition's "tutorial_postfix" in the shipped editions file.
std::string ShippedTutorialPostfix();

// The shipped tutorial on the shipped level screen: the English strings, a window manager, the
// project's packs through the pack manager, the tutorial manager built over them with the
// screen's hub, and the game's command
// router playing the steps' commands on the screen's board, controls and frame (and
// "gameplay::tutorial::next_step" on the manager). A command it cannot play is one line on
// stderr. Draws on the render device at g_RenderDevice, which must be made first.
class ShippedTutorial {
public:
    ShippedTutorial();
    ~ShippedTutorial();
    ShippedTutorial(const ShippedTutorial&) = delete;
    ShippedTutorial& operator=(const ShippedTutorial&) = delete;

    // Level lvl0N of the tutorial pack on the screen, with one hint and three mistakes allowed.
    bool Load(int level);
    static std::string Name(int level) { return "tutorial.lvl0" + std::to_string(level); }
    const std::vector<gcWindow_TutorialStep*>& Steps(int level) const;

    // A frame of the level: the screen, the windows, the hub's queued events.
    void Frames(int count, float seconds = 1.0f / 30.0f);
    // A stroke opened on the board from one cell to another with a tool, and its cells
    // played out.
    void Stroke(ZAR::ZS_VECTOR2i from, ZAR::ZS_VECTOR2i to, GEElement::Type tool);
    void Draw();

    level_testing::LevelScreen screen;
    ZAR::ZC_STRING_TABLE strings;
    ZCPackManager packs;
    ZAR::ZCWindowManager windows;
    gcTutorialManager manager;
    std::vector<std::string> commands;

private:
    void Route(const std::string& command);
};

}  // namespace tutorial_testing
