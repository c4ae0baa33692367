#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/ZS_ENGINE_CALLBACKS.h"
#include "engine/scene/ZC_BASE.h"

namespace scene_test {

// Sets the frame delta (slot 0) for the life of the object.
class FrameDelta {
public:
    explicit FrameDelta(float seconds) : saved_(ZAR::g_EngineCallbacks.frameDelta) { Set(seconds); }
    ~FrameDelta() { ZAR::g_EngineCallbacks.frameDelta = saved_; }
    FrameDelta(const FrameDelta&) = delete;
    FrameDelta& operator=(const FrameDelta&) = delete;
    void Set(float seconds) { ZAR::g_EngineCallbacks.frameDelta = seconds; }

private:
    float saved_;
};

// What scripted objects saw, in order: "name:message" entries and "~name" on deletion.
using EventLog = std::vector<std::string>;

// An object that logs every message and deletion and answers its update messages from a
// script (0 once the script is used up). An optional action runs inside each update.
class ScriptedObject : public ZAR::ZC_BASE {
public:
    ScriptedObject(EventLog& log, std::string tag, std::deque<int32_t> script = {})
        : log_(log), tag_(std::move(tag)), script_(std::move(script)) {
        name = tag_;
    }
    ~ScriptedObject() override { log_.push_back("~" + tag_); }

    int32_t HandleMessage(int32_t message, float, float, float, void*) override {
        log_.push_back(tag_ + ":" + std::to_string(message));
        if (message == ZAR::kMsgUpdate && onUpdate) onUpdate();
        if (message == ZAR::kMsgDraw) return drawResult;
        if (message != ZAR::kMsgUpdate) return otherResult;
        if (script_.empty()) return 0;
        const int32_t result = script_.front();
        script_.pop_front();
        return result;
    }

    std::function<void()> onUpdate;
    int32_t drawResult = 0;
    int32_t otherResult = 0;

private:
    EventLog& log_;
    std::string tag_;
    std::deque<int32_t> script_;
};

// Counts the calls of a ZS_CALLBACK whose user value points at the counter.
inline intptr_t CountCall(intptr_t counter) {
    ++*reinterpret_cast<int*>(counter);
    return 0;
}

}  // namespace scene_test
