/*
 * Samples the target's scale after each update to check a blob's curve: a linear rise from base to
 * peak over the first half, then a damped oscillation around the peak. The completion is counted
 * through the user value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/ZCBot_Blob.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

void Count(void* counter) {
    ++*static_cast<int*>(counter);
}

TEST(BotBlob, RisesToThePeakThenOscillatesAndCompletes) {
    FrameDeltaScope delta(0.25f);
    ZS_TRANSFORM3 target;
    // Deliberately not 1, to show that the bot overwrites the Z scale with 1.
    target.scaleZ = 5.0f;
    // duration 2, amplitude 0.5, frequency 2, damping 0.5, base 1, peak 2.
    ZCBot_Blob blob(2.0f, 0.5f, &target, 2.0f, 0.5f, 1.0f, 2.0f, 0.0f);
    EXPECT_EQ(blob.name, "ZCBot_Blob");
    int done = 0;
    blob.userValue = &done;
    blob.completion = &Count;
    SendUpdate(blob);  // start
    std::vector<float> scales;
    int32_t result = 0;
    while ((result = SendUpdate(blob)) == 0) scales.push_back(target.scaleX);
    // Steps of 0.25 s over 2 s give the fractions 0, 0.125 up to 1, which is nine samples. The
    // check must abort the test, since the loop below indexes the vector.
    ASSERT_EQ(scales.size(), 9u);
    // The sixth sample is at fraction 0.625, where the sine factor is 1: 2 + 0.5 / exp(1.963) is
    // about 2.07.
    const float oscillation = 2.0f + 0.5f * 1.0f / std::exp(2.0f * 3.14159265f * 0.5f * 0.625f);
    const std::vector<float> expected = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, oscillation};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4f) << i;
    EXPECT_FLOAT_EQ(target.scaleY, target.scaleX);
    EXPECT_EQ(target.scaleZ, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST(BotBlob, FinishJumpsToThePeak) {
    FrameDeltaScope delta(0.25f);
    ZS_TRANSFORM3 target;
    ZCBot_Blob blob(2.0f, 0.5f, &target, 2.0f, 0.5f, 1.0f, 3.0f, 0.0f);
    SendUpdate(blob);
    SendUpdate(blob);
    SendFinish(blob);
    EXPECT_EQ(target.scaleX, 3.0f);
    EXPECT_EQ(target.scaleY, 3.0f);
}

TEST(BotBlob, ZeroDurationGivesNoNaN) {
    // Zero elapsed time over zero duration would be 0 / 0 without special handling.
    FrameDeltaScope delta(0.0f);
    ZS_TRANSFORM3 target;
    ZCBot_Blob blob(0.0f, 0.5f, &target, 2.0f, 0.5f, 1.0f, 1.0f, 0.0f);
    SendUpdate(blob);
    SendUpdate(blob);
    SendUpdate(blob);
    EXPECT_TRUE(std::isfinite(target.scaleX));
}

}  // namespace
}  // namespace ZAR
