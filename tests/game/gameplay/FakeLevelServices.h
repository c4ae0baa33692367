#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "game/gameplay/LevelServices.h"

namespace gameplay_testing {

// The services of a running level, faked: the knobs are the player, pack, level, sounds and
// windows the level sees; every call that changes something is recorded in order, as text
// ("sound levelwin", "save", "finish GP_Finish" ...).
class FakeLevelServices : public LevelServices {
public:
    FakeLevelServices();

    bool HasPlayer() const override { return hasPlayer; }
    int32_t ItemCount(const std::string& item) const override;
    float StatValue(const std::string& key) const override;
    void ChangeStats(const gameplay::StatChanges& changes) override;
    float MusicVolume() const override { return hasPlayer ? musicVolume : 0.0f; }
    int32_t Lives() const override { return hasPlayer ? lives : 0; }
    void LoseLife() override;

    bool IsTutorialLevel() const override { return tutorialLevel; }
    std::string PackBackground() const override { return packBackground; }
    ZAR::ZCPropertyMap* LevelProperties() override { return hasLevel ? &level : nullptr; }
    void ApplyUnlockRules() override { Record("unlock"); }

    void CheckLevelTrophies() override { Record("level trophies"); }
    void ReportTrophy(const std::string& trophy, uint32_t value) override;

    void PlaySound(const std::string& name) override { Record("sound " + name); }
    float SoundLength(const std::string& name) const override;
    void SetMusicGroupVolume(float volume) override;

    bool SetFinishResult(const std::string& window, const gcLevelResult* result) override;
    bool QueueWindow(const std::string& window) override;
    bool AskConfirmation(const std::string& window, float showDelay, std::function<void()> onShown,
                         Answer onAnswer) override;
    void LeaveToLevelList() override { Record("leave"); }

    void CloseTutorialStep() override { Record("tutorial close"); }
    void RestartTutorial() override { Record("tutorial restart"); }
    void NextTutorialStep() override { Record("tutorial next"); }

    void SaveGame() override { Record("save"); }

    // The calls recorded since the last Take.
    std::vector<std::string> Take();

    // Knobs.
    bool hasPlayer = true;
    std::map<std::string, int32_t> items;
    std::map<std::string, float> stats;  // a missing statistic reads 0
    float musicVolume = 0.8f;
    int32_t lives = 5;
    bool tutorialLevel = false;
    std::string packBackground = "bg_pack_01.png";
    bool hasLevel = true;
    ZAR::ZCPropertyMap level;  // "play_count" 0, "stars" 0, "time" 9999 when made
    std::map<std::string, float> soundLengths;
    std::set<std::string> windows;  // windows that exist and are of the class asked for
    // Trophies by name and the value that achieves them; each is awarded once.
    std::map<std::string, uint32_t> trophies;
    // When set, a confirmation appears and is answered with it at once, inside the call.
    std::optional<int32_t> answerAtOnce;

    // Record.
    std::vector<std::string> calls;
    const gcLevelResult* finishResult = nullptr;
    float musicGroupVolume = -1.0f;
    struct Confirmation {
        std::string window;
        float showDelay = 0.0f;
        std::function<void()> onShown;
        Answer onAnswer;
    };
    std::vector<Confirmation> confirmations;
    std::set<std::string> achieved;

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace gameplay_testing
