/*
 * Runs command strings through ExecuteGameCommandString and checks which handler of its target
 * each one reaches. The target is a recorder that turns each call into one line of text, so a
 * single table can pair a command with the lines it must cause. What the call prints to stderr is
 * captured as well and decides whether the command counts as refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/GameCommand.h"

namespace {

// Writes what each command reached: "gameplay <words joined by ::>", "open X", "close X",
// "ad <trigger>".
class RecordingTarget : public GameCommandTarget {
public:
    void GameplayCommand(const gameplay::CommandWords& words) override {
        // The word count goes in front because empty words are kept: "gameplay::::pause" arrives
        // as two words, the first one empty, and is logged as "gameplay 2 ::pause".
        calls.push_back("gameplay " + std::to_string(words.size()) + " " +
                        gameplay::JoinCommand(words));
    }
    void OpenWindow(const std::string& name) override { calls.push_back("open " + name); }
    void CloseWindow(const std::string& name) override { calls.push_back("close " + name); }
    void ShowAd(const std::string& trigger) override { calls.push_back("ad " + trigger); }

    std::vector<std::string> calls;
};

struct Case {
    const char* command;
    std::vector<std::string> calls;
    bool complains;
};

}  // namespace

TEST(GameCommandTest, TheFirstWordPicksTheHandlerAndItsWordCountIsChecked) {
    const Case cases[] = {
        {"", {}, false},
        {"gameplay", {"gameplay 0 "}, false},
        {"gameplay::pause", {"gameplay 1 pause"}, false},
        {"gameplay::control::hint::visible::true",
         {"gameplay 4 control::hint::visible::true"},
         false},
        {"gameplay::::pause", {"gameplay 2 ::pause"}, false},
        {"windows::open::Shop", {"open Shop"}, false},
        {"windows::close::Shop", {"close Shop"}, false},
        {"windows::open", {}, true},
        {"windows", {}, true},
        {"windows::open::Shop::now", {}, true},
        {"windows::toggle::Shop", {}, true},
        {"focus_lost::show_ad", {"ad focus_lost"}, false},
        {"focus_lost", {"ad focus_lost"}, false},
        {"Gameplay::pause", {}, true},
        {"shop::open", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A fresh target for each command, so calls from an earlier row cannot satisfy a later
        // one.
        RecordingTarget target;
        testing::internal::CaptureStderr();
        ExecuteGameCommandString(c.command, target);
        const std::string complaint = testing::internal::GetCapturedStderr();
        EXPECT_EQ(target.calls, c.calls);
        EXPECT_EQ(!complaint.empty(), c.complains) << complaint;
        // A refusal has to quote the command in full, so that the message leads back to the string
        // that caused it.
        if (c.complains) EXPECT_NE(complaint.find(c.command), std::string::npos) << complaint;
    }
}
