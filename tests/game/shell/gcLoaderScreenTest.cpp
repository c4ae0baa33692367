// The loading screen: its description, the splash timing, skips, the hand-over through the fade
// window, and what it gives back when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Simple.h"
#include "engine/resources/ZS_PATHS.h"
#include "game/shell/gcLoaderScreen.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/WindowKit.h"

using namespace ZAR;

namespace {

// The loader routine of these tests: progress 10, then it waits until the test lets it end.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int32_t> result{1};
    // What the routine saw of the screen just before it returned.
    std::atomic<int32_t> splashesSeen{-1};
    std::atomic<int32_t> lingerMs{0};
};
Gate& TheGate() {
    static Gate gate;
    return gate;
}

int32_t GatedRoutine(ZC_LOADER* loader) {
    loader->SetProgress(10);
    while (!TheGate().open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(TheGate().lingerMs.load()));
    TheGate().splashesSeen = int32_t(static_cast<gcLoaderScreen*>(loader)->splashes.size());
    return TheGate().result;
}

std::string Splash(const std::string& file,
                   const std::string& extra = "<POS>512 384</POS><HOT_SPOT/>") {
    return "<splash><FILE>" + file + "</FILE>" + extra + "</splash>";
}

constexpr const char* kFade =
    "<window _type=\"G_WINDOW_SIMPLE\" _name=\"Fade_Transition\" _typeOpen=\"SH_FADE\" "
    "_typeClose=\"SH_FADE\" _timeShow=\"0.5\" _modal=\"1\" _layer=\"1000\"/>";

class LoaderScreenTest : public ::testing::Test {
protected:
    LoaderScreenTest() {
        TheGate().open = false;
        TheGate().result = 1;
        TheGate().splashesSeen = -1;
        TheGate().lingerMs = 0;
        scene.resources.WritePng("data/share/main/loading/one.png", 40, 30, 0xffff0000);
        scene.resources.WritePng("data/share/main/loading/two.png", 40, 30, 0xff00ff00);
        scene.resources.WritePng("data/share/main/loading/three.png", 40, 30, 0xff0000ff);
    }
    ~LoaderScreenTest() override {
        Release();
        screen.reset();
    }

    // Writes the description with these splashes and attributes, mounts its folder and makes
    // the screen.
    void Make(const std::string& splashes, const std::string& attributes = "") {
        // The description of a screen made before goes, so the new one is read.
        scene.resources.Repository().CollectResourceGarbage();
        scene.resources.Repository().UnmountRepository("data/share/main/other");
        scene.resources.Write("data/share/main/other/screen_loading.xml",
                              "<screen_loading><splashes " + attributes + ">" + splashes +
                                  "</splashes></screen_loading>");
        EXPECT_EQ(scene.resources.Mount("data/share/main/other"), 1);
        screen = std::make_unique<gcLoaderScreen>(&GatedRoutine, &windows);
    }
    void MakeThree(const std::string& attributes = "") {
        Make(Splash("data/share/main/loading/one.png") + Splash("data/share/main/loading/two.png") +
                 Splash("data/share/main/loading/three.png"),
             attributes);
    }
    void AddFade() { windows.AddWindow(testkit::LoadTestWindow<ZCWindow_Simple>(kFade)); }
    // Lets the routine end and waits for its result.
    void FinishLoading() {
        TheGate().open = true;
        for (int i = 0; i < 5000 && screen->Progress() < 100; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(screen->Progress(), 100);
    }
    void Release() { TheGate().open = true; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) screen->Update();
    }
    uint32_t Alpha(size_t splash) const {
        return screen->splashes[splash]->vertices[0].color >> 24;
    }

    testkit::RecordingScene scene;
    testkit::FrameDeltaScope delta{0.25f};
    ZCWindowManager windows{nullptr, &testkit::CreateWindowForTesting};
    std::unique_ptr<gcLoaderScreen> screen;
};

}  // namespace

TEST_F(LoaderScreenTest, ReadsTheTimesAndKeepsTheDefaultsOfWhatIsMissing) {
    struct Case {
        const char* attributes;
        float splash, fade;
    };
    for (const Case& c : {Case{"", 2.0f, 0.2f}, Case{"time_per_splash=\"1.5\"", 1.5f, 0.2f},
                          Case{"time_fade=\"\" time_per_splash=\"\"", 0.0f, 0.0f}}) {
        MakeThree(c.attributes);
        EXPECT_EQ(screen->splashTime, c.splash) << c.attributes;
        EXPECT_EQ(screen->fadeTime, c.fade) << c.attributes;
        EXPECT_EQ(screen->splashes.size(), 3u);
        Release();
        screen.reset();
    }
}

TEST_F(LoaderScreenTest, SplashesFadeOneAfterAnotherAndLoadingWaitsForTheLast) {
    MakeThree();
    screen->Start();
    // 0.25 s a frame: the first fade starts at 2 s, the second at 4 s, the third at 6 s.
    for (int32_t expected : {0, 1, 2, 3}) {
        EXPECT_EQ(screen->splashIndex, expected);
        Frames(7);
        EXPECT_EQ(screen->splashIndex, expected) << "before " << (expected + 1) * 2 << " s";
        EXPECT_FALSE(screen->IsFinished());
        if (expected == 3) break;
        Frames(1);
    }
    // A fade of 0.2 s has run its course long since: the first two splashes are transparent.
    EXPECT_EQ(Alpha(0), 0u);
    EXPECT_EQ(Alpha(1), 0u);
    EXPECT_EQ(screen->fades.Count(), 0u);
    // Every splash has gone, but the loader is still at work.
    EXPECT_FALSE(screen->IsFinished());
    FinishLoading();
    EXPECT_TRUE(screen->IsFinished()) << "no fade window: finished at once";
    EXPECT_EQ(GetLoaderThreadExitCode(screen.get()), 1);
}

TEST_F(LoaderScreenTest, ALoaderDoneEarlyStillWaitsForTheSplashes) {
    MakeThree();
    screen->Start();
    FinishLoading();
    Frames(23);
    EXPECT_FALSE(screen->IsFinished());
    Frames(1);
    EXPECT_TRUE(screen->IsFinished());
}

TEST_F(LoaderScreenTest, APressFadesTheSplashNowAndTheNextOneGetsItsWholeTime) {
    MakeThree();
    screen->Start();
    Frames(3);
    screen->SkipSplash();
    EXPECT_EQ(screen->splashIndex, 1);
    EXPECT_EQ(screen->splashTimer, 0.0f);
    EXPECT_EQ(screen->fades.Count(), 1u);
    Frames(7);
    EXPECT_EQ(screen->splashIndex, 1);
    Frames(1);
    EXPECT_EQ(screen->splashIndex, 2);
    // Presses after the last splash change nothing more.
    screen->SkipSplash();
    screen->SkipSplash();
    screen->SkipSplash();
    const size_t fades = screen->fades.Count();
    EXPECT_GE(screen->splashIndex, 3);
    EXPECT_FALSE(screen->FadeOutSplash());
    EXPECT_EQ(screen->fades.Count(), fades);
    FinishLoading();
    EXPECT_TRUE(screen->IsFinished());
}

TEST_F(LoaderScreenTest, NoTimePerSplashFadesOnePerFrame) {
    MakeThree("time_per_splash=\"0\"");
    screen->Start();
    for (int32_t frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(screen->splashIndex, frame);
    }
}

TEST_F(LoaderScreenTest, AHotSpotCentresTheSplashOnItsPosition) {
    Make(Splash("data/share/main/loading/one.png") +
         Splash("data/share/main/loading/two.png", "<POS>100 50</POS>"));
    const auto& draws = scene.device.Record([&] { screen->Draw(); });
    // Each splash is one draw of four vertices: its box in the game area.
    std::vector<std::array<float, 4>> boxes;
    for (const auto& draw : draws) {
        if (draw.vertexCount != 4) continue;
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const ZS_VERTEX& v : draw.vertices) {
            left = std::min(left, v.x), right = std::max(right, v.x);
            top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        }
        if (right - left == 40.0f) boxes.push_back({left, top, right, bottom});
    }
    ASSERT_EQ(boxes.size(), 2u);
    // Drawn from the last to the first, so the first lies on top.
    EXPECT_EQ(boxes[0], (std::array<float, 4>{100, 50, 140, 80}));
    EXPECT_EQ(boxes[1], (std::array<float, 4>{492, 369, 532, 399}));
}

TEST_F(LoaderScreenTest, EachSplashHasTheBackColourBehindItAtItsOwnOpacity) {
    MakeThree("time_fade=\"1\" back_color=\"255 10 20 30\"");
    ASSERT_TRUE(screen->backPanel.HasRealTexture());
    EXPECT_EQ(screen->backPanel.Width(), 1024.0f);
    EXPECT_EQ(screen->backPanel.Height(), 768.0f);
    screen->Start();
    Frames(8);  // the first splash begins to fade
    Frames(2);  // halfway
    const auto& draws = scene.device.Record([&] { screen->Draw(); });
    // Panel and splash alternate from the last splash to the first; the last panel drawn is
    // the first splash's, at its half opacity.
    std::vector<uint32_t> panels;
    for (const auto& draw : draws)
        for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4)
            if (draw.vertices[v + 1].x - draw.vertices[v].x == 1024.0f)
                panels.push_back(draw.vertices[v].color >> 24);
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[0], 255u);
    EXPECT_EQ(panels[1], 255u);
    EXPECT_EQ(panels[2], Alpha(0));
    EXPECT_GT(Alpha(0), 0u);
    EXPECT_LT(Alpha(0), 255u);
}

TEST_F(LoaderScreenTest, SplashesThatCannotBeUsedAreLeftOut) {
    scene.resources.Write("data/share/main/loading/broken.png", std::string("not a picture"));
    scene.resources.WritePng("../outside.png", 8, 8);
    const std::string absolute =
        (scene.resources.Resources() / "data/share/main/loading/one.png").string();
    testing::internal::CaptureStderr();
    Make(Splash("data/share/main/loading/missing.png") +
         Splash("data/share/main/loading/broken.png") + Splash("../outside.png") +
         Splash("data/../../outside.png") + Splash(absolute) +
         Splash("data/share/main/loading/../loading/two.png"));
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_EQ(screen->splashes.size(), 1u) << "only the one that stays inside and decodes";
    EXPECT_NE(messages.find("broken.png\" does not decode"), std::string::npos) << messages;
    EXPECT_NE(messages.find("outside.png\" lies outside Resources"), std::string::npos);
    EXPECT_EQ(messages.find("missing.png"), std::string::npos) << "a missing file is silent";
}

TEST_F(LoaderScreenTest, ItsOwnTexturesGoWithItAndTheDefaultTextureStays) {
    ZC_RENDER_DEVICE& device = scene.device.Device();
    const size_t before = device.TextureCount();
    scene.resources.Write("data/share/main/loading/broken.png", std::string("not a picture"));
    MakeThree("back_color=\"255 1 2 3\"");
    EXPECT_EQ(device.TextureCount(), before + 4) << "three splashes and the panel";
    Release();
    screen.reset();
    EXPECT_EQ(device.TextureCount(), before);
    // Without a back colour the panel keeps the default texture, and so does a broken splash.
    Make(Splash("data/share/main/loading/broken.png"));
    EXPECT_TRUE(screen->splashes.empty());
    EXPECT_FALSE(screen->backPanel.HasRealTexture());
    Release();
    screen.reset();
    EXPECT_EQ(device.TextureCount(), before);
    ASSERT_NE(device.DefaultTexture(), nullptr);
    EXPECT_TRUE(device.OwnsTexture(device.DefaultTexture()));
}

TEST_F(LoaderScreenTest, WithoutADescriptionThereIsNoSplashAndLoadingEndsWithTheLoader) {
    screen = std::make_unique<gcLoaderScreen>(&GatedRoutine, &windows);
    EXPECT_TRUE(screen->splashes.empty());
    EXPECT_FALSE(screen->backPanel.HasRealTexture());
    screen->Start();
    Frames(1);
    EXPECT_FALSE(screen->IsFinished());
    FinishLoading();
    EXPECT_TRUE(screen->IsFinished());
}

// After the last splash the screen shows the fade and reports finished when it has shown;
// the fade then hides over whatever the game shows next.
TEST_F(LoaderScreenTest, TheHandOverRunsThroughTheFadeWindow) {
    AddFade();
    MakeThree("time_per_splash=\"0\"");
    screen->Start();
    Frames(3);
    FinishLoading();
    EXPECT_FALSE(screen->IsFinished());
    ZCWindow* fade = windows.FindActiveWindow("Fade_Transition");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->observers.showEnd.IsSet());
    // 0.5 s of show: the manager runs inside the screen's update now.
    Frames(1);
    EXPECT_FALSE(screen->IsFinished());
    EXPECT_EQ(windows.ActiveWindows().size(), 1u) << "asked again, shown once";
    Frames(1);
    EXPECT_TRUE(screen->done);
    EXPECT_TRUE(screen->IsFinished());
    EXPECT_TRUE(fade->IsHiding());
    EXPECT_FALSE(fade->observers.showEnd.IsSet());
    EXPECT_EQ(GetLoaderThreadExitCode(screen.get()), 1);
}

TEST_F(LoaderScreenTest, AFailedLoadFinishesTheSameWayWithItsResult) {
    TheGate().result = kResultLoadFailed;
    MakeThree("time_per_splash=\"0\"");
    screen->Start();
    Frames(3);
    FinishLoading();
    EXPECT_TRUE(screen->IsFinished());
    EXPECT_EQ(GetLoaderThreadExitCode(screen.get()), kResultLoadFailed);
}

// Until the last splash has gone the windows are neither updated nor drawn; after it they are,
// and over the screen, so that the fade covers it.
TEST_F(LoaderScreenTest, TheWindowsRunAfterTheLastSplashAndDrawOnTop) {
    scene.resources.WritePng("data/share/main/gui/shade.png", 16, 16);
    ASSERT_EQ(scene.resources.Mount("data/share/main/gui"), 1);
    testkit::EventLog log;
    windows.AddWindow(testkit::LoadTestWindow(
        "<w _name=\"probe\" _typeOpen=\"SH_MOMENTAL\"><background SIZE=\"1024 768\">"
        "shade.png</background></w>",
        &log));
    windows.Show("probe");
    windows.Update();
    log.clear();
    Make(Splash("data/share/main/loading/one.png"));
    screen->Start();
    screen->Update();
    scene.device.Record([&] { screen->Draw(); });
    EXPECT_TRUE(log.empty());
    Frames(8);
    ASSERT_EQ(screen->splashIndex, 1);
    log.clear();
    screen->Update();
    const auto& draws = scene.device.Record([&] { screen->Draw(); });
    EXPECT_EQ(log, (testkit::EventLog{"probe:update", "probe:render"}));
    // The splash (40 wide), then the window's full-screen background.
    std::vector<float> widths;
    for (const auto& draw : draws)
        if (draw.vertexCount == 4) widths.push_back(draw.vertices[1].x - draw.vertices[0].x);
    EXPECT_EQ(widths, (std::vector<float>{40.0f, 1024.0f}));
}

// The engine's loader joins its thread only after the screen's members are gone: the screen
// waits for the routine first, so the routine can use the screen to its end.
TEST_F(LoaderScreenTest, DeletingTheScreenWaitsForTheRoutineBeforeAnythingGoes) {
    MakeThree();
    screen->Start();
    TheGate().lingerMs = 100;
    TheGate().open = true;
    screen.reset();
    EXPECT_EQ(TheGate().splashesSeen.load(), 3);
}
