/*
 * Keeps the in-level controls in a map ordered by id and hands each call on to them, so the set
 * has no input or drawing logic of its own. Build must come before LoadAll, and both before input
 * and frames, since with an empty map the loops do nothing and the lookups give null. The controls
 * hold a reference to the set's one context, so what is filled in there later reaches them too.
 */
#include "game/gameplay/gcControlSet.h"

#include <cstdio>

#include "engine/text/NumberText.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"

gcControlSet::gcControlSet(ZAR::gBroadcaster& hub) : context_(hub) {}

// The controls go before context_, which is declared first; their base destructor still needs the
// hub in that context to leave it.
gcControlSet::~gcControlSet() = default;

void gcControlSet::Build(HintFunction useHint) {
    // The old controls are destroyed, and so leave the hub, before new ones join it. New controls
    // start unloaded and without delegates, so LoadAll and AddDelegate have to follow a second
    // Build too.
    controls_.clear();
    controls_[kCheckMode] = std::make_unique<gcControl_CheckMode>(context_);
    controls_[kHint] = std::make_unique<gcControl_ButtonHint>(context_, std::move(useHint));
    controls_[kPause] = std::make_unique<gcControl_ButtonPause>(context_);
    controls_[kStore] = std::make_unique<gcControl_ButtonStore>(context_);
    controls_[kResetSelection] = std::make_unique<gcControl_ButtonResetSelection>(context_);
}

bool gcControlSet::LoadAll() {
    bool all = true;
    for (auto& [id, control] : controls_) {
        if (control->Load()) continue;
        std::fprintf(stderr, "control \"%s\" did not load\n", control->Name().c_str());
        all = false;
    }
    return all;
}

int32_t gcControlSet::Update() {
    for (auto& [id, control] : controls_)
        if (const int32_t result = control->Update()) return result;
    return 0;
}

int32_t gcControlSet::OnMouseDown(int32_t button) {
    // A press the hint button consumes (id 1, answer -109) ends the loop, so pause, store and
    // reset selection are not told of it.
    for (auto& [id, control] : controls_)
        if (const int32_t result = control->OnMouseDown(button)) return result;
    return 0;
}

int32_t gcControlSet::OnMouseUp(int32_t button) {
    for (auto& [id, control] : controls_)
        if (const int32_t result = control->OnMouseUp(button)) return result;
    return 0;
}

void gcControlSet::OnMouseMove() {
    for (auto& [id, control] : controls_) control->OnMouseMove();
}

void gcControlSet::ExecuteCommand(const gameplay::CommandWords& words) {
    if (words.empty()) {
        std::fprintf(stderr, "control command: no words\n");
        return;
    }
    // Tested before the names, so this word as the first one addresses the whole set and is never
    // looked up as a control.
    if (words[0] == "is_block") {
        if (!gameplay::HasWordCount(words, 2, 2)) return;
        const bool blocked = ZAR::ParseBool(words[1]);
        for (auto& [id, control] : controls_) control->SetBlocked(blocked);
        return;
    }
    bool named = false;
    for (auto& [id, control] : controls_) {
        // The name is checked only to report an unknown one. The words still go to each control,
        // which decides for itself whether they are its own.
        named = named || control->Name() == words[0];
        control->OnCommand(words);
    }
    if (!named)
        std::fprintf(stderr, "control command \"%s\": no control is named \"%s\"\n",
                     gameplay::JoinCommand(words).c_str(), words[0].c_str());
}

void gcControlSet::AcquireTextures() {
    for (auto& [id, control] : controls_) control->AcquireTextures();
}

void gcControlSet::ReleaseTextures() {
    for (auto& [id, control] : controls_) control->ReleaseTextures();
}

void gcControlSet::Render() {
    // Later controls are drawn over earlier ones, so this order is separate from the map's id
    // order. An id without a control is skipped.
    for (int32_t id : {kHint, kStore, kResetSelection, kCheckMode, kPause})
        if (gcControl_Base* control = Control(id)) control->Render();
}

bool gcControlSet::IsFillTool() const {
    const gcControl_CheckMode* checkMode = CheckMode();
    return !checkMode || checkMode->IsFillTool();
}

void gcControlSet::SetHintCount(uint32_t count) {
    if (gcControl_ButtonHint* hint = Hint()) hint->SetCount(count);
    if (gcControl_ButtonStore* store = Store()) store->SetHintCount(count);
}

void gcControlSet::AddDelegate(gcControl_Delegate* delegate) {
    for (auto& [id, control] : controls_) control->AddDelegate(delegate);
}

gcControl_Base* gcControlSet::Control(int32_t id) const {
    // Uses find, since operator[] would insert an empty pointer that the loops over the map would
    // then call through.
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second.get();
}

gcControl_CheckMode* gcControlSet::CheckMode() const {
    return Typed<gcControl_CheckMode>(kCheckMode);
}

gcControl_ButtonHint* gcControlSet::Hint() const {
    return Typed<gcControl_ButtonHint>(kHint);
}

gcControl_ButtonPause* gcControlSet::Pause() const {
    return Typed<gcControl_ButtonPause>(kPause);
}

gcControl_ButtonStore* gcControlSet::Store() const {
    return Typed<gcControl_ButtonStore>(kStore);
}

gcControl_ButtonResetSelection* gcControlSet::ResetSelection() const {
    return Typed<gcControl_ButtonResetSelection>(kResetSelection);
}
