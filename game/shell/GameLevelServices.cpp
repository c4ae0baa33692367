/*
 * Answers the running level's questions and carries out its requests by forwarding them to the
 * game object, its runtime and the window manager. The current player, pack and tutorial are
 * looked up afresh at each call, so a change of any of them takes effect at once. Where the lookup
 * finds nothing, queries give a neutral value such as 0 or an empty string, and changes are
 * skipped.
 */
#include "game/shell/GameLevelServices.h"

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"
#include "engine/sound/ZC_SOUND_STREAM.h"
#include "game/shell/ScreenInterfaces.h"
#include "game/shell/TutorialSteps.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

gcPlayer* GameLevelServices::Player() const {
    return game_.CurrentPlayer();
}

bool GameLevelServices::HasPlayer() const {
    return Player() != nullptr;
}

int32_t GameLevelServices::ItemCount(const std::string& item) const {
    const gcPlayer* player = Player();
    return player ? player->GetItemCount(item) : 0;
}

float GameLevelServices::StatValue(const std::string& key) const {
    const gcPlayer* player = Player();
    return player ? player->statistics.GetFloat(key) : 0.0f;
}

// Applies the changes in list order, so several changes to one key build on each other. Without a
// player the whole list is dropped.
void GameLevelServices::ChangeStats(const gameplay::StatChanges& changes) {
    gcPlayer* player = Player();
    if (!player) return;
    for (const gameplay::StatChange& change : changes) {
        switch (change.kind) {
            case gameplay::StatChange::kAdd:
                player->AddStat(change.key, change.amount);
                break;
            case gameplay::StatChange::kReset:
                player->ResetStat(change.key);
                break;
            case gameplay::StatChange::kLower:
                // Keeps the smallest value: with 40 stored, 35 replaces it and 50 changes nothing.
                if (change.value < player->statistics.GetFloat(change.key))
                    player->statistics.SetFloat(change.key, change.value);
                break;
        }
    }
}

float GameLevelServices::MusicVolume() const {
    const gcPlayer* player = Player();
    return player ? player->musicVolume : 0.0f;
}

int32_t GameLevelServices::Lives() const {
    const gcPlayer* player = Player();
    return player ? player->health.count : 0;
}

void GameLevelServices::LoseLife() {
    game_.LoseLife();
}

bool GameLevelServices::IsTutorialLevel() const {
    const ZCPack* pack = game_.Runtime().packManager.GetCurrentPack();
    // Without a current pack the level does not count as a tutorial.
    return pack && pack->Group() == ZCPack::kTutorialGroup;
}

std::string GameLevelServices::PackBackground() const {
    const ZCPack* pack = game_.Runtime().packManager.GetCurrentPack();
    return pack ? pack->properties.GetString("background") : std::string();
}

ZAR::ZCPropertyMap* GameLevelServices::LevelProperties() {
    return game_.Runtime().packManager.GetCurrentLevel().Writable();
}

void GameLevelServices::ApplyUnlockRules() {
    // The rules are derived from the application's edition on each call; nothing is cached here.
    game_.Runtime().packManager.ApplyUnlockRules(
        PackUnlocking::FromEdition(game_.Application().Edition()));
}

void GameLevelServices::CheckLevelTrophies() {
    game_.CheckLevelTrophies();
}

void GameLevelServices::ReportTrophy(const std::string& trophy, uint32_t value) {
    game_.ReportTrophy(trophy, value);
}

void GameLevelServices::PlaySound(const std::string& name) {
    game_.Runtime().soundLibrary.PlaySound(name);
}

float GameLevelServices::SoundLength(const std::string& name) const {
    const ZAR::ZS_SOUND_GROUP* group =
        game_.Runtime().soundLibrary.FindGroup(ZAR::ZC_SOUND_LIBRARY::kEffectsGroup);
    const ZAR::ZS_SOUND_ENTRY* entry = group ? group->FindSound(name) : nullptr;
    // The group, the entry or its sound may be absent; each case gives a length of 0, so a caller
    // that waits for the sound to end does not wait at all.
    return entry && entry->sound ? static_cast<float>(entry->sound->LengthInSeconds()) : 0.0f;
}

void GameLevelServices::SetMusicGroupVolume(float volume) {
    // Sets the volume of the whole music group rather than of a single track; without that group
    // the call has no effect.
    if (ZAR::ZS_SOUND_GROUP* music =
            game_.Runtime().soundLibrary.FindGroup(ZAR::ZC_SOUND_LIBRARY::kMusicGroup))
        music->SetVolume(volume);
}

bool GameLevelServices::SetFinishResult(const std::string& window, const gcLevelResult* result) {
    // A dynamic_cast of null is null, so a window that is not found and one that does not
    // implement LevelResultWindow both end in false.
    auto* finish = dynamic_cast<LevelResultWindow*>(windows_.FindWindow(window));
    if (!finish) return false;
    // The pointer is handed on as it is, without a copy made here, so the caller remains in charge
    // of the result's lifetime.
    finish->SetResult(result);
    return true;
}

bool GameLevelServices::QueueWindow(const std::string& window) {
    // Only whether the manager gave back a window is reported; the window itself stays with the
    // manager.
    return windows_.Enqueue(window) != nullptr;
}

bool GameLevelServices::AskConfirmation(const std::string& window, float showDelay,
                                        std::function<void()> onShown, Answer onAnswer) {
    // Both callbacks are moved into the confirmations, which decide when they run.
    return confirmations_.Ask(window, showDelay, std::move(onShown), std::move(onAnswer));
}

void GameLevelServices::LeaveToLevelList() {
    // The lambda captures the game itself through this local reference, not this object, so it may
    // run after this method has returned and does not depend on these services still existing.
    gcGame& game = game_;
    game.ShowThroughFade([&game] { game.ShowLevels(true); });
}

void GameLevelServices::CloseTutorialStep() {
    // Outside a tutorial the pointer is null and the request is ignored; the two methods below do
    // the same.
    if (TutorialSteps* tutorial = game_.Tutorial()) tutorial->CloseStep();
}

void GameLevelServices::RestartTutorial() {
    if (TutorialSteps* tutorial = game_.Tutorial()) tutorial->RestartTutorial();
}

void GameLevelServices::NextTutorialStep() {
    if (TutorialSteps* tutorial = game_.Tutorial()) tutorial->NextStep();
}

void GameLevelServices::SaveGame() {
    game_.SaveGame();
}
