#pragma once

class gcApplication;

// The application the game's screens act on: the process's own, unless a test has put another
// in its place for a while. Windows are made by the factories with no arguments, so this is how
// they reach the game, its managers and the current player.
gcApplication& ScreenApplication();

// For the scope's life the screens act on `application`; the one before comes back at the end.
class ScreenApplicationScope {
public:
    explicit ScreenApplicationScope(gcApplication& application);
    ~ScreenApplicationScope();
    ScreenApplicationScope(const ScreenApplicationScope&) = delete;
    ScreenApplicationScope& operator=(const ScreenApplicationScope&) = delete;

private:
    gcApplication* previous_;
};
