/*
 * Follows an application's loop by putting functions of its own into the engine's callback slots.
 * The constructor fills the loop-start slot; LoopStart then saves the application's render and
 * loop-end functions in g_Wrapped and replaces them in their records. Render forwards and counts
 * each pass, and LoopEnd undoes the wrapping before it forwards. Callbacks are plain functions
 * with no object of their own, so their state sits in one global.
 */
#include "tests/support/LoopHook.h"

#include <gtest/gtest.h>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"

namespace testkit {

namespace {

struct Wrapped {
    LoopHook::Hooks hooks;
    ZAR::CallbackFunction render = nullptr;
    ZAR::CallbackFunction loopEnd = nullptr;
    int renders = 0;
};
Wrapped* g_Wrapped = nullptr;

ZAR::ZS_CALLBACK* Slot(int slot) {
    return ZAR::g_EngineCallbacks.slots[slot];
}

intptr_t Render(intptr_t argument) {
    const intptr_t result = g_Wrapped->render ? g_Wrapped->render(argument) : 0;
    // Counted before the hook runs, so afterRender already sees its own pass in Renders(): 1 the
    // first time.
    ++g_Wrapped->renders;
    if (g_Wrapped->hooks.afterRender) g_Wrapped->hooks.afterRender();
    return result;
}

intptr_t LoopEnd(intptr_t argument);

// The application's own functions back in their records (records it has deleted are gone from
// their slots).
void Unwrap() {
    // Only a record that still holds the wrapper is changed, so a second call, or one after the
    // application has set another function, does nothing.
    if (ZAR::ZS_CALLBACK* record = Slot(ZAR::kSlotRender); record && record->function == &Render)
        record->function = g_Wrapped->render;
    if (ZAR::ZS_CALLBACK* record = Slot(ZAR::kSlotLoopEnd); record && record->function == &LoopEnd)
        record->function = g_Wrapped->loopEnd;
}

intptr_t LoopEnd(intptr_t argument) {
    const ZAR::CallbackFunction own = g_Wrapped->loopEnd;
    Unwrap();
    return own ? own(argument) : 0;
}

intptr_t LoopStart(intptr_t) {
    // An empty slot is left alone. Without a render record, afterRender never runs and the count
    // stays 0.
    if (ZAR::ZS_CALLBACK* record = Slot(ZAR::kSlotRender)) {
        g_Wrapped->render = record->function;
        record->function = &Render;
    }
    if (ZAR::ZS_CALLBACK* record = Slot(ZAR::kSlotLoopEnd)) {
        g_Wrapped->loopEnd = record->function;
        record->function = &LoopEnd;
    }
    if (g_Wrapped->hooks.loopStart) g_Wrapped->hooks.loopStart();
    return 1;
}

}  // namespace

LoopHook::LoopHook(Hooks hooks) {
    EXPECT_EQ(g_Wrapped, nullptr) << "one loop hook at a time";
    EXPECT_EQ(Slot(ZAR::kSlotLoopStart), nullptr) << "the loop-start slot is taken";
    g_Wrapped = new Wrapped{std::move(hooks)};
    ZAR::g_EngineCallbacks.slots[ZAR::kSlotLoopStart] = ZAR::CreateCallback(&LoopStart);
}

LoopHook::~LoopHook() {
    // Covers a run that ended before LoopEnd was called. It has to come before g_Wrapped is
    // deleted, because the wrappers read it.
    Unwrap();
    delete Slot(ZAR::kSlotLoopStart);
    ZAR::g_EngineCallbacks.slots[ZAR::kSlotLoopStart] = nullptr;
    delete g_Wrapped;
    g_Wrapped = nullptr;
}

int LoopHook::Renders() const {
    return g_Wrapped ? g_Wrapped->renders : 0;
}

}  // namespace testkit
