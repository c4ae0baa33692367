#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

// A progress display. Nothing in the engine drives it: an owner sets the fraction and the
// done flag and calls ApplyValue, which calls the completion callback once per completion
// (when done is set after having been clear).
class ZC_BASEPROGRESS : public ZC_GUI_OBJECT {
public:
    explicit ZC_BASEPROGRESS(int32_t id) : ZC_GUI_OBJECT(id) {}

    // Shows the fraction and runs the completion rule.
    virtual void ApplyValue() = 0;

    bool done = false;
    // Value fields for an owner that counts in its own units; the display reads only the
    // fraction.
    float valueMinimum = 0.0f;
    float valueMaximum = 100.0f;
    float valueCurrent = 0.0f;
    float fraction = 0.0f;  // 0 to 1
    // Called with the widget.
    std::unique_ptr<ZS_CALLBACK> completionCallback;

protected:
    // Arms while not done; the first call that finds done set while armed calls the callback.
    void RunCompletion();
    // The fraction held within 0 to 1 (NaN gives 0).
    float ShownFraction() const;

    bool armed_ = false;
    float barWidth_ = -1.0f;
    float barHeight_ = -1.0f;
};

}  // namespace ZAR
