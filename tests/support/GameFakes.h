#pragma once

// Recording stand-ins for the parts of the game that are built on their own (the tutorial
// manager, the trophy pop-up, the offer wall, the level result window), for the game's tests.
// Header only: the engine's tests link the test kit without the game.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/G_TROPHY.h"
#include "game/shell/ScreenInterfaces.h"
#include "game/shell/TutorialSteps.h"
#include "tests/support/WindowKit.h"

namespace testkit {

// Writes every call into its log: "connect", "build <postfix>", "show <tutorial> <index>",
// "next", "restart", "close", "clear"; keeps what Connect handed it.
class RecordingTutorialSteps : public TutorialSteps {
public:
    void Connect(ZAR::gBroadcaster* eventHub, TutorialGame gameSide) override {
        log.push_back("connect");
        hub = eventHub;
        game = std::move(gameSide);
    }
    bool Build(const ZCPackManager&, ZAR::ZCWindowManager*, const std::string& postfix) override {
        log.push_back("build " + postfix);
        return true;
    }
    void ShowStep(const std::string& tutorial, int32_t index) override {
        log.push_back("show " + tutorial + " " + std::to_string(index));
    }
    void NextStep() override { log.push_back("next"); }
    void RestartTutorial() override { log.push_back("restart"); }
    void CloseStep() override { log.push_back("close"); }
    void Clear() override { log.push_back("clear"); }

    std::vector<std::string> log;
    ZAR::gBroadcaster* hub = nullptr;
    TutorialGame game;
};

// A recording window that is also the trophy pop-up, the offer wall and a level result window:
// it logs "<name>:trophy <trophy name>", "<name>:network <id>" and "<name>:result".
class RecordingScreenWindow : public RecordingWindow,
                              public TrophyShowcase,
                              public OfferwallQueue,
                              public LevelResultWindow {
public:
    void AddTrophy(ZAR::G_TROPHY* trophy) override { Log("trophy " + trophy->name); }
    void QueueNetwork(int32_t networkId) override { Log("network " + std::to_string(networkId)); }
    void SetResult(const gcLevelResult*) override { Log("result"); }
};

}  // namespace testkit
