/*
 * Runs gameplay commands against a level that writes down the operations it is asked for, then
 * compares that list with the expected one. Commands go in as text through Run, or as ready word
 * lists where text cannot express the case. The word-count test takes its cases from the table
 * that GameplayWords returns, so an entry added there is covered without a change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/GameplayCommand.h"

namespace gameplay {
namespace {

// The level controller's operations, as the commands call them, in order.
class RecordingLevel : public LevelOperations {
public:
    // This query leaves no entry, so the expected lists hold operations alone.
    bool IsLevelRunning() const override { return running; }
    void Pause() override { calls.push_back("pause"); }
    void Resume() override { calls.push_back("resume"); }
    void CloseLevel() override { calls.push_back("close"); }
    void Restart() override { calls.push_back("restart"); }
    void AnnouncePurchase(const std::string& item) override { calls.push_back("bought " + item); }
    void AddHints(int32_t count) override { calls.push_back("hints " + std::to_string(count)); }
    void ReadAllowedErrors() override { calls.push_back("allowed errors"); }
    void GrantSecondChance() override { calls.push_back("second chance"); }
    void AddLevelMoney(int32_t amount) override {
        calls.push_back("money " + std::to_string(amount));
    }
    void ControlCommand(const CommandWords& words) override {
        // The words are joined back into text for comparison. The expected "control
        // hint::visible::true" shows that the leading "control" is taken off before the words
        // arrive here.
        calls.push_back("control " + JoinCommand(words));
    }
    void AmbientCommand(const CommandWords& words) override {
        calls.push_back("ambient " + JoinCommand(words));
    }
    void ProcessCommand(const CommandWords& words) override {
        calls.push_back("process " + JoinCommand(words));
    }
    void NextTutorialStep() override { calls.push_back("next step"); }
    void SetHintLimit(uint32_t limit) override {
        calls.push_back("hint limit " + std::to_string(limit));
    }

    // Clearing first makes the result belong to this text alone. It is returned as a copy, so a
    // later Run does not change it.
    std::vector<std::string> Run(const std::string& text) {
        calls.clear();
        ExecuteGameplayCommandString(text, *this);
        return calls;
    }

    bool running = true;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(GameplayCommand, EveryWordReachesItsOperation) {
    RecordingLevel level;
    // Whole lists are compared, so order and extra calls count: "buy::refill_hint" must announce
    // the purchase first and then add 4 hints, with nothing after that.
    const std::pair<const char*, Calls> cases[] = {
        {"pause", {"pause"}},
        {"resume", {"resume"}},
        {"close", {"close"}},
        {"restart", {"restart"}},
        {"buy::life", {"bought life"}},
        {"buy::refill_hint", {"bought refill_hint", "hints 4"}},
        {"buy::error", {"bought error", "allowed errors"}},
        {"buy::secondchance", {"bought secondchance", "second chance"}},
        {"add_money::50", {"money 50"}},
        {"add_money::0", {"money 0"}},
        {"control::hint::visible::true", {"control hint::visible::true"}},
        {"control::is_block::1", {"control is_block::1"}},
        {"ambient::errors::is_visible::false", {"ambient errors::is_visible::false"}},
        {"process::block::0 0|1 1::true", {"process block::0 0|1 1::true"}},
        {"tutorial::next_step", {"next step"}},
        {"max_hint::0", {"hint limit 0"}},
        {"max_hint::12", {"hint limit 12"}},
    };
    for (const auto& [text, calls] : cases) EXPECT_EQ(level.Run(text), calls) << text;
    // Pausing needs a running level; resuming checks for itself.
    level.running = false;
    EXPECT_EQ(level.Run("pause"), Calls{});
    EXPECT_EQ(level.Run("resume"), Calls{"resume"});
}

// Amounts must be plain whole numbers in range: "5 " fails for its trailing space, "1.5" for its
// fraction, and 99999999999 does not fit the 32-bit amount. Words are case-sensitive, and surplus
// words refuse the whole command instead of being dropped.
TEST(GameplayCommand, MalformedCommandsDoNothing) {
    RecordingLevel level;
    for (const char* text : {"",
                             "pause::now",
                             "buy",
                             "buy::a::b",
                             "add_money",
                             "add_money::x",
                             "add_money::-5",
                             "add_money::1.5",
                             "add_money::5 ",
                             "add_money::99999999999",
                             "max_hint::-1",
                             "max_hint::",
                             "max_hint",
                             "control",
                             "ambient",
                             "process",
                             "tutorial",
                             "tutorial::back",
                             "tutorial::next_step::now",
                             "dance",
                             "PAUSE",
                             "gameplay::pause"}) {
        // The quotes make the empty text and a trailing space visible in a failure message.
        EXPECT_EQ(level.Run(text), Calls{}) << '"' << text << '"';
    }
    // "gameplay" alone reaches here with no word at all.
    level.calls.clear();
    // Run takes text, so the empty word list is passed directly and the calls are cleared by hand
    // beforehand.
    ExecuteGameplayCommand({}, level);
    EXPECT_TRUE(level.calls.empty());
}

TEST(GameplayCommand, EachWordChecksItsCountBeforeReadingAWord) {
    RecordingLevel level;
    for (const GameplayWord& entry : GameplayWords()) {
        // One word short and one word over, each filled with words that would act.
        std::vector<GameplayCommand> wrong;
        // The counts include the command word itself: least 2 gives a list of one word, which
        // becomes the bare command. An entry with least 1 is skipped, because a list of zero words
        // would have no first word to overwrite below.
        if (entry.least > 1) wrong.push_back(GameplayCommand(entry.least - 1, "1"));
        // SIZE_MAX stands for no upper limit. Adding one to it would wrap to 0 and give an empty
        // list, so such entries get no overlong case.
        if (entry.most != SIZE_MAX) wrong.push_back(GameplayCommand(entry.most + 1, "1"));
        for (GameplayCommand& command : wrong) {
            command[0] = entry.word;
            level.calls.clear();
            ExecuteGameplayCommand(command, level);
            EXPECT_TRUE(level.calls.empty()) << JoinCommand(command);
        }
    }
}

}  // namespace
}  // namespace gameplay
