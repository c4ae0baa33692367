/*
 * Shows a timed sequence of splash pictures over a background, logo and animation while a loader
 * thread works, then hands over through a fade window. The constructor reads times, colours and
 * pictures from an XML description. Update moves splashIndex on and starts the fades, and Draw
 * paints the result. IsFinished, polled by the main thread, joins the loader's progress with the
 * state of the splashes and asks for the fade window, whose callback sets done. Start follows
 * AcquireTextures, and the destructor waits for the thread before it frees what the screen owns.
 */
#include "game/shell/gcLoaderScreen.h"

#include <climits>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/scene/ZC_BOT_COLOR.h"
#include "engine/text/HotSpot.h"
#include "engine/text/NumberText.h"

namespace {

constexpr int32_t kLoaded = 100;
constexpr uint32_t kFadedOut = 0x00FFFFFF;  // white, fully transparent

// A float attribute: its default when missing, 0 when present without a number.
float SecondsAttribute(const pugi::xml_node& element, const char* name, float missing) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return missing;
    float value = 0.0f;
    ZAR::TryParseFloat(attribute.value(), value);
    return value;
}

void ReportSplash(const std::string& file, const char* problem) {
    std::cerr << "loading screen: splash \"" << file << "\" " << problem << "; skipped\n";
}

}  // namespace

// Without a description the defaults stay: 2 seconds per splash, 0.2 for a fade, and no splashes.
// IsFinished then depends only on the progress and the fade window.
gcLoaderScreen::gcLoaderScreen(Routine routine, ZAR::ZCWindowManager* windows)
    : ZC_LOADER(routine), windows_(windows) {
    pugi::xml_document* document = ZAR::AcquireSceneXml(kDescription);
    if (!document) return;
    Load(document->document_element());
    ZAR::ReleaseSceneXml(document);
}

gcLoaderScreen::~gcLoaderScreen() {
    // The base joins too, but only after these members are gone.
    JoinThread();
    DestroyBackPanelTexture();
    // The fades write into the vertex colours of the splashes, so they go before the quads are
    // destroyed.
    fades.DeleteAll();
    for (auto& splash : splashes) {
        if (ZAR::g_RenderDevice) ZAR::g_RenderDevice->DestroyTexture(splash->texture);
        splash->texture = nullptr;
    }
    splashes.clear();
}

void gcLoaderScreen::Load(const pugi::xml_node& root) {
    background.Load(root.child("background"));
    logo.Load(root.child("logo"));
    animation.Load(root.child("animation"));
    const pugi::xml_node list = root.child("splashes");
    // Without a splash list there is no back panel either, since its colour is an attribute of
    // that list.
    if (!list) return;
    splashTime = SecondsAttribute(list, "time_per_splash", splashTime);
    fadeTime = SecondsAttribute(list, "time_fade", fadeTime);
    LoadBackColor(list);
    for (pugi::xml_node splash : list.children())
        if (splash.type() == pugi::node_element) LoadSplash(splash);
}

void gcLoaderScreen::LoadBackColor(const pugi::xml_node& list) {
    const pugi::xml_attribute text = list.attribute("back_color");
    if (!text || !ZAR::g_RenderDevice) return;
    ZAR::ZS_COLOR color;
    color.Parse(text.value());
    const uint32_t argb = color.argb;
    std::vector<uint8_t> rgba;
    // Builds four equal pixels in R, G, B, A byte order from a colour packed as ARGB. For
    // 0xFF204060 the shifts 16, 8, 0 and 24 give 20, 40, 60, FF.
    for (int pixel = 0; pixel < 4; ++pixel)
        for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<uint8_t>(argb >> shift));
    ZAR::ZS_TEXTURE* texture = ZAR::g_RenderDevice->CreateTextureFromPixels(2, 2, std::move(rgba));
    if (!texture) return;
    // A panel without vertices cannot show the texture, so it is given back here before anything
    // refers to it.
    if (!backPanel.HasVertices()) {
        ZAR::g_RenderDevice->DestroyTexture(texture);
        return;
    }
    backPanel.SetTexture(texture);
    backPanel.SetSize(kGameWidth, kGameHeight);
    backPanel.SetHotSpot(0.0f, 0.0f, backPanel.HotSpot());
    // Half of 1024 by 768 puts the panel's position at 512, 384.
    backPanel.transform->posX = kGameWidth * 0.5f;
    backPanel.transform->posY = kGameHeight * 0.5f;
    backPanel.transform->posZ = 0.0f;
}

// An entry without a file name, or whose file does not exist, is passed over silently; a path
// outside Resources or a picture that does not decode is reported. Either way the remaining
// splashes still load.
void gcLoaderScreen::LoadSplash(const pugi::xml_node& splash) {
    const std::string file = splash.child("FILE").text().as_string();
    if (file.empty() || !ZAR::g_RenderDevice) return;
    // Read straight from disk, so the name must not lead out of the Resources folder.
    if (!ZAR::IsPathInsideFolder(file)) return ReportSplash(file, "lies outside Resources");
    const std::string path = ZAR::GetPaths().resources + file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    ZAR::ZS_TEXTURE* texture = ZAR::g_RenderDevice->LoadTextureFromFile(path);
    // A picture that does not decode comes back as the default texture, which is not ours.
    if (!texture || ZAR::IsDefaultTexture(texture)) return ReportSplash(file, "does not decode");
    auto quad = std::make_unique<ZAR::ZS_QUAD>(texture, nullptr);
    if (pugi::xml_node position = splash.child("POS")) {
        ZAR::ZS_VECTOR2 at;
        at.Parse(position.text().as_string());
        quad->transform->posX = at.x;
        quad->transform->posY = at.y;
    }
    // Only the presence of HOT_SPOT counts; its content is not read.
    if (splash.child("HOT_SPOT")) quad->SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotCentre);
    splashes.push_back(std::move(quad));
}

// The panel is switched to the default texture first, so it never refers to a destroyed one. The
// default texture itself is shared and is left alone.
void gcLoaderScreen::DestroyBackPanelTexture() {
    ZAR::ZS_TEXTURE* texture = backPanel.texture;
    if (!texture || ZAR::IsDefaultTexture(texture)) return;
    backPanel.SetTexture(ZAR::DefaultTexture());
    if (ZAR::g_RenderDevice) ZAR::g_RenderDevice->DestroyTexture(texture);
}

void gcLoaderScreen::AcquireTextures() {
    background.AcquireTexture();
    logo.AcquireTexture();
    animation.AcquireTexture();
}

void gcLoaderScreen::ReleaseTextures() {
    background.ReleaseTexture();
    logo.ReleaseTexture();
    animation.ReleaseTexture();
}

ZAR::ZS_THREAD* gcLoaderScreen::Start() {
    ZAR::ZS_THREAD* thread = ZC_LOADER::Start();
    animation.Restart();
    return thread;
}

void gcLoaderScreen::Update() {
    animation.Update();
    fades.Update();
    if (SplashesLeft()) {
        splashTimer += ZAR::FrameDelta();
        // At most one splash ends per call, and time beyond the limit is dropped: at 2.0 seconds
        // per splash, a timer of 2.03 restarts from 0, not 0.03.
        if (splashTimer >= splashTime) {
            splashTimer = 0.0f;
            // Must come before the index moves on, because FadeOutSplash picks its splash by
            // splashIndex.
            FadeOutSplash();
            ++splashIndex;
        }
    } else if (windows_) {
        windows_->Update();
    }
}

// Fades the vertex colours of the current splash to transparent white over fadeTime. The index
// stays put, so callers advance it themselves. The new object goes to the list, which deletes it
// in DeleteAll at the latest.
bool gcLoaderScreen::FadeOutSplash() {
    if (!SplashesLeft()) return false;
    ZAR::ZS_QUAD& splash = *splashes[static_cast<size_t>(splashIndex)];
    fades.Add(new ZAR::ZC_BOT_COLOR(
        fadeTime, ZAR::ColorSpan::Of(splash.vertices, splash.vertexCount, &ZAR::ZS_VERTEX::color),
        kFadedOut, 0.0f));
    return true;
}

void gcLoaderScreen::SkipSplash() {
    splashTimer = 0.0f;
    FadeOutSplash();
    // The index grows even when no splash is left, which SplashesLeft still reads as none left.
    // The limit keeps repeated presses from overflowing it.
    if (splashIndex < INT32_MAX) ++splashIndex;
}

void gcLoaderScreen::Draw() {
    background.Draw();
    logo.Draw();
    animation.Draw();
    DrawSplashes();
    // The windows last, so that the fade covers the screen it hands over from.
    if (!SplashesLeft() && windows_) windows_->Render();
}

void gcLoaderScreen::DrawSplashes() {
    const bool panel = backPanel.HasVertices() && backPanel.HasRealTexture();
    // Draws from last to first, so with three splashes the order is 2, 1, 0. The current one lies
    // over its successors and uncovers the next as it fades.
    for (size_t i = splashes.size(); i-- > 0;) {
        const ZAR::ZS_QUAD& splash = *splashes[i];
        if (panel) {
            // One panel serves all splashes, so it takes on the alpha of each in turn and keeps
            // its own colour bits. With a splash at 0x80FFFFFF, a panel vertex of 0xFFFFFFFF
            // becomes 0x80FFFFFF.
            const uint32_t alpha = splash.vertices[0].color & 0xFF000000u;
            for (int32_t v = 0; v < backPanel.vertexCount; ++v)
                backPanel.vertices[v].color = (backPanel.vertices[v].color & 0x00FFFFFFu) | alpha;
            ZAR::SetWorldTransform(nullptr);
            backPanel.Draw();
        }
        splash.DrawMesh();
    }
}

// Not a plain query: once loading is complete and the splashes are through, each call asks for the
// fade window and sets its callback until done is true. A splash counts as gone when its fade
// starts, not when it ends.
bool gcLoaderScreen::IsFinished() {
    if (Progress() >= kLoaded && !SplashesLeft() && !done) {
        ZAR::ZCWindow* fade = windows_ ? windows_->Show(kFadeWindow, false) : nullptr;
        if (!fade) return true;
        fade->observers.showEnd = ZAR::MakeClosure<&gcLoaderScreen::OnFadeShown>(this);
    }
    return done;
}

void gcLoaderScreen::OnFadeShown() {
    // Set before the window lookup, so the screen finishes even if the fade is no longer active.
    done = true;
    ZAR::ZCWindow* fade = windows_ ? windows_->FindActiveWindow(kFadeWindow) : nullptr;
    if (!fade) return;
    fade->Hide(false);
    // The fade window is used elsewhere too, and its later shows must not call back into this
    // screen.
    fade->observers.showEnd.Clear();
}
