/*
 * Checks the particle system update by update: when particles are born, how they move, fade, grow
 * and die, and what reaches the device when they are drawn. A typical test sets the frame delta
 * through FrameDeltaScope, configures a system by its fields or by an XML text, calls Start, which
 * gives birth to the first particle, and then steps time with Update. Results are read from
 * liveCount and the linked list behind LiveParticles, or from the copies that WatchedSystem keeps.
 * The frame delta and the random state are shared, so tests that expect exact positions seed the
 * generator just before Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/graphics/G_PARTICLES.h"
#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_PARTICLE_SYSTEM.h"
#include "engine/math/Transform.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestRepository.h"

using namespace ZAR;
using testkit::FrameDeltaScope;

namespace {

// Remembers where and how each particle was born.
class WatchedSystem : public ZC_PARTICLE_SYSTEM {
public:
    using ZC_PARTICLE_SYSTEM::ZC_PARTICLE_SYSTEM;
    // Stores a copy, so a birth can be examined after later updates have moved or freed the
    // particle itself.
    void OnParticleSpawned(ZS_PARTICLE& p) override { births.push_back(p); }
    std::vector<ZS_PARTICLE> births;
};

// Walks the list through next instead of trusting liveCount, so a test can compare the two and
// notice when the counter and the list drift apart.
int CountLive(const ZC_PARTICLE_SYSTEM& system) {
    int n = 0;
    for (const ZS_PARTICLE* p = system.LiveParticles(); p; p = p->next) ++n;
    return n;
}

// The returned node points into doc, so doc must outlive its use, and parsing into the same doc
// again discards the earlier tree. A malformed text is reported but does not stop the test, which
// then goes on with whatever element is there.
pugi::xml_node Parse(pugi::xml_document& doc, const char* text) {
    EXPECT_TRUE(doc.load_string(text)) << text;
    return doc.document_element();
}

}  // namespace

TEST(Particles, AtMostOneBirthPerUpdateAtTheFrequency) {
    FrameDeltaScope delta(1.0f / 60.0f);
    // Pairs of a frequency and the number of updates between births. At 25 per second the interval
    // is 0.04 s, and three frames of 1/60 s make 0.05 s, so births fall on updates 3, 6 and 9. The
    // surplus 0.01 s is dropped: carried over, it would bring the second birth forward to update
    // 5. At 120 two births would be due in a frame, yet one is made.
    for (const auto& c : {std::pair{25.0f, 3}, std::pair{120.0f, 1}, std::pair{60.0f, 1}}) {
        ZC_PARTICLE_SYSTEM system;
        system.SetFrequency(c.first);
        // Nothing may die during the nine updates, because a birth is recognised below by a rise
        // in liveCount.
        system.particleTemplate.lifetime = 100.0f;
        system.Start();
        EXPECT_EQ(system.liveCount, 1) << c.first;  // one at once
        std::vector<int> birthUpdates;
        for (int update = 1; update <= 9; ++update) {
            const int before = system.liveCount;
            system.Update();
            if (system.liveCount > before) birthUpdates.push_back(update);
        }
        std::vector<int> expected;
        for (int update = c.second; update <= 9; update += c.second) expected.push_back(update);
        EXPECT_EQ(birthUpdates, expected) << "frequency " << c.first;
        EXPECT_EQ(CountLive(system), system.liveCount);
    }
}

// Steps with the delta it is given and then clears the frame delta, as a write from elsewhere
// in the middle of an update would.
class DeltaClearingSystem : public ZC_PARTICLE_SYSTEM {
public:
    // Clearing the global here makes a second read within the same update visible: the emission
    // timers would then advance by 0 instead of 0.25.
    void OnParticleStep(ZS_PARTICLE&, float delta) override {
        seen.push_back(delta);
        g_EngineCallbacks.frameDelta = 0.0f;
    }
    std::vector<float> seen;
};

TEST(Particles, OneUpdateReadsTheFrameDeltaOnce) {
    FrameDeltaScope delta(0.25f);
    DeltaClearingSystem system;
    system.SetFrequency(1.0f);
    system.particleTemplate.lifetime = 100.0f;
    // A finite emission time gives the update something to count down, from 10 to 9.75.
    system.emissionTime = 10.0f;
    system.Start();
    // With the timer at 0 and an interval of 1 s, calling Emit directly must not add a particle;
    // the single particle also means that OnParticleStep runs once in the update.
    system.emitTimer = 0.0f;
    system.Emit();  // no second birth before the interval
    ASSERT_EQ(system.liveCount, 1);
    system.Update();
    EXPECT_EQ(system.seen, (std::vector<float>{0.25f}));
    EXPECT_FLOAT_EQ(system.emitTimer, 0.25f) << "the timer runs by the update's delta";
    EXPECT_FLOAT_EQ(system.emissionTime, 9.75f);
}

TEST(Particles, ColourFadesThroughThreeColoursAndTheParticleIsFreedAfterItsLife) {
    FrameDeltaScope delta(0.5f);
    ZC_PARTICLE_SYSTEM system;
    // An interval of 1000 s keeps the first particle alone in the list, so p stays the head
    // throughout.
    system.SetFrequency(0.001f);  // no births after the first
    system.Start();
    const ZS_PARTICLE* p = system.LiveParticles();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->color, 0xFFFFFFFFu);  // the start colour at birth
    EXPECT_EQ(p->lifetime, 2.0f);
    system.Update();
    system.Update();  // 1 s: half its life
    // Life starts at 1 and loses delta / lifetime per update, here 0.5 / 2 = 0.25. The colour runs
    // from start to middle over the first half and from middle to end over the second.
    EXPECT_FLOAT_EQ(p->life, 0.5f);
    EXPECT_EQ(p->color, 0xFF00FF00u);         // pure middle colour
    EXPECT_FLOAT_EQ(p->vy, 150.0f + 140.0f);  // gravity over one second
    EXPECT_EQ(p->vx, 0.0f);                   // no spread: along the velocity
    system.Update();
    // At life 0.25 the colour is halfway between middle and end: red (0 + 1) / 2, green (1 +
    // 0.9686) / 2, alpha (1 + 0.5333) / 2.
    EXPECT_EQ(p->color, ZS_COLORf({0.5f, 0.98430f, 0.0f, 0.76665f}).ToArgb());
    system.Update();  // 2 s: the end colour
    // Life is exactly 0 here and the particle still counts as live; it has to fall below 0 before
    // it can be freed. This is the last read through p, which must not be used once the particle
    // is gone.
    EXPECT_EQ(p->color, 0x88FFF700u);
    system.Update();  // its life goes below 0 ...
    EXPECT_EQ(system.liveCount, 1);
    system.Update();  // ... and it is freed in the next update
    EXPECT_EQ(system.liveCount, 0);
    EXPECT_EQ(system.LiveParticles(), nullptr);
}

// Plain division by the lifetime would fail in these cases: 0 / 0 is not a number and does not
// compare below 0, and 0.5 / -2 would raise life to 1.25, so the particle would not die.
TEST(Particles, ALifetimeOfZeroOrLessEndsAtOnceWithOrWithoutADelta) {
    for (float lifetime : {0.0f, -2.0f}) {
        for (float frame : {0.0f, 0.5f}) {
            SCOPED_TRACE(std::to_string(lifetime) + " " + std::to_string(frame));
            FrameDeltaScope delta(frame);
            ZC_PARTICLE_SYSTEM system;
            system.SetFrequency(0.001f);  // one birth only
            system.particleTemplate.lifetime = lifetime;
            system.Start();
            ASSERT_EQ(system.liveCount, 1);
            system.Update();  // its life is over ...
            // The dead particle stays in the list for one more update, which is why its life can
            // still be read on the next line.
            ASSERT_NE(system.LiveParticles(), nullptr);
            EXPECT_LT(system.LiveParticles()->life, 0.0f);
            system.Update();  // ... and it is freed in the next update, as any other
            EXPECT_EQ(system.liveCount, 0);
            EXPECT_EQ(system.LiveParticles(), nullptr);
        }
    }
}

TEST(Particles, AreasScatterBirthsFromTheSharedRandomState) {
    FrameDeltaScope delta(0.1f);
    pugi::xml_document doc;
    WatchedSystem disc;
    // One number in "area" makes a disc of that radius, two make a rectangle. A frequency of 1000
    // is far above the update rate, so each update bears one particle: 1 from Start plus 400.
    disc.Load(Parse(doc, R"(<p texture="t" area="50" frequency="1000" maxCount="100000"/>)"));
    EXPECT_TRUE(disc.IsDisc());
    EXPECT_EQ(disc.areaRadius, 50.0f);
    disc.particleTemplate.lifetime = 1000.0f;
    // The seed must come directly before Start, because the first birth takes the next two draws.
    RandomSeed(0);
    disc.Start();
    for (int i = 0; i < 400; ++i) disc.Update();
    ASSERT_EQ(disc.births.size(), 401u);
    // The first birth: distance from the first draw, angle from the second.
    const float d = float(1013904223u >> 16) / 65535.0f * 50.0f;
    // The upper 16 bits of a draw divided by 65535 give a fraction from 0 to 1. Here the distance
    // is 15470 / 65535 * 50, about 11.8, and the angle 18256 / 65535 of a full turn, about 1.75
    // radians, so the particle is born near (509.9, 395.6).
    const float a = float(1196435762u >> 16) / 65535.0f * 2.0f * 3.14159265f;
    EXPECT_NEAR(disc.births[0].x, 512.0f + std::cos(a) * d, 1e-3);
    EXPECT_NEAR(disc.births[0].y, 384.0f + std::sin(a) * d, 1e-3);
    float farthest = 0.0f;
    for (const auto& b : disc.births)
        farthest = std::max(farthest, std::hypot(b.x - 512.0f, b.y - 384.0f));
    EXPECT_LE(farthest, 50.0f + 1e-3f);
    // The lower bound shows that births reach the outer part of the disc; without it a system that
    // bears everything at the centre would pass.
    EXPECT_GT(farthest, 45.0f);

    WatchedSystem rect;
    rect.Load(Parse(doc, R"(<p texture="t" area="100 20" frequency="1000"/>)"));
    // The rectangle is centred on (512, 384): 512 - 50 = 462 and 384 - 10 = 374. The left and top
    // edges are whole numbers, the right and bottom ones floats.
    EXPECT_EQ(rect.areaX1, 462);
    EXPECT_EQ(rect.areaY1, 374);
    EXPECT_EQ(rect.areaX2, 562.0f);
    EXPECT_EQ(rect.areaY2, 394.0f);
    rect.particleTemplate.lifetime = 1000.0f;
    RandomSeed(0);
    rect.Start();
    // A rectangle uses the remainder of a draw by its size, x first and then y: 1013904223 % 100 =
    // 23 gives x 485, and 1196435762 % 20 = 2 gives y 376. Swapping the order of the draws would
    // move every birth.
    EXPECT_EQ(rect.births[0].x, 462.0f + float((1013904223u & 0x7fffffffu) % 100u));
    EXPECT_EQ(rect.births[0].y, 374.0f + float((1196435762u & 0x7fffffffu) % 20u));
    for (int i = 0; i < 400; ++i) rect.Update();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& b : rect.births) {
        minX = std::min(minX, b.x), maxX = std::max(maxX, b.x);
        minY = std::min(minY, b.y), maxY = std::max(maxY, b.y);
    }
    // The remainders run from 0 to 99 and from 0 to 19, so the left and top edges are reached
    // while 562 and 394 are not.
    EXPECT_EQ(minX, 462.0f);
    EXPECT_EQ(maxX, 561.0f);
    EXPECT_EQ(minY, 374.0f);
    EXPECT_EQ(maxY, 393.0f);
}

TEST(Particles, HugeRectangleAreaStillScattersBirths) {
    FrameDeltaScope delta(0.1f);
    pugi::xml_document doc;
    WatchedSystem wide;
    // Its width does not fit in 32 bits; its halves do.
    wide.Load(Parse(doc, R"(<p texture="t" area="4000000000 10" frequency="1000"/>)"));
    wide.particleTemplate.lifetime = 1000.0f;
    RandomSeed(0);
    wide.Start();
    for (int i = 0; i < 20; ++i) wide.Update();
    float maxX = -1e30f;
    for (const auto& b : wide.births) {
        // Both sides are compared as floats, since near two thousand million a float moves in
        // steps of 128 and a whole-number comparison could fail through rounding alone.
        EXPECT_GE(b.x, float(wide.areaX1));
        EXPECT_LE(b.x, wide.areaX2);
        maxX = std::max(maxX, b.x);
    }
    // The left edge lies near -2000000000, so a positive x needs an offset of about that size. A
    // width that overflowed or collapsed to nothing would leave the births near the edge.
    EXPECT_GT(maxX, 0.0f);

    WatchedSystem beyond;  // halves beyond 32 bits are held at its limits
    beyond.Load(Parse(doc, R"(<p texture="t" area="1e20 10" frequency="1000"/>)"));
    EXPECT_EQ(beyond.areaX1, std::numeric_limits<int32_t>::min());
    beyond.Start();
    // The assertion stops the test before births[0] is read from an empty vector.
    ASSERT_EQ(beyond.births.size(), 1u);
    EXPECT_GE(beyond.births[0].x, float(beyond.areaX1));
}

TEST(Particles, MovedAreasKeepTheirSizeAndLeaveBornParticles) {
    FrameDeltaScope delta(1.0f / 60.0f);
    pugi::xml_document doc;
    ZC_PARTICLE_SYSTEM rect;
    ASSERT_TRUE(rect.Load(Parse(doc, "<p texture='t' area='41 20'/>")));
    // An odd width of 41 has no whole half, so the size is measured after loading and later
    // compared exactly: rounding even a little in each of 300 moves would add up.
    const float width = rect.areaX2 - float(rect.areaX1);
    rect.particleTemplate.lifetime = 100.0f;
    rect.Start();
    const float bornX = rect.LiveParticles()->x;
    // Moved every frame by odd amounts, the area stays as large and centred on the point.
    for (int i = 0; i < 300; ++i) rect.MoveArea(100.3f + 1.7f * float(i), -40.6f);
    EXPECT_EQ(rect.areaX2 - float(rect.areaX1), width);
    EXPECT_EQ(rect.areaY2 - float(rect.areaY1), 20.0f);
    // The last move goes to x = 100.3 + 1.7 * 299 = 608.6. A tolerance of one pixel is allowed
    // because the left and top edges are whole numbers.
    EXPECT_NEAR((float(rect.areaX1) + rect.areaX2) / 2.0f, 100.3f + 1.7f * 299.0f, 1.0f);
    EXPECT_NEAR((float(rect.areaY1) + rect.areaY2) / 2.0f, -40.6f, 1.0f);
    // No update runs between the moves, so an unchanged x shows that MoveArea shifts later births
    // and leaves the existing particle alone.
    EXPECT_EQ(rect.LiveParticles()->x, bornX);

    ZC_PARTICLE_SYSTEM disc;
    ASSERT_TRUE(disc.Load(Parse(doc, "<p texture='t' area='30'/>")));
    // For a disc areaX1 and areaY1 hold the centre, not a corner. Negative coordinates must leave
    // both the disc form and the radius as they were.
    disc.MoveArea(-500.0f, -500.0f);
    EXPECT_TRUE(disc.IsDisc());
    EXPECT_EQ(disc.areaX1, -500);
    EXPECT_EQ(disc.areaY1, -500);
    EXPECT_EQ(disc.areaRadius, 30.0f);
}

TEST(Particles, SpreadCoversTheConeEvenly) {
    FrameDeltaScope delta(0.1f);
    WatchedSystem system;
    // The spread is the full opening of the cone in radians, so directions lie up to 0.5 to either
    // side of the velocity.
    system.spreadAngle = 1.0f;
    system.SetFrequency(1000.0f);
    system.particleTemplate.lifetime = 1000.0f;
    system.Start();
    for (int i = 0; i < 300; ++i) system.Update();
    float low = 10.0f, high = -10.0f;
    for (const auto& b : system.births) {
        // Spreading turns the velocity without changing its length. The copies date from birth,
        // before gravity has acted on them.
        EXPECT_NEAR(std::hypot(b.vx, b.vy), 150.0f, 1e-3f);
        const float angle = std::atan2(-b.vx, b.vy);  // 0 along the velocity (0, 150)
        low = std::min(low, angle), high = std::max(high, angle);
    }
    // Both extremes must come within 0.02 of the cone's edges, which rules out a cone that is too
    // narrow, too wide or one-sided.
    EXPECT_NEAR(low, -0.5f, 0.02f);
    EXPECT_NEAR(high, 0.5f, 0.02f);
}

TEST(Particles, EmissionTimeAndMaxCountStopBirths) {
    // 0.125 is exact in binary, so four updates use up the 0.5 s without a rounding remainder that
    // could allow a fifth birth.
    FrameDeltaScope delta(0.125f);
    ZC_PARTICLE_SYSTEM system;
    system.SetFrequency(100.0f);
    system.emissionTime = 0.5f;
    system.Start();
    for (int i = 0; i < 10; ++i) system.Update();
    EXPECT_FALSE(system.emitting);
    EXPECT_EQ(system.emissionTime, 0.0f);
    EXPECT_EQ(system.liveCount, 5);  // at once, then four updates
    // After 15 updates 1.875 s have passed, less than the default life of 2 s. The next ten reach
    // 3.125 s, well past the end of the last particle, which was born at 0.5 s.
    for (int i = 0; i < 5; ++i) system.Update();
    EXPECT_EQ(system.liveCount, 5);  // lives of 2 s run on
    for (int i = 0; i < 10; ++i) system.Update();
    EXPECT_EQ(system.liveCount, 0);

    ZC_PARTICLE_SYSTEM capped;
    capped.SetFrequency(100.0f);
    capped.maxCount = 3;
    capped.Start();
    for (int i = 0; i < 10; ++i) capped.Update();
    // Start and two updates fill the cap. The ten updates last 1.25 s, so no particle dies and
    // makes room for another.
    EXPECT_EQ(capped.liveCount, 3);

    ZC_PARTICLE_SYSTEM once;
    once.SetFrequency(0.0f);  // no division by zero: the start's one particle only
    once.Start();
    for (int i = 0; i < 10; ++i) once.Update();
    EXPECT_EQ(once.liveCount, 1);
}

TEST(Particles, DescriptionReadsEveryItemAndNeedsATexture) {
    pugi::xml_document doc;
    ZC_PARTICLE_SYSTEM_EX system;
    // Without a texture the load fails and leaves the other items unread: maxCount does not become
    // 5, and the 0x4 bit stays set in 0x3416.
    EXPECT_FALSE(system.Load(Parse(doc, R"(<p maxCount="5" multiply="0"/>)")));
    EXPECT_EQ(system.maxCount, 8096);
    EXPECT_EQ(system.renderState, 0x3416u);

    // Items may be attributes or child elements, and both forms are mixed here. Colours are four
    // numbers from 0 to 255 in the order alpha, red, green, blue, so an alpha of 51 becomes 51 /
    // 255 = 0.2.
    ASSERT_TRUE(system.Load(Parse(doc, R"(<p texture="spark.png" multiply="false" maxCount="77"
        spreadAngle="0.25" frequency="20" gravity="3 -4">
        <lifetime>1.5</lifetime><velocity>10 -20</velocity><tangent>2</tangent><radial>-3</radial>
        <startSize>6</startSize><endSize>1</endSize><startColor>255 255 0 0</startColor>
        <averColor>0 0 255 0</averColor><endColor>51 0 0 255</endColor></p>)")));
    EXPECT_EQ(system.renderState & 0x4u, 0u);  // "multiply" false: additive off
    EXPECT_EQ(system.maxCount, 77);
    EXPECT_FLOAT_EQ(system.spreadAngle, 0.25f);
    // The frequency is stored as its inverse, 1 / 20 s.
    EXPECT_FLOAT_EQ(system.interval, 0.05f);
    EXPECT_EQ(system.gravity[1], -4.0f);
    EXPECT_EQ(system.particleTemplate.lifetime, 1.5f);
    EXPECT_EQ(system.velocity[0], 10.0f);
    EXPECT_EQ(system.tangent, 2.0f);
    EXPECT_EQ(system.radial, -3.0f);
    EXPECT_EQ(system.startSize, 6.0f);
    EXPECT_EQ(system.endSize, 1.0f);
    EXPECT_EQ(system.startColor.ToArgb(), 0xFFFF0000u);
    EXPECT_EQ(system.middleColor.ToArgb(), 0x0000FF00u);
    EXPECT_FLOAT_EQ(system.endColor.a, 0.2f);
    ASSERT_TRUE(system.Load(Parse(doc, R"(<p texture="t" multiply="yes"/>)")));
    EXPECT_EQ(system.renderState & 0x4u, 0x4u);
    EXPECT_EQ(system.maxCount, 77);  // missing items keep their values
}

TEST(Particles, TooFewNumbersKeepTheValueAndAreReported) {
    pugi::xml_document doc;
    ZC_PARTICLE_SYSTEM system;
    ASSERT_TRUE(system.Load(Parse(doc, R"(<particles_follow texture="t" gravity="3 -4"
        area="100 20"><velocity>10 -20</velocity><endColor>51 0 0 255</endColor>
        </particles_follow>)")));
    // A copy carries the settings over, so it serves as a snapshot to compare with after the
    // faulty description has been read.
    const ZC_PARTICLE_SYSTEM before(system);
    // Capturing starts after the first load, so the text holds the messages of the second load
    // alone.
    testing::internal::CaptureStderr();
    // Short items are reported without failing the load. "area" is content with one number, so it
    // has to be empty to count as short.
    ASSERT_TRUE(system.Load(Parse(doc, R"(<particles_follow texture="t" gravity="3" area="">
        <velocity>10</velocity><endColor>51 0 0</endColor></particles_follow>)")));
    const std::string messages = testing::internal::GetCapturedStderr();
    for (const char* line :
         {"particles_follow \"gravity\": \"3\" has fewer than 2 numbers; the value is kept\n",
          "particles_follow \"area\": \"\" has fewer than 1 numbers; the value is kept\n",
          "particles_follow \"velocity\": \"10\" has fewer than 2 numbers; the value is kept\n",
          "particles_follow \"endColor\": \"51 0 0\" has fewer than 4 numbers; the value is "
          "kept\n"})
        EXPECT_NE(messages.find(line), std::string::npos) << line << messages;
    // Four lines in total, together with the four texts found above, mean that each item is
    // reported once and nothing else is.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 4) << messages;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(system.gravity[i], before.gravity[i]);
        EXPECT_EQ(system.velocity[i], before.velocity[i]);
    }
    EXPECT_EQ(system.areaX1, before.areaX1);
    EXPECT_EQ(system.areaX2, before.areaX2);
    EXPECT_EQ(system.endColor.ToArgb(), before.endColor.ToArgb());
}

TEST(Particles, ExtendedParticlesGrowAndTurn) {
    FrameDeltaScope delta(0.5f);
    ZC_PARTICLE_SYSTEM_EX system;
    system.gravity[1] = 0.0f;
    system.velocity[1] = 100.0f;
    system.SetFrequency(0.001f);
    system.Start();
    const ZS_PARTICLE* p = system.LiveParticles();
    EXPECT_EQ(p->size, 4.0f);
    system.Update();
    // One update of 0.5 s is a quarter of the life of 2 s, so the size has gone a quarter of the
    // way from 4 to 20. After four updates life is 0 and the end size is reached.
    EXPECT_FLOAT_EQ(p->size, 4.0f + 16.0f * 0.25f);
    system.Update();
    system.Update();
    system.Update();
    EXPECT_FLOAT_EQ(p->size, 20.0f);

    ZC_PARTICLE_SYSTEM_EX radial;
    radial.gravity[1] = 0.0f;
    radial.velocity[1] = 100.0f;
    radial.radial = 10.0f;
    radial.tangent = 20.0f;
    radial.SetFrequency(0.001f);
    radial.Start();
    radial.Update();
    const ZS_PARTICLE* q = radial.LiveParticles();
    // Along the motion by radial, across it (-dir.y, dir.x) by tangent, after the move.
    EXPECT_FLOAT_EQ(q->vy, 100.0f + 5.0f);
    EXPECT_FLOAT_EQ(q->vx, -10.0f);
    // The move uses the velocity from before the update, 100 * 0.5 = 50; had the radial push been
    // added first, y would be 52.5.
    EXPECT_FLOAT_EQ(q->y, 50.0f);
}

TEST(Particles, CopiesTakeSettingsOnly) {
    // Needed for the delete through the base pointer at the end of this test, which would
    // otherwise be undefined behaviour.
    static_assert(std::has_virtual_destructor_v<ZC_PARTICLE_SYSTEM>);
    // Declared first and so destroyed last: the device outlives the systems that use its texture.
    testkit::RecordingDevice recording;
    ZS_TEXTURE* texture = recording.Device().CreateTexture(8, 8);
    FrameDeltaScope delta(0.1f);
    ZC_PARTICLE_SYSTEM_EX original(texture);
    original.SetFrequency(100.0f);
    original.maxCount = 50;
    original.endSize = 9.0f;
    original.Start();
    original.Update();
    ASSERT_EQ(original.liveCount, 2);

    ZC_PARTICLE_SYSTEM_EX copy(original);
    EXPECT_EQ(copy.liveCount, 0);
    EXPECT_EQ(copy.LiveParticles(), nullptr);
    EXPECT_FALSE(copy.emitting);
    // The texture pointer is not copied; a copy starts out with the default texture and has to be
    // given its own.
    EXPECT_EQ(copy.texture, DefaultTexture());
    EXPECT_EQ(copy.maxCount, 50);
    EXPECT_EQ(copy.endSize, 9.0f);
    EXPECT_FLOAT_EQ(copy.interval, 0.01f);
    copy.Update();
    EXPECT_EQ(copy.liveCount, 0);  // not emitting until started
    copy.Start();
    EXPECT_EQ(copy.liveCount, 1);
    EXPECT_EQ(original.liveCount, 2);

    // The copy has one live particle and the original two. The count of 0 shows that the old
    // particle is gone and that none were taken over.
    copy = original;  // assignment frees the copy's own particles
    EXPECT_EQ(copy.liveCount, 0);
    std::unique_ptr<ZC_PARTICLE_SYSTEM> owned = std::make_unique<ZC_PARTICLE_SYSTEM_EX>(original);
    owned->Start();
    owned.reset();  // deleted through the base
}

TEST(Particles, DrawHandsTheLiveListToThePointBatch) {
    testkit::RecordingDevice recording;
    ZS_TEXTURE* texture = recording.Device().CreateTexture(8, 8);
    FrameDeltaScope delta(0.1f);
    ZC_PARTICLE_SYSTEM_EX system(texture);
    ZS_TRANSFORM3 place;
    place.posX = 100.0f;
    system.transform = &place;
    recording.Record([&] { system.Draw(); });
    // Without live particles no draw call is made at all, not even an empty one.
    EXPECT_TRUE(recording.Backend().pointDraws.empty());

    system.SetFrequency(100.0f);
    system.Start();
    for (int i = 0; i < 4; ++i) system.Update();
    recording.Record([&] { system.Draw(); });
    const auto& points = recording.Backend().pointDraws;
    ASSERT_EQ(points.size(), 1u);
    // One particle from Start and one from each of four updates go out in a single call.
    EXPECT_EQ(points[0].count, 5);
    EXPECT_TRUE(points[0].state.additive);
    EXPECT_TRUE(points[0].state.pointSprites);
    EXPECT_NE(points[0].state.texture, 0u);
    // Newest first; the system's transform places them.
    EXPECT_FLOAT_EQ(points[0].points[0].x, system.LiveParticles()->x + 100.0f);
    EXPECT_FLOAT_EQ(points[0].points[0].size, system.LiveParticles()->size);
    // The fifth point is the oldest particle, four links down the list. The particles differ in
    // age and so in fade, which lets the colour tell them apart.
    EXPECT_EQ(points[0].points[4].color, system.LiveParticles()->next->next->next->next->color);
}

TEST(Particles, NamedTextureIsHeldByReference) {
    testkit::RecordingDevice recording;
    testkit::TestRepository resources;
    resources.WritePng("spark.png", 8, 8, 0xffffffff);
    resources.Mount("");
    pugi::xml_document doc;
    {
        // The inner scope ends the lives of both objects, so the count after it shows what their
        // destructors give back.
        G_PARTICLES particles;
        ASSERT_TRUE(particles.Load(Parse(doc, R"(<particles_follow texture="spark.png"/>)")));
        EXPECT_EQ(particles.textureName, "spark.png");
        EXPECT_EQ(particles.system.startSize, 4.0f);
        particles.AcquireTexture();
        // A repeated acquire must not add a reference, or one release could not bring the count
        // down again.
        particles.AcquireTexture();
        EXPECT_EQ(resources.References("spark.png"), 1);
        EXPECT_NE(particles.system.texture, DefaultTexture());
        // Copying takes the name but neither the texture nor a reference, so the copy has to
        // acquire for itself and then holds a second, independent reference.
        G_PARTICLES copy(particles);
        EXPECT_EQ(copy.textureName, "spark.png");
        EXPECT_EQ(copy.system.texture, DefaultTexture());
        copy.AcquireTexture();
        EXPECT_EQ(resources.References("spark.png"), 2);
        particles.ReleaseTexture();
        EXPECT_EQ(particles.system.texture, DefaultTexture());
        EXPECT_EQ(resources.References("spark.png"), 1);
    }
    EXPECT_EQ(resources.References("spark.png"), 0);
    G_PARTICLES missing;
    missing.textureName = "nothing.png";
    // A name that cannot be loaded leaves the system on the default texture, so it can still be
    // drawn.
    missing.AcquireTexture();
    EXPECT_EQ(missing.system.texture, DefaultTexture());
}
