#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "game/gameplay/CommandWords.h"
#include "game/gameplay/LevelOperations.h"

namespace gameplay {

// The words after "gameplay" in a command string: the command word, then its arguments.
using GameplayCommand = CommandWords;

// One word of the command table, with the number of words the command has (the word
// counted) and what it does; the handler runs only after the count has been checked.
struct GameplayWord {
    const char* word;
    size_t least;
    size_t most;
    void (*run)(const GameplayCommand& command, LevelOperations& level);
};

// The table: pause, resume, close, restart, buy, add_money, control, ambient, process,
// tutorial, max_hint.
std::span<const GameplayWord> GameplayWords();

// Runs the command by its first word. No word, an unknown word, a wrong number of words, a
// number that is not a whole number of at least 0 or an unknown argument give one line on
// stderr and do nothing.
void ExecuteGameplayCommand(const GameplayCommand& command, LevelOperations& level);
// The same for the text of a command ("control::hint::visible::true").
void ExecuteGameplayCommandString(const std::string& text, LevelOperations& level);

}  // namespace gameplay
