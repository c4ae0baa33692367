/*
 * Runs the save in a fixed order: progress goes into the current profile in memory first, so that
 * the profiles written next contain it, and the application's own save comes last.
 */
#include "game/shell/SaveGame.h"

#include <iostream>
#include <utility>

#include "game/shell/gcApplication.h"

namespace {

std::function<void(ZCPlayer*)>& ProgressStep() {
    static std::function<void(ZCPlayer*)> step;
    return step;
}

void SaveProgress(const gcRuntime& runtime, ZCPlayer* current) {
    // An installed step replaces the pack manager's write entirely; it does not run beside it.
    if (ProgressStep())
        ProgressStep()(current);
    else
        runtime.packManager.SaveProgress(current);
}

bool SavePlayers(gcApplication& application, const gcRuntime& runtime) {
    if (!runtime.playerManager.PlayersRead()) {
        std::cerr << ZCPlayerManager::kFileName
                  << ": not saved: the profiles have not been read in this run\n";
        return false;
    }
    return runtime.playerManager.SavePlayers(application.GetSettingsFolder());
}

}  // namespace

bool SaveGame(gcApplication& application) {
    gcRuntime* runtime = application.Runtime();
    if (!runtime) return false;
    SaveProgress(*runtime, runtime->playerManager.GetCurrentPlayer());
    if (!application.CheckSettingsFolder()) return false;
    // Both results are stored before being combined, because a direct && would skip the
    // application's save after the profiles failed.
    const bool players = SavePlayers(application, *runtime);
    const bool options = application.Save();
    return players && options;
}

bool SaveGame() {
    return SaveGame(gcApplication::Instance());
}

void SetProgressStepForTesting(std::function<void(ZCPlayer* current)> step) {
    ProgressStep() = std::move(step);
}
