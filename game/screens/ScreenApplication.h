#pragma once

class gcApplication;
class gcGame;
class gcRuntime;

// The application the screens work in: the process's one, or the one a test put in place.
gcApplication& ScreenApplication();
// Its runtime and its game object; none before start-up made them (and after shutdown).
gcRuntime* ScreenRuntime();
gcGame* ScreenGame();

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
