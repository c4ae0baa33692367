/*
 * Loads the whole shipped game for a test and then drives it frame by frame. The constructor
 * starts the application, runs the loading on a thread of its own, joins it, and then runs the
 * requests that were left for the main thread, before a player is made. Tests move time on with
 * Frames and take progress back with CloseEverything.
 */
#include "tests/game/screens/ScreenScene.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThread.h"
#include "tests/support/WindowKit.h"

namespace screens_testing {

ShippedGameScene::ShippedGameScene(bool withPlayer) {
    EXPECT_TRUE(app.Startup());
    Game().SetTutorialSteps(&tutorial);
    Game().SetSystemCursorForTesting([](bool) {});
    bool loaded = false;
    // PrepareWindows is skipped when Init fails. `loaded` is written by the thread and read after
    // the join, so the two do not race.
    std::thread loader([&] { loaded = Game().Init() && Game().PrepareWindows(); });
    loader.join();
    EXPECT_TRUE(loaded);
    ZAR::RunMainThreadRequests();
    if (withPlayer) {
        EXPECT_NE(Game().CreatePlayer(L"Anna"), nullptr);
    }
}

ShippedGameScene::~ShippedGameScene() {
    app.Shutdown();
}

void ShippedGameScene::AddRecordingWindow(const std::string& name) {
    Windows().AddWindow(testkit::LoadTestWindow(
        "<w _name=\"" + name + "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"/>", &log));
}

void ShippedGameScene::Frames(int count, float seconds) {
    testkit::FrameDeltaScope delta(seconds);
    for (int i = 0; i < count; ++i) Game().Update();
}

void ShippedGameScene::CloseEverything() {
    for (int32_t group : {ZCPack::kRegularGroup, ZCPack::kTutorialGroup})
        for (ZCPack& pack : Packs().GetGroup(group)) {
            pack.SetOpen(false);
            for (ZCLevel* level : pack.Levels()) level->ApplyProgress({false, 0, 0, 9999.0f});
        }
}

}  // namespace screens_testing
