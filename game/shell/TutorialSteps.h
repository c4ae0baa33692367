#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ZAR {
class gBroadcaster;
class ZCWindowManager;
}  // namespace ZAR
class ZCPackManager;

// What the tutorial needs of the game beyond commands and events: the start of a level by name.
struct TutorialGame {
    std::function<bool(const std::string& levelName)> startLevel;
};

// The one seam between the game and its tutorial: what the game asks of the tutorial manager
// (gcTutorialManager, which keeps the step windows of every tutorial level and the step on
// screen), and what it hands the manager back. The steps' commands reach the game through the
// game's command router. Tests give the game a recording stand-in.
class TutorialSteps {
public:
    // The hub the steps listen to while shown, and the game's side; before Build.
    virtual void Connect(ZAR::gBroadcaster* hub, TutorialGame game) = 0;
    // The step windows of every level of the tutorial packs, by the tag of the edition.
    virtual bool Build(const ZCPackManager& packs, ZAR::ZCWindowManager* windows,
                       const std::string& postfix) = 0;
    // Step `index` of the level's tutorial; past its last step, or for a level without one,
    // the current step closes.
    virtual void ShowStep(const std::string& tutorial, int32_t index) = 0;
    // The step after the current one.
    virtual void NextStep() = 0;
    // Step 0 of the current tutorial.
    virtual void RestartTutorial() = 0;
    // The current step window hidden at once and forgotten, the current tutorial cleared.
    virtual void CloseStep() = 0;
    // Every step forgotten, before the windows are destroyed.
    virtual void Clear() = 0;

protected:
    ~TutorialSteps() = default;
};
