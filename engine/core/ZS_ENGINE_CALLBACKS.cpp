/*
 * Holds the engine's callback table and raises its slots; a slot number outside 1 to 16 finds no
 * record, so raising it gives 0 and not -108.
 */
#include "engine/core/ZS_ENGINE_CALLBACKS.h"

namespace ZAR {

ZS_ENGINE_CALLBACKS g_EngineCallbacks;

static ZS_CALLBACK* SlotRecord(int slot) {
    if (slot <= kSlotFrameDelta || slot >= kSlotCount) return nullptr;
    return g_EngineCallbacks.slots[slot];
}

intptr_t RaiseSlot(int slot) {
    const ZS_CALLBACK* record = SlotRecord(slot);
    return record ? InvokeCallback(record) : 0;
}

intptr_t RaiseSlot(int slot, intptr_t argument) {
    const ZS_CALLBACK* record = SlotRecord(slot);
    return record ? InvokeCallback(record, argument) : 0;
}

}  // namespace ZAR
