#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/gameplay/GameplayRules.h"

namespace ZAR {
class ZCPropertyMap;
}
struct gcLevelResult;

// What the running level needs of the rest of the game: the current player, pack and level,
// trophies, sounds, windows, the tutorial and saving. The game's shell fills it in; tests
// fake it. Without a current player the player's values read 0 and its changes do nothing.
class LevelServices {
public:
    // 1 yes, -1 no, 0 cancel or closed without an answer.
    using Answer = std::function<void(int32_t answer)>;

    // The current player.
    virtual bool HasPlayer() const = 0;
    virtual int32_t ItemCount(const std::string& item) const = 0;
    virtual float StatValue(const std::string& key) const = 0;
    virtual void ChangeStats(const gameplay::StatChanges& changes) = 0;
    virtual float MusicVolume() const = 0;
    virtual int32_t Lives() const = 0;
    // A life is lost (in editions with lives, outside the tutorial pack) and the game saved.
    virtual void LoseLife() = 0;

    // The current pack and level.
    virtual bool IsTutorialLevel() const = 0;
    virtual std::string PackBackground() const = 0;
    // The current level's properties ("play_count", "stars", "time"); none without a level.
    virtual ZAR::ZCPropertyMap* LevelProperties() = 0;
    // The packs and levels a won level opens.
    virtual void ApplyUnlockRules() = 0;

    // Trophies: the won level's reports, and one trophy tested with a value (awarded when
    // that achieves it).
    virtual void CheckLevelTrophies() = 0;
    virtual void ReportTrophy(const std::string& trophy, uint32_t value) = 0;

    // Sounds of the group "sounds" (a length of 0 when missing); the "music" group's volume.
    virtual void PlaySound(const std::string& name) = 0;
    virtual float SoundLength(const std::string& name) const = 0;
    virtual void SetMusicGroupVolume(float volume) = 0;

    // Windows by name. Each answers false when the window is missing or of another class.
    virtual bool SetFinishResult(const std::string& window, const gcLevelResult* result) = 0;
    virtual bool QueueWindow(const std::string& window) = 0;
    // Shows a confirmation after a delay; `onShown` runs when it has appeared.
    virtual bool AskConfirmation(const std::string& window, float showDelay,
                                 std::function<void()> onShown, Answer onAnswer) = 0;
    // Through the fade to the level list.
    virtual void LeaveToLevelList() = 0;

    // The tutorial's step windows: the current one hidden at once and forgotten, step 0 of the
    // current tutorial, the next step.
    virtual void CloseTutorialStep() = 0;
    virtual void RestartTutorial() = 0;
    virtual void NextTutorialStep() = 0;

    // The player's progress, "players.xml" and "game.xml".
    virtual void SaveGame() = 0;

protected:
    ~LevelServices() = default;
};
