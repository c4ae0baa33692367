/*
 * Each lookup goes through one atomic override pointer at the time of the call, so changing it
 * redirects runtime, game and player together.
 */
#include "game/screens/ScreenApplication.h"

#include <atomic>

#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

// Windows are made on the loader thread.
std::atomic<gcApplication*> g_testApplication{nullptr};

}  // namespace

gcApplication& ScreenApplication() {
    // One load into a local keeps the null test and the dereference on the same pointer.
    gcApplication* application = g_testApplication.load();
    return application ? *application : gcApplication::Instance();
}

void SetScreenApplicationForTesting(gcApplication* application) {
    g_testApplication.store(application);
}

gcRuntime* ScreenRuntime() {
    return ScreenApplication().Runtime();
}

gcGame* ScreenGame() {
    return ScreenApplication().Game();
}

gcPlayer* ScreenPlayer() {
    gcGame* game = ScreenGame();
    return game ? game->CurrentPlayer() : nullptr;
}

ScreenApplicationForTesting::ScreenApplicationForTesting(gcApplication& application)
    : previous_(g_testApplication.load()) {
    g_testApplication.store(&application);
}

ScreenApplicationForTesting::~ScreenApplicationForTesting() {
    // Restores the pointer saved at construction, so nested objects must be destroyed in reverse
    // order.
    g_testApplication.store(previous_);
}
