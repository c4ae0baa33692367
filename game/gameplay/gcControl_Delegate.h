#pragma once

#include <cstdint>

// What the in-level controls report to the level controller.
class gcControl_Delegate {
public:
    enum Action : int32_t {
        kToolSwitched = 0,    // the check mode changed the tool of the left button
        kResetSelection = 4,  // the reset-selection button asks for the selection to be reset
    };

    virtual void OnControlAction(int32_t action) = 0;

protected:
    ~gcControl_Delegate() = default;
};
