#pragma once

#include <functional>

class gcApplication;
class ZCPlayer;

// The save: the current player's progress into the profile, then "players.xml", then
// "game.xml", each step run whatever the one before gave. False when any file was not written:
// a write failed, there is no settings folder, or the profiles were never read (after a failed
// load the list is not the player's, so "players.xml" is left as it is).
bool SaveGame(gcApplication& application);
// The same for the application object.
bool SaveGame();

// Test seam for the first step, which gets the current profile (none without one) in place of
// the pack manager's progress write; an empty function restores that.
void SetProgressStepForTesting(std::function<void(ZCPlayer* current)> step);
