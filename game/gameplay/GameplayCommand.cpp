/*
 * Runs text commands on a level by looking them up in a table. The text is split into words, the
 * first word picks a row of `kWords`, the row's limits are checked, and its handler calls the
 * level. Handlers read `command[1]` without a test, so they depend on that check having passed.
 * Nothing is remembered between commands; what they change is behind LevelOperations.
 */
#include "game/gameplay/GameplayCommand.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace gameplay {
namespace {

constexpr int32_t kRefillHints = 4;

// The words are joined again so that the line shows the whole command and not only the word at
// fault.
void Refuse(const GameplayCommand& command, const char* why) {
    std::fprintf(stderr, "gameplay command \"%s\": %s\n", JoinCommand(command).c_str(), why);
}

// The command's second word as a count of at least 0.
std::optional<int32_t> Count(const GameplayCommand& command) {
    const auto value = ParseWholeNumber(command[1]);
    // "add_money::-5" parses as a whole number but is still refused; 0 is accepted.
    if (value && *value >= 0) return value;
    Refuse(command, "needs a whole number of 0 or more");
    return std::nullopt;
}

// The words after the command word.
CommandWords Rest(const GameplayCommand& command) {
    // Needs at least the command word. "control::hint::visible::true" reaches the level as "hint",
    // "visible", "true".
    return CommandWords(command.begin() + 1, command.end());
}

void Pause(const GameplayCommand&, LevelOperations& level) {
    // Pausing is passed on only while the level runs; resuming below has no such condition.
    if (level.IsLevelRunning()) level.Pause();
}

void Resume(const GameplayCommand&, LevelOperations& level) {
    level.Resume();
}

void Close(const GameplayCommand&, LevelOperations& level) {
    level.CloseLevel();
}

void Restart(const GameplayCommand&, LevelOperations& level) {
    level.Restart();
}

void Buy(const GameplayCommand& command, LevelOperations& level) {
    const std::string& item = command[1];
    // Announced before the item takes effect, and for any name: an item that none of the branches
    // knows is still announced.
    level.AnnouncePurchase(item);
    if (item == "refill_hint")
        level.AddHints(kRefillHints);
    else if (item == "error")
        level.ReadAllowedErrors();
    else if (item == "secondchance")
        level.GrantSecondChance();
}

void AddMoney(const GameplayCommand& command, LevelOperations& level) {
    if (const auto amount = Count(command)) level.AddLevelMoney(*amount);
}

void Control(const GameplayCommand& command, LevelOperations& level) {
    level.ControlCommand(Rest(command));
}

void Ambient(const GameplayCommand& command, LevelOperations& level) {
    level.AmbientCommand(Rest(command));
}

void Process(const GameplayCommand& command, LevelOperations& level) {
    level.ProcessCommand(Rest(command));
}

void Tutorial(const GameplayCommand& command, LevelOperations& level) {
    if (command[1] == "next_step")
        level.NextTutorialStep();
    else
        Refuse(command, "the only tutorial word is \"next_step\"");
}

void MaxHint(const GameplayCommand& command, LevelOperations& level) {
    // Count has already refused negative numbers, which the cast would turn into huge limits: -1
    // would become 4294967295.
    if (const auto limit = Count(command)) level.SetHintLimit(static_cast<uint32_t>(*limit));
}

// The limits count the command word too, so 2, 2 means exactly one argument, and SIZE_MAX means no
// upper limit. A row that admits fewer than 2 words must not name a handler that reads
// `command[1]`.
constexpr GameplayWord kWords[] = {
    {"pause", 1, 1, &Pause},
    {"resume", 1, 1, &Resume},
    {"close", 1, 1, &Close},
    {"restart", 1, 1, &Restart},
    {"buy", 2, 2, &Buy},
    {"add_money", 2, 2, &AddMoney},
    {"control", 2, SIZE_MAX, &Control},
    {"ambient", 2, SIZE_MAX, &Ambient},
    {"process", 2, SIZE_MAX, &Process},
    {"tutorial", 2, 2, &Tutorial},
    {"max_hint", 2, 2, &MaxHint},
};

}  // namespace

std::span<const GameplayWord> GameplayWords() {
    return kWords;
}

void ExecuteGameplayCommand(const GameplayCommand& command, LevelOperations& level) {
    // Has to come before the loop, which reads `command[0]`.
    if (command.empty()) {
        std::fprintf(stderr, "gameplay command: no word after \"gameplay\"\n");
        return;
    }
    for (const GameplayWord& entry : kWords) {
        if (command[0] != entry.word) continue;
        // A wrong count has already been reported by HasWordCount, so the search ends here either
        // way and "unknown word" is not printed as well.
        if (HasWordCount(command, entry.least, entry.most)) entry.run(command, level);
        return;
    }
    Refuse(command, "unknown word");
}

void ExecuteGameplayCommandString(const std::string& text, LevelOperations& level) {
    ExecuteGameplayCommand(SplitCommand(text), level);
}

}  // namespace gameplay
