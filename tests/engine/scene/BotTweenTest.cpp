/*
 * Runs one set of checks over a family of tweens, each built by a factory in the Members() table.
 * The tests cover shared settings, the completion record, finishing early and a duration of zero.
 * A tween is driven by update and finish messages; it returns 0 while running and kBotFinished
 * when over, and calls its completion once. A new kind of tween joins these checks by getting a
 * row in the table.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/scene/BotMoveBezier.h"
#include "engine/scene/BotTween.h"
#include "engine/scene/ZC_BOT_COLOR.h"
#include "engine/scene/ZC_BOT_MOVE.h"
#include "engine/scene/ZC_BOT_MOVE_ON.h"
#include "engine/scene/ZC_BOT_SLEEP.h"
#include "engine/scene/ZC_BOT_TRANSFORM.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

// Every member of the family, built on a transform and a colour word, moving to `end` over
// `duration` (with speed 100 where the member takes one).
struct Member {
    const char* name;
    // False leaves the member out of the test that finishes a tween early.
    bool honoursFinishNow;
    // Takes the transform, the colour word, the duration and the end point, and ignores those its
    // kind has no use for. The caller owns the returned tween.
    std::function<BotTween*(ZS_TRANSFORM3*, uint32_t*, float, ZS_VECTOR3)> make;
};

const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        {"bot_move", true,
         [](ZS_TRANSFORM3* t, uint32_t*, float d, ZS_VECTOR3 e) {
             return new ZC_BOT_MOVE(t, e, d, 100.0f);
         }},
        {"bot_color", true,
         [](ZS_TRANSFORM3*, uint32_t* w, float d, ZS_VECTOR3) {
             return new ZC_BOT_COLOR(d, ColorSpan::Of(w, 1), 0xFFFFFFFF);
         }},
        {"bot_color", true,
         [](ZS_TRANSFORM3*, uint32_t* w, float d, ZS_VECTOR3) {
             return new ZC_BOT_COLOR_ZS(d, w, 0xFFFFFFFF);
         }},
        {"bot_move_cubebezier", true,
         [](ZS_TRANSFORM3* t, uint32_t*, float d, ZS_VECTOR3 e) {
             return new ZC_BOT_MOVE_CUBEBEZIER(t, {1, 2, 0}, {3, 4, 0}, e, d, 100.0f);
         }},
        {"bot_move_quadbezier", true,
         [](ZS_TRANSFORM3* t, uint32_t*, float d, ZS_VECTOR3 e) {
             return new ZC_BOT_MOVE_QUADBEZIER(t, {1, 2, 0}, e, d, 100.0f);
         }},
        {"nonamed", false,
         [](ZS_TRANSFORM3* t, uint32_t*, float d, ZS_VECTOR3 e) {
             return new ZC_BOT_MOVE_ON(d, 100.0f, t, e.x, e.y);
         }},
        {"bot_sleep", true,
         [](ZS_TRANSFORM3*, uint32_t* w, float d, ZS_VECTOR3) {
             auto* sleep = new ZC_BOT_SLEEP(d, nullptr, 5);
             sleep->target = w;
             return sleep;
         }},
        {"bot_transform", true,
         [](ZS_TRANSFORM3* t, uint32_t*, float d, ZS_VECTOR3 e) {
             ZS_TRANSFORM3 end;
             // Only x and y are taken over; the other fields of the end keep their defaults.
             end.posX = e.x;
             end.posY = e.y;
             return new ZC_BOT_TRANSFORM(d, t, end);
         }},
    };
    return members;
}

TEST(Tween, CommonSettings) {
    ZS_TRANSFORM3 target;
    uint32_t word = 0;
    for (const Member& member : Members()) {
        std::unique_ptr<BotTween> tween(member.make(&target, &word, 1.0f, {10, 0, 0}));
        EXPECT_EQ(tween->name, member.name);
        // Compared as bits, which demands the exact float and tells even a difference in the last
        // place.
        EXPECT_EQ(std::bit_cast<uint32_t>(tween->priority), 0x7F7FC99Eu) << member.name;
        EXPECT_EQ(tween->drawLevel, 0) << member.name;
    }
}

TEST(Tween, CompletionRecordIsCopiedByMessage38AndKeptWithoutData) {
    ZS_TRANSFORM3 target;
    ZC_BOT_MOVE move(&target, {1, 0, 0}, 1.0f);
    ZS_CALLBACK record;
    record.userValue = 77;
    record.name = "done";
    record.function = &CountCall;
    move.HandleMessage(kMsgSetCompletion, 0, 0, 0, &record);
    // A second message without data must leave the record from the first one as it was.
    move.HandleMessage(kMsgSetCompletion, 0, 0, 0, nullptr);
    EXPECT_EQ(move.completion.userValue, 77);
    EXPECT_EQ(move.completion.name, "done");
    EXPECT_EQ(move.completion.function, &CountCall);
    EXPECT_EQ(move.HandleMessage(kMsgPointerMoved, 0, 0, 0, nullptr), 0);
}

// Finishing and then updating calls the completion once and never writes through a target
// that may be gone once the tween has finished.
TEST(Tween, FinishNowThenUpdatesCompleteOnceAndLeaveTheTargetAlone) {
    FrameDeltaScope delta(0.1f);
    for (const Member& member : Members()) {
        if (!member.honoursFinishNow) continue;
        auto target = std::make_unique<ZS_TRANSFORM3>();
        auto word = std::make_unique<uint32_t>(0u);
        std::unique_ptr<BotTween> tween(
            member.make(target.get(), word.get(), 1.0f, {50.0f, 60.0f, 0.0f}));
        CompletionCounter counter;
        counter.AttachTo(*tween);
        // One update first, so that the tween is under way and not yet at its end when it is told
        // to finish; the second finish must then change nothing.
        EXPECT_EQ(SendUpdate(*tween), 0) << member.name;
        SendFinish(*tween);
        SendFinish(*tween);
        EXPECT_EQ(counter.calls, 1) << member.name;
        EXPECT_TRUE(tween->IsFinished()) << member.name;
        target.reset();  // the owner frees the target once the tween reported its end
        word.reset();
        // A write through the target would now touch freed memory, which a memory checker reports;
        // a finished tween must return before that.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(SendUpdate(*tween), kBotFinished) << member.name;
        EXPECT_EQ(counter.calls, 1) << member.name;
    }
}

bool Finite(const ZS_TRANSFORM3& t) {
    for (float v : {t.posX, t.posY, t.posZ, t.scaleX, t.scaleY, t.scaleZ, t.rotX, t.rotY, t.rotZ,
                    t.pivotX, t.pivotY, t.pivotZ}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

TEST(Tween, ZeroDurationIsTheEndAtOnceWithoutNaN) {
    // With no elapsed time and no duration, a progress taken as elapsed / duration would be 0 / 0,
    // a NaN.
    FrameDeltaScope delta(0.0f);
    for (const Member& member : Members()) {
        ZS_TRANSFORM3 target;
        uint32_t word = 0;
        // Duration 0 with a speed over a distance of 0 stays 0.
        std::unique_ptr<BotTween> tween(member.make(&target, &word, 0.0f, {0, 0, 0}));
        CompletionCounter counter;
        counter.AttachTo(*tween);
        // Set again for each member, because the pass before leaves 0.1 behind.
        delta.Set(0.0f);
        int32_t result = SendUpdate(*tween);
        EXPECT_TRUE(Finite(target)) << member.name;
        delta.Set(0.1f);
        // A member may end in the first update or need a later one; the loop stops at the finish,
        // so the result checked below is the first one that is not 0.
        for (int i = 0; i < 3 && result == 0; ++i) result = SendUpdate(*tween);
        EXPECT_EQ(result, kBotFinished) << member.name;
        EXPECT_TRUE(Finite(target)) << member.name;
        EXPECT_EQ(counter.calls, 1) << member.name;
    }
}

}  // namespace
}  // namespace ZAR
