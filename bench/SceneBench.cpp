// One update pass over a list of running tweens, and immediate hub deliveries.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/BotMoveBezier.h"
#include "engine/scene/ZC_BOT_COLOR.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "engine/scene/ZC_BOT_MOVE.h"
#include "engine/scene/gBroadcaster.h"
#include "tests/support/EngineScopes.h"

namespace {

using namespace ZAR;

// Measures a tween list's update pass and a hub's event delivery, each apart from the rest of the
// engine. Both benchmarks build their objects before the timed loop and keep the same set
// throughout, so every iteration has equal work. Inverted rate counters then break the time down
// to one tween, one event or one listener call.
constexpr int kTweens = 5000;
constexpr int kEvents = 100000;
constexpr int kListeners = 20;

void BM_BotListUpdatePass(benchmark::State& state) {
    testkit::FrameDeltaScope delta(1.0f / 60.0f);
    // The tweens keep pointers into these two vectors, which are therefore sized at once, never
    // resized, and declared before the list so that they outlive it.
    std::vector<ZS_TRANSFORM3> transforms(kTweens);
    std::vector<uint32_t> colors(kTweens, 0xFF000000);
    ZC_BOT_LIST list;
    // Durations long enough that every tween keeps running for the whole benchmark.
    for (int i = 0; i < kTweens; ++i) {
        // Mixes the three kinds evenly: 1,667 moves, 1,667 colors and 1,666 curves.
        switch (i % 3) {
            case 0:
                list.Add(new ZC_BOT_MOVE(&transforms[i], {500, 300, 0}, 1e9f));
                break;
            case 1:
                list.Add(new ZC_BOT_COLOR_ZS(1e9f, &colors[i], 0xFFFFFFFF));
                break;
            default:
                list.Add(new ZC_BOT_MOVE_QUADBEZIER(&transforms[i], {100, 900, 0}, {800, 20, 0},
                                                    1e9f, 0.0f));
                break;
        }
    }
    for (auto _ : state) {
        list.Update();
        // Makes the compiler treat the values written by the tweens as used, so it cannot drop the
        // writes.
        benchmark::ClobberMemory();
    }
    if (list.Count() != size_t(kTweens)) state.SkipWithError("a tween finished");
    // The inverted rate is time per tween: a pass of 50 microseconds over 5,000 tweens shows as 10
    // nanoseconds.
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BotListUpdatePass)->Unit(benchmark::kMicrosecond);

struct CountingListener : gListener {
    long long calls = 0;
    // Static because it is subscribed as a plain function with an object pointer, which must point
    // to a CountingListener for the cast to hold.
    static void OnEvent(void* self) { ++static_cast<CountingListener*>(self)->calls; }
};

void BM_HubImmediateDelivery(benchmark::State& state) {
    gBroadcaster hub;
    std::vector<CountingListener> listeners(kListeners);
    // Odd listeners subscribe to ids 1 to 12 and even ones to id 1 alone, so the event fired below
    // concerns all 20.
    for (int i = 0; i < kListeners; ++i) {
        // Every other listener also has closures for other ids, as real listeners do.
        for (int id = 0; id < (i % 2 ? 12 : 1); ++id) {
            listeners[i].Subscribe(id + 1, &listeners[i], &CountingListener::OnEvent);
        }
        hub.AddListener(&listeners[i]);
    }
    for (auto _ : state) {
        for (int e = 0; e < kEvents; ++e) hub.Fire(1, false);
    }
    benchmark::DoNotOptimize(listeners[0].calls);
    state.counters["per_event"] = benchmark::Counter(
        kEvents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // One iteration makes 100,000 * 20 = 2,000,000 listener calls.
    state.counters["per_listener_call"] = benchmark::Counter(
        double(kEvents) * kListeners,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HubImmediateDelivery)->Unit(benchmark::kMillisecond);

}  // namespace
