#pragma once

#include <cstdint>
#include <string>

namespace ZAR {
class ZCWindowManager;
}
class ZCPackManager;

// What the game asks of the tutorial manager, which keeps the step windows of every tutorial
// level and the step on screen. The manager installs itself (InstallTutorialSteps) at static
// initialisation; without one the game runs without tutorial steps.
class TutorialSteps {
public:
    // The step windows of every level of the tutorial packs, by the tag of the edition.
    virtual bool Build(ZCPackManager& packs, ZAR::ZCWindowManager& windows,
                       const std::string& postfix) = 0;
    // Step `index` of the level's tutorial; past its last step, or for a level without one,
    // the current step closes.
    virtual void ShowStep(const std::string& tutorial, int32_t index) = 0;
    // The step after the current one.
    virtual void Advance() = 0;
    // The current step window hidden at once and forgotten, the current tutorial cleared.
    virtual void CloseCurrentStep() = 0;
    virtual std::string CurrentTutorial() const = 0;

protected:
    ~TutorialSteps() = default;
};

// The manager the game uses; none until one is installed.
void InstallTutorialSteps(TutorialSteps* steps);
TutorialSteps* InstalledTutorialSteps();
