/*
 * Checks colour tweens on a mesh and on a single word, with rows that give the message sent, its
 * result, the colour afterwards and the completions so far. Channels are interpolated separately
 * and truncated on the way, while the end colour is written exactly. The end is reported in the
 * update that reaches it.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZC_BOT_COLOR.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;
using Row = TimelineRow<uint32_t>;

// A vertex-like record: the colour sits between other fields.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

TEST(BotColor, MeshTimelineTruncatesChannelsAndEndsExactly) {
    FrameDeltaScope delta(0.25f);
    Vertex vertices[4] = {};
    vertices[0].color = 0xFF000000;
    ZC_BOT_COLOR* tween =
        ZC_BOT_COLOR::Create(ColorSpan::Of(vertices, 4, &Vertex::color), 1.0f, 0.0f, 0xFFFFFFFF);
    // Takes ownership of the raw pointer that Create returns, so the tween is freed when the test
    // ends.
    std::unique_ptr<ZC_BOT_COLOR> owned(tween);
    CompletionCounter counter;
    counter.AttachTo(*tween);
    // White channels pass 255 * 0.25 = 63.75, cut to 0x3F, then 127.5 to 0x7F and 191.25 to 0xBF.
    // The extra last row shows that a further update does not complete again.
    ExpectTimeline<uint32_t>(
        *tween,
        {{'u', 0, 0xFF000000, 0},
         {'u', 0, 0xFF3F3F3F, 0},
         {'u', 0, 0xFF7F7F7F, 0},
         {'u', 0, 0xFFBFBFBF, 0},
         {'u', kBotFinished, 0xFFFFFFFF, 1},
         {'u', kBotFinished, 0xFFFFFFFF, 1}},
        [&] { return vertices[3].color; }, counter);
    for (const Vertex& v : vertices) EXPECT_EQ(v.color, 0xFFFFFFFFu);
    EXPECT_EQ(vertices[2].x, 0.0f);  // only the colours are written
}

TEST(BotColor, WordTweenWithDelayAndFinishNow) {
    FrameDeltaScope delta(0.25f);
    uint32_t word = 0x00FFFFFF;
    ZC_BOT_COLOR_ZS tween(1.0f, &word, 0xFF000000, 0.25f);
    word = 0x80FFFFFF;  // the start is what the word holds when the delay ends
    CompletionCounter counter;
    counter.AttachTo(tween);
    // The first update uses up the delay and the second shows the start. A quarter of the way,
    // alpha is 128 + 127 * 0.25 = 159.75, cut to 0x9F, and the other channels are 191.25, cut to
    // 0xBF.
    ExpectTimeline<uint32_t>(
        tween,
        {{'u', 0, 0x80FFFFFF, 0},
         {'u', 0, 0x80FFFFFF, 0},
         {'u', 0, 0x9FBFBFBF, 0},
         {'f', 0, 0xFF000000, 1},
         {'u', kBotFinished, 0xFF000000, 1}},
        [&] { return word; }, counter);
}

TEST(BotColor, ZeroDurationIsTheEndAtOnce) {
    FrameDeltaScope delta(0.0f);
    uint32_t word = 0;
    ZC_BOT_COLOR_ZS tween(0.0f, &word, 0x12345678);
    EXPECT_EQ(SendUpdate(tween), kBotFinished);
    EXPECT_EQ(word, 0x12345678u);
}

}  // namespace
}  // namespace ZAR
