/*
 * Runs text commands through a table keyed by their first word. ExecuteGameCommandString splits
 * the text, ExecuteGameCommand finds the row and checks the word count, and the row's handler
 * passes the rest to the target. The handlers index the words without checks of their own, so they
 * must be reached through the table.
 */
#include "game/shell/GameCommand.h"

#include <cstdint>
#include <cstdio>

namespace {

void Refuse(const GameCommand& command, const char* why) {
    std::fprintf(stderr, "command \"%s\": %s\n", gameplay::JoinCommand(command).c_str(), why);
}

void Gameplay(const GameCommand& command, GameCommandTarget& target) {
    // The first word is skipped; a bare "gameplay" passes on an empty list.
    target.GameplayCommand(gameplay::CommandWords(command.begin() + 1, command.end()));
}

void Windows(const GameCommand& command, GameCommandTarget& target) {
    // Reading words 1 and 2 relies on the table's exact count of 3, as in "windows::open::Shop".
    const std::string& verb = command[1];
    if (verb == "open")
        target.OpenWindow(command[2]);
    else if (verb == "close")
        target.CloseWindow(command[2]);
    else
        Refuse(command, "a window is opened or closed (\"open\" or \"close\")");
}

// Whatever follows "focus_lost" ("show_ad") is ignored.
void FocusLost(const GameCommand&, GameCommandTarget& target) {
    target.ShowAd("focus_lost");
}

constexpr GameCommandWord kWords[] = {
    {"gameplay", 1, SIZE_MAX, &Gameplay},
    {"windows", 3, 3, &Windows},
    {"focus_lost", 1, SIZE_MAX, &FocusLost},
};

}  // namespace

std::span<const GameCommandWord> GameCommandWords() {
    return kWords;
}

void ExecuteGameCommand(const GameCommand& command, GameCommandTarget& target) {
    if (command.empty()) return;
    for (const GameCommandWord& entry : kWords) {
        if (command[0] != entry.word) continue;
        if (gameplay::HasWordCount(command, entry.least, entry.most)) entry.run(command, target);
        // A known word with a wrong count stops here too, so it is not also reported as an unknown
        // command.
        return;
    }
    Refuse(command, "no such command");
}

void ExecuteGameCommandString(const std::string& text, GameCommandTarget& target) {
    if (text.empty()) return;
    ExecuteGameCommand(gameplay::SplitCommand(text), target);
}
