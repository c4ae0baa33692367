#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "game/gameplay/CommandWords.h"

// A command string of the game: words separated by "::" ("windows::open::Shop"). The first
// word picks the handler; the handler gets the words after it.
using GameCommand = gameplay::CommandWords;

// What the commands act on (the game object; tests record).
class GameCommandTarget {
public:
    // The words after "gameplay", perhaps none.
    virtual void GameplayCommand(const gameplay::CommandWords& words) = 0;
    // Shows the window (not at once).
    virtual void OpenWindow(const std::string& name) = 0;
    // Hides the window (not at once) when it is shown.
    virtual void CloseWindow(const std::string& name) = 0;
    // The advertisement of a trigger.
    virtual void ShowAd(const std::string& trigger) = 0;

protected:
    ~GameCommandTarget() = default;
};

// One first word of the table, with the number of words its commands have (the first word
// counted) and what it does; the handler runs only after the count has been checked.
struct GameCommandWord {
    const char* word;
    size_t least;
    size_t most;
    void (*run)(const GameCommand& command, GameCommandTarget& target);
};

// The table: gameplay, windows, focus_lost.
std::span<const GameCommandWord> GameCommandWords();

// Runs the command by its first word. An empty command does nothing; an unknown first word or
// a wrong number of words gives one line on stderr and does nothing.
void ExecuteGameCommand(const GameCommand& command, GameCommandTarget& target);
void ExecuteGameCommandString(const std::string& text, GameCommandTarget& target);
