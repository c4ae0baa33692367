#pragma once

// Watches a whole run of an application main from inside the engine's loop:
//
//   testkit::LoopHook hook({.loopStart = {}, .afterRender = [&] { if (++frames == 9) Close(); }});
//   EXPECT_EQ(AppMain(0), 100500);
//
// When the loop starts (slot 3), the application's render slot (8) is wrapped so that
// `afterRender` runs after each of its passes, inside the device's frame (a frame read there is
// the frame about to be shown); the loop-end slot (6) gives the application its own functions
// back before it runs. One hook at a time.

#include <functional>

namespace testkit {

class LoopHook {
public:
    struct Hooks {
        std::function<void()> loopStart;
        std::function<void()> afterRender;
    };

    explicit LoopHook(Hooks hooks);
    ~LoopHook();
    LoopHook(const LoopHook&) = delete;
    LoopHook& operator=(const LoopHook&) = delete;

    // The render slot's passes so far.
    int Renders() const;
};

}  // namespace testkit
