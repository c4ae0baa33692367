#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "engine/core/ZC_LOADER.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/ZS_QUAD.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "game/shell/WindowNames.h"

namespace ZAR {
class ZCWindowManager;
}

// The loading screen: while the loader routine builds the game on its thread, the main thread
// shows a background, a logo and an animation, and over them a sequence of splash pictures,
// each over a full-screen panel of the back colour, that fade out one after the other. Once
// the loader has finished and the last splash has gone it shows "Fade_Transition" and reports
// itself finished when that window has shown.
//
// Threads: main thread only; the routine shares only the progress with it. After the last
// splash the screen also runs the window manager's passes, which touch only its active stack
// and queues, so the loader thread may still be loading windows meanwhile.
class gcLoaderScreen : public ZAR::ZC_LOADER {
public:
    static constexpr const char* kDescription = "data/share/main/other screen_loading.xml";
    static constexpr const char* kFadeWindow = window_names::kFade;
    static constexpr float kGameWidth = 1024.0f;
    static constexpr float kGameHeight = 768.0f;

    // Reads the description. The routine runs on the loader thread once Start is called; the
    // window manager (not owned, may be none) is the one run after the last splash and asked
    // for the fade window.
    gcLoaderScreen(Routine routine, ZAR::ZCWindowManager* windows);
    // Waits for the loader thread first: the routine may use this screen until it returns.
    ~gcLoaderScreen() override;

    // Starts the loader thread and the animation.
    ZAR::ZS_THREAD* Start() override;
    // Progress 100, every splash gone and the fade window shown; without that window, as soon
    // as the first two hold.
    bool IsFinished() override;
    void Draw() override;
    void Update() override;

    // A press: the current splash fades out now and the next one starts its time.
    void SkipSplash();
    // Starts the fade of the current splash; false when no splash is left.
    bool FadeOutSplash();
    // The show-end of the fade window.
    void OnFadeShown();

    // The textures of the background, the logo and the animation, taken before Start and given
    // back before the screen is deleted.
    void AcquireTextures();
    void ReleaseTextures();

    ZAR::G_SPRITE background;
    ZAR::G_SPRITE logo;
    ZAR::G_ANIMATION animation;
    float fadeTime = 0.2f;
    float splashTime = 2.0f;
    ZAR::G_SPRITE backPanel;
    std::vector<std::unique_ptr<ZAR::ZS_QUAD>> splashes;
    bool done = false;
    int32_t splashIndex = 0;
    float splashTimer = 0.0f;
    ZAR::ZC_BOT_LIST fades;

private:
    void Load(const pugi::xml_node& root);
    void LoadBackColor(const pugi::xml_node& splashList);
    void LoadSplash(const pugi::xml_node& splash);
    bool SplashesLeft() const { return splashIndex < static_cast<int32_t>(splashes.size()); }
    void DrawSplashes();
    void DestroyBackPanelTexture();

    ZAR::ZCWindowManager* windows_;
};
