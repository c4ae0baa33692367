/*
 * Declares the adapter through which a running level reaches the rest of the game without knowing
 * the game object. It implements LevelServices over two borrowed references and keeps one piece of
 * state of its own, the confirmations, which work on the same window manager. Both referenced
 * objects must therefore outlive it.
 */
#pragma once

#include <functional>
#include <string>

#include "game/gameplay/LevelConfirmations.h"
#include "game/gameplay/LevelServices.h"

namespace ZAR {
class ZCWindowManager;
}

// Forward declarations are enough here, since the header uses these types only through references
// and pointers.
class gcGame;
class gcPlayer;

// The running level's view of the game, over the game object: the current player, the
// current pack and level, trophies, sounds, windows, the tutorial and saving.
class GameLevelServices : public LevelServices {
public:
    GameLevelServices(gcGame& game, ZAR::ZCWindowManager& windows)
        : game_(game), windows_(windows), confirmations_(&windows) {}
    // A copy would have its own confirmations over the same windows, so copying is ruled out.
    GameLevelServices(const GameLevelServices&) = delete;
    GameLevelServices& operator=(const GameLevelServices&) = delete;

    bool HasPlayer() const override;
    int32_t ItemCount(const std::string& item) const override;
    float StatValue(const std::string& key) const override;
    void ChangeStats(const gameplay::StatChanges& changes) override;
    float MusicVolume() const override;
    int32_t Lives() const override;
    void LoseLife() override;

    bool IsTutorialLevel() const override;
    std::string PackBackground() const override;
    ZAR::ZCPropertyMap* LevelProperties() override;
    void ApplyUnlockRules() override;

    void CheckLevelTrophies() override;
    void ReportTrophy(const std::string& trophy, uint32_t value) override;

    void PlaySound(const std::string& name) override;
    float SoundLength(const std::string& name) const override;
    void SetMusicGroupVolume(float volume) override;

    bool SetFinishResult(const std::string& window, const gcLevelResult* result) override;
    bool QueueWindow(const std::string& window) override;
    bool AskConfirmation(const std::string& window, float showDelay, std::function<void()> onShown,
                         Answer onAnswer) override;
    void LeaveToLevelList() override;

    void CloseTutorialStep() override;
    void RestartTutorial() override;
    void NextTutorialStep() override;

    void SaveGame() override;

private:
    // Null when there is no current player, so callers check it first. It is const yet returns a
    // mutable player, which lets the queries and ChangeStats share it.
    gcPlayer* Player() const;

    gcGame& game_;
    ZAR::ZCWindowManager& windows_;
    // Held by value, so the questions asked through AskConfirmation belong to this object.
    LevelConfirmations confirmations_;
};
