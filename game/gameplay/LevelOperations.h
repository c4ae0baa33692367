#pragma once

#include <cstdint>
#include <string>

#include "game/gameplay/CommandWords.h"

// What the gameplay commands act on: the level controller's operations.
class LevelOperations {
public:
    virtual bool IsLevelRunning() const = 0;
    virtual void Pause() = 0;
    // Only while a level runs and is paused.
    virtual void Resume() = 0;
    virtual void CloseLevel() = 0;
    virtual void Restart() = 0;
    // Tells the hub (event 11) that the item was bought.
    virtual void AnnouncePurchase(const std::string& item) = 0;
    virtual void AddHints(int32_t count) = 0;
    // The allowed errors and the frame's limit from the player's "error" items again.
    virtual void ReadAllowedErrors() = 0;
    virtual void GrantSecondChance() = 0;
    // Pays the player, on the level's first play only.
    virtual void AddLevelMoney(int32_t amount) = 0;
    // The words after "control", "ambient" and "process".
    virtual void ControlCommand(const gameplay::CommandWords& words) = 0;
    virtual void AmbientCommand(const gameplay::CommandWords& words) = 0;
    virtual void ProcessCommand(const gameplay::CommandWords& words) = 0;
    virtual void NextTutorialStep() = 0;
    // The hint limit of the refill rule until the next level load.
    virtual void SetHintLimit(uint32_t limit) = 0;

protected:
    ~LevelOperations() = default;
};
