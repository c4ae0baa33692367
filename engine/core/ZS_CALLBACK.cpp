/*
 * Allocates callback records, which the caller then owns, and calls through them; the form without
 * an argument passes the record's user value to the other one.
 */
#include "engine/core/ZS_CALLBACK.h"

namespace ZAR {

ZS_CALLBACK* CreateCallback(CallbackFunction function) {
    auto* record = new ZS_CALLBACK;
    record->function = function;
    return record;
}

intptr_t InvokeCallback(const ZS_CALLBACK* record) {
    if (!record) return kResultMissing;
    return InvokeCallback(record, record->userValue);
}

intptr_t InvokeCallback(const ZS_CALLBACK* record, intptr_t argument) {
    if (!record) return kResultMissing;
    if (!record->function) return kResultNothing;
    return record->function(argument);
}

}  // namespace ZAR
