#pragma once

// What the running game offers the soak's player, read from the window manager and the level
// (the player acts only through events).

#include <set>
#include <string>

#include "tests/game/shell/SoakPlayer.h"

class gcApplication;

namespace soak {

// The live buttons, check boxes, sliders, text boxes and grid items of the shown windows that
// take input (from the top down to the first modal one, none in a transition), and the board
// while a level runs unpaused. While the exit question is up only its other answers count.
SoakView ReadSoakView(gcApplication& application);

// Adds the names of the active windows.
void AddActiveWindowNames(gcApplication& application, std::set<std::string>& names);

}  // namespace soak
