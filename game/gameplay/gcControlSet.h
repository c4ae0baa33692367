#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "game/gameplay/CommandWords.h"
#include "game/gameplay/gcControl_Base.h"
#include "game/gameplay/gcControl_ButtonHint.h"

class gcControl_ButtonPause;
class gcControl_ButtonResetSelection;
class gcControl_ButtonStore;
class gcControl_CheckMode;

// The five in-level controls by id, 0 check mode, 1 hint, 2 pause, 3 store, 4 reset
// selection; every call reaches them in that order. The level controller embeds the set,
// fills in its context, builds and loads it once, and passes it input, commands, frames,
// textures and the hint count.
class gcControlSet {
public:
    enum Id : int32_t { kCheckMode = 0, kHint = 1, kPause = 2, kStore = 3, kResetSelection = 4 };

    explicit gcControlSet(ZAR::gBroadcaster& hub);
    ~gcControlSet();
    gcControlSet(const gcControlSet&) = delete;
    gcControlSet& operator=(const gcControlSet&) = delete;

    // What the controls reach: the gameplay settings, the string table, the game's services.
    ControlContext& Context() { return context_; }

    // Makes the five controls; the hint button uses hints through the function.
    void Build(HintFunction useHint);
    // Loads every control; a control that fails says so on stderr, and the others still load.
    // False when any failed.
    bool LoadAll();

    // The first control that answers non-zero ends the pass; its answer is given.
    int32_t Update();
    int32_t OnMouseDown(int32_t button);
    int32_t OnMouseUp(int32_t button);
    void OnMouseMove();
    // The words after "control": "is_block" and a boolean for every control, or a control's
    // name and its words. A wrong number of words or an unknown name gives one stderr line.
    void ExecuteCommand(const gameplay::CommandWords& words);
    void AcquireTextures();
    void ReleaseTextures();
    // In the level's drawing order: hint, store, reset selection, check mode, pause.
    void Render();

    // The check mode's state; true without its check box.
    bool IsFillTool() const;
    // The hint button's count and the store button's; 0 brings the store in, else the hint.
    void SetHintCount(uint32_t count);
    // Appends the delegate to every control, once.
    void AddDelegate(gcControl_Delegate* delegate);

    gcControl_Base* Control(int32_t id) const;
    gcControl_CheckMode* CheckMode() const;
    gcControl_ButtonHint* Hint() const;
    gcControl_ButtonPause* Pause() const;
    gcControl_ButtonStore* Store() const;
    gcControl_ButtonResetSelection* ResetSelection() const;

private:
    template <class Kind>
    Kind* Typed(int32_t id) const {
        return dynamic_cast<Kind*>(Control(id));
    }

    ControlContext context_;
    std::map<int32_t, std::unique_ptr<gcControl_Base>> controls_;
};
