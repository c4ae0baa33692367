#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/gameplay/gcElement.h"
#include "game/shell/TutorialSteps.h"

namespace ZAR {
class gBroadcaster;
class ZCWindowManager;
}  // namespace ZAR
class ZCPackManager;
class gcWindow_TutorialStep;

// A level of a tutorial pack as the tutorial needs it: its "name" property and its tutorial
// resources, one qualified resource name per file of its tutorial folder, in folder order.
struct TutorialLevel {
    std::string name;
    std::vector<std::string> stepResources;
};

// Whether a tutorial resource is meant for this edition: a file name without '_' always is;
// otherwise the text from its first '_' up to its first '.' (or its end) must be the postfix,
// underscore included. Only the file's own name counts, never the folders before it.
bool PassesPostfixFilter(const std::string& resourceName, const std::string& postfix);

// The levels of the tutorial packs (group 1), pack by pack, each with its "name" and its
// tutorial resources; none without that group.
std::vector<TutorialLevel> TutorialLevelsOf(const ZCPackManager& packs);

// The tutorials of every tutorial level: the ordered step windows of each, which of them is on
// screen, and the moves between steps. The step windows stay loaded in the window manager for
// the whole run; the manager holds them by window.
//
// The game object calls, through TutorialSteps: Connect and Build (with the runtime's hub and
// pack manager) once while loading; ShowStep(level "name", 0) when a tutorial level starts (or
// its intro closes); NextStep for "gameplay::tutorial::next_step"; CloseStep when the level
// closes; RestartTutorial when it restarts; Clear before the windows are destroyed. Main thread
// only, except Connect and Build (loader thread).
class gcTutorialManager final : public TutorialSteps {
public:
    static gcTutorialManager& Instance();

    gcTutorialManager() = default;
    gcTutorialManager(const gcTutorialManager&) = delete;
    gcTutorialManager& operator=(const gcTutorialManager&) = delete;

    // Loads the step windows of every level of the tutorial packs whose resources pass the
    // postfix filter, and keeps the pack manager for the first regular level. A step without a
    // "_name", or with the name of a window already loaded, is refused with a line on stderr.
    // A level with at least one step enters the map under its name; a name already there
    // keeps its first steps. True.
    bool Build(const ZCPackManager& packs, ZAR::ZCWindowManager* windows,
               const std::string& postfix) override;
    // The same over levels given one by one.
    bool Build(const std::vector<TutorialLevel>& levels, ZAR::ZCWindowManager* windows,
               const std::string& postfix);

    // Shows step `index` of the named tutorial. An unknown name or an index past the last
    // step closes the current step and changes nothing else; the step already on screen
    // restarts; any other step replaces the current one, shown at once or queued behind the
    // windows that wait when its settings say "is_in_stack".
    void ShowStep(const std::string& tutorial, int32_t index) override;
    // The step after the current one (past the last, the current step closes).
    void NextStep() override;
    // Step 0 of the current tutorial (nothing without one).
    void RestartTutorial() override;
    // Hides the current step at once and forgets it and the tutorial's name.
    void CloseStep() override;
    // Forgets every step, the current one, the windows and the packs (before the windows are
    // destroyed).
    void Clear() override;
    // Sets the hub and the game's side below.
    void Connect(ZAR::gBroadcaster* hub, TutorialGame game) override;

    // The hint's own opening follows its start: it is no move of the player's.
    void NoteHintStarted() { hintOpening_ = true; }
    // Whether a finished opening is the hint's (one cell while a hint is under way); it is
    // taken only once.
    bool TakeHintOpening(const CellList& cells);

    const std::vector<gcWindow_TutorialStep*>* Steps(const std::string& tutorial) const;
    gcWindow_TutorialStep* CurrentStep() const { return current_; }
    const std::string& CurrentTutorial() const { return currentTutorial_; }
    int32_t CurrentIndex() const { return currentIndex_; }
    ZAR::ZCWindowManager* Windows() const { return windows_; }
    // The name of the first level of the first regular pack; empty without one.
    std::string FirstRegularLevel() const;

    // The event hub the steps listen to while shown, and the game's side.
    ZAR::gBroadcaster* hub = nullptr;
    TutorialGame game;

private:
    gcWindow_TutorialStep* LoadStep(const std::string& resource);
    void HideCurrent();

    ZAR::ZCWindowManager* windows_ = nullptr;
    const ZCPackManager* packs_ = nullptr;
    gcWindow_TutorialStep* current_ = nullptr;
    std::map<std::string, std::vector<gcWindow_TutorialStep*>> tutorials_;
    std::string currentTutorial_;
    int32_t currentIndex_ = 0;
    bool hintOpening_ = false;
};
