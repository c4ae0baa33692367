#pragma once

class gcApplication;
class gcGame;
class gcPlayer;
class gcRuntime;

// The application the screens work for: the process's one unless a test has named another.
// Windows are made by type with no arguments, so they find the game through this.
gcApplication& ScreenApplication();
// The application the screens use from then on; none gives back the process's one.
void SetScreenApplicationForTesting(gcApplication* application);

// Its runtime and game object (none before start-up and after shutdown), and the current
// player (none without one).
gcRuntime* ScreenRuntime();
gcGame* ScreenGame();
gcPlayer* ScreenPlayer();

// Puts another application in place of the process's one for the object's life.
class ScreenApplicationForTesting {
public:
    explicit ScreenApplicationForTesting(gcApplication& application);
    ~ScreenApplicationForTesting();
    ScreenApplicationForTesting(const ScreenApplicationForTesting&) = delete;
    ScreenApplicationForTesting& operator=(const ScreenApplicationForTesting&) = delete;

private:
    gcApplication* previous_;
};
