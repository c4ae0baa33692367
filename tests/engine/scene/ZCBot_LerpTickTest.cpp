/*
 * Records what an interpolating bot passes to its step callback and when its completion runs. The
 * colour tests write both callbacks into one Report, so their order is visible; the float test
 * collects bare values. The end value must be reported exactly once, whether time runs out or a
 * finish message arrives first.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZCBot_LerpTick.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

struct Report {
    std::vector<std::string> log;
};

// Logs red only; the first test checks green through the bot's current value.
void OnColor(void* user, const ZS_COLORf* c) {
    static_cast<Report*>(user)->log.push_back("r=" + std::to_string(c->r));
}
void OnDone(void* user) {
    static_cast<Report*>(user)->log.push_back("done");
}

TEST(BotLerpTick, ColourReportsEachStepThenTheEndExactlyOnceBeforeTheCompletion) {
    FrameDeltaScope delta(0.2f);
    Report report;
    ZCBot_LerpTick<ZS_COLORf> flash(0.5f, {0, 0, 0, 1}, {1, 0.5f, 0, 1}, 0.0f, &report, &OnColor);
    flash.userValue = &report;
    flash.completion = &OnDone;
    int32_t result = 0;
    while (result == 0) result = SendUpdate(flash);
    // The steps are 0.2 / 0.5 = 0.4 and 0.4 / 0.5 = 0.8; the third would be 1.2 and is held at the
    // end value. The start update reports nothing.
    EXPECT_EQ(report.log,
              (std::vector<std::string>{"r=0.400000", "r=0.800000", "r=1.000000", "done"}));
    EXPECT_FLOAT_EQ(flash.current.g, 0.5f);
}

TEST(BotLerpTick, FinishNowThenTheEndOfTheTimeReportsOnce) {
    FrameDeltaScope delta(0.2f);
    Report report;
    ZCBot_LerpTick<ZS_COLORf> flash(0.5f, {0, 0, 0, 1}, {1, 1, 1, 1}, 0.0f, &report, &OnColor);
    flash.userValue = &report;
    flash.completion = &OnDone;
    SendUpdate(flash);
    SendFinish(flash);
    SendFinish(flash);
    // Four steps of 0.2 s run past the 0.5 s duration, where the end must not be reported a second
    // time.
    for (int i = 0; i < 4; ++i) SendUpdate(flash);
    EXPECT_EQ(report.log, (std::vector<std::string>{"r=1.000000", "done"}));
}

TEST(BotLerpTick, FloatInterpolatesAndZeroTimeEndsAtOnce) {
    FrameDeltaScope delta(0.25f);
    std::vector<float> values;
    // Captures nothing, so it converts to a plain function pointer; the vector arrives through the
    // user pointer.
    auto record = [](void* user, const float* v) {
        static_cast<std::vector<float>*>(user)->push_back(*v);
    };
    ZCBot_LerpTick<float> fade(1.0f, 1.0f, 0.0f, 0.0f, &values, record);
    while (SendUpdate(fade) == 0) {
    }
    // Quarters are exact in binary floating point, so comparing with == works.
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    values.clear();
    ZCBot_LerpTick<float> instant(0.0f, 0.0f, 1.0f, 0.0f, &values, record);
    SendUpdate(instant);
    EXPECT_EQ(SendUpdate(instant), kBotFinished);
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
}

}  // namespace
}  // namespace ZAR
