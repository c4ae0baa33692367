#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/scene/ZC_BASE.h"

namespace testkit {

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

inline int32_t SendUpdate(ZAR::ZC_BASE& object) {
    return object.HandleMessage(ZAR::kMsgUpdate, 0.0f, 0.0f, 0.0f, nullptr);
}
inline int32_t SendFinish(ZAR::ZC_BASE& object) {
    return object.HandleMessage(ZAR::kMsgFinishNow, 0.0f, 0.0f, 0.0f, nullptr);
}

// A completion record (message 38) that counts its calls.
class CompletionCounter {
public:
    CompletionCounter() {
        record_.userValue = reinterpret_cast<intptr_t>(&calls);
        record_.function = &CountCall;
    }
    void AttachTo(ZAR::ZC_BASE& tween) {
        tween.HandleMessage(ZAR::kMsgSetCompletion, 0.0f, 0.0f, 0.0f, &record_);
    }
    const ZAR::ZS_CALLBACK& record() const { return record_; }

    int calls = 0;

private:
    ZAR::ZS_CALLBACK record_;
};

// One row of a tween's timeline: 'u' an update, 'f' message 45; the result, the value read
// afterwards and the completion calls so far.
template <class Value>
struct TimelineRow {
    char action;
    int32_t result;
    Value value;
    int calls;
};

inline void ExpectValue(float actual, float expected, size_t row) {
    EXPECT_NEAR(actual, expected, 1e-4f) << "row " << row;
}
inline void ExpectValue(uint32_t actual, uint32_t expected, size_t row) {
    EXPECT_EQ(actual, expected) << std::hex << "row " << std::dec << row;
}

template <class Value, class Read>
void ExpectTimeline(ZAR::ZC_BASE& tween, const std::vector<TimelineRow<Value>>& rows, Read read,
                    const CompletionCounter& counter) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const TimelineRow<Value>& row = rows[i];
        const int32_t result = row.action == 'f' ? SendFinish(tween) : SendUpdate(tween);
        EXPECT_EQ(result, row.result) << "row " << i;
        ExpectValue(read(), row.value, i);
        EXPECT_EQ(counter.calls, row.calls) << "row " << i;
    }
}

}  // namespace testkit
