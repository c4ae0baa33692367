#pragma once

#include <cstdint>
#include <string>

namespace ZAR {

// Results shared by engine operations; negative values are failures.
enum EngineResult : int32_t {
    kResultOk = 1,
    kResultNothing = 0,
    kResultFailed = -1,
    kResultMissing = -108,
    kResultNotRunning = -109,
    kResultDeviceReset = -110,
    kResultLoadFailed = -112,
    kResultFinished = -113,
};

using CallbackFunction = intptr_t (*)(intptr_t);

// One callback record: the function gets the event's argument, or the user value when the
// event has none. Values are pointer-sized so they can carry objects.
struct ZS_CALLBACK {
    intptr_t userValue = 0;
    std::string name;
    CallbackFunction function = nullptr;
};

ZS_CALLBACK* CreateCallback(CallbackFunction function);

// -108 without a record, 0 without a function, else the function's result.
intptr_t InvokeCallback(const ZS_CALLBACK* record);
intptr_t InvokeCallback(const ZS_CALLBACK* record, intptr_t argument);

}  // namespace ZAR
