#include "engine/loop/Engine.h"

#include <cstdlib>
#include <memory>

#include "engine/core/MainThread.h"
#include "engine/core/ZCPropertyMap.h"
#include "engine/core/ZS_THREAD.h"
#include "engine/platform/PlatformGlBackend.h"
#include "engine/platform/PlatformMessageBox.h"
#include "engine/render/MessagePump.h"
#include "engine/render/RenderDeviceTextureFactory.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/render/ZC_WINDOW.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/sound/SoundStreamThread.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"

namespace ZAR {

namespace {

// What the repository makes its textures with; lives as long as the render device.
std::unique_ptr<RenderDeviceTextureFactory> g_DeviceTextures;

// The device's side of a frame; 1 when a frame can begin.
int BeginDeviceFrame() {
    return g_RenderDevice ? g_RenderDevice->BeginFrame() : 1;
}
void EndDeviceFrame() {
    if (g_RenderDevice) g_RenderDevice->EndFrame();
}
// Key counters, then the window's events (which raise slots 12 to 16). Requests that other
// threads made of the window run first.
void AdvanceInputAndPump() {
    if (g_Input) g_Input->Advance();
    RunMainThreadRequests();
    PumpMessages();
}

// Start-up cannot go on: one line on stderr (and a box where one can be shown).
intptr_t StartFailed(const std::string& reason) {
    PlatformMessageBox("Cannot start", reason);
    return kResultFailed;
}

void DeleteSlot(int slot) {
    delete g_EngineCallbacks.slots[slot];
    g_EngineCallbacks.slots[slot] = nullptr;
}

}  // namespace

ZS_ENGINE_SETTINGS* EngineGlobalsInit() {
    static ZS_ENGINE_SETTINGS settings;
    settings.pacingClock.Reset();
    settings.renderAccumulator = settings.updateAccumulator = 0.0f;
    settings.renderCount = settings.updateCount = 0;
    settings.soundThread = nullptr;
    settings.updatedThisPass = false;
    g_Settings = &settings;
    g_Input = nullptr;
    g_Window = nullptr;
    g_RenderDevice = nullptr;
    g_FrameClock = nullptr;
    g_SoundSystem = nullptr;
    g_Repository = nullptr;
    return &settings;
}

intptr_t EngineInit(const std::string& title) {
    if (!g_Settings) EngineGlobalsInit();
    // 1. The title.
    g_Settings->windowTitle = title;
    // 2. Input state.
    g_Input = new ZS_INPUT_STATE;
    g_PointerPosition = &g_Input->pointer;
    // 3. Main window and desktop size.
    g_Window = new ZC_WINDOW(g_Settings->gameWidth, g_Settings->gameHeight);
    g_Settings->desktopWidth = g_Window->desktopWidth;
    g_Settings->desktopHeight = g_Window->desktopHeight;
    if (!g_Window->Create(title)) return StartFailed(g_Window->LastError());
    // 4. Render device and display mode.
    g_RenderDevice =
        new ZC_RENDER_DEVICE(std::make_unique<PlatformGlBackend>(g_Window->Platform()));
    if (g_RenderDevice->Init(0.1f, 0.0f, g_Window) != kResultOk)
        return StartFailed(g_RenderDevice->LastError());
    g_RenderDevice->SetDisplayMode(g_Settings->gameWidth, g_Settings->gameHeight,
                                   g_Settings->fullScreen, g_Settings->keepAspect);
    // 5. The main frame clock writes slot 0.
    g_FrameClock = new ZS_FRAME_CLOCK(&g_EngineCallbacks.frameDelta);
    // 6. Sound system; without a device it shows the warning and the game goes on silent.
    g_SoundSystem = CreateSoundSystem().release();
    // 7. Resource repository, making its textures on the render device and its sounds on
    // the sound system.
    g_Repository = new ZC_RESOURCE_REPOSITORY;
    g_DeviceTextures = std::make_unique<RenderDeviceTextureFactory>(*g_RenderDevice);
    g_Repository->SetTextureFactory(g_DeviceTextures.get());
    g_Repository->SetSoundFactory(g_SoundSystem->GetSoundFactory());
    // 8. Engine slots.
    g_EngineCallbacks.slots[kSlotReleaseResource] = CreateCallback(ReleaseResourceByName);
    g_EngineCallbacks.slots[kSlotStepOnce] = CreateCallback(EngineStepOnce);
    // 9. The application's init.
    if (!g_EngineCallbacks.slots[kSlotInit]) return kResultMissing;
    return RaiseSlot(kSlotInit);
}

void EngineRun() {
    if (!g_Input || !g_RenderDevice) return;
    if (!g_Settings->soundThread) g_Settings->soundThread = StartSoundStreamThread(g_SoundSystem);
    g_Settings->running = true;
    RaiseSlot(kSlotLoopStart);
    while (g_Settings->running) {
        EngineUpdateStep();
        if (g_Settings->running) EngineRenderStep();
    }
    RaiseSlot(kSlotLoopEnd);
}

int32_t EngineUpdateStep() {
    g_Settings->updatedThisPass = g_Settings->PaceUpdate();
    if (!g_Settings->updatedThisPass) return 0;
    if (g_FrameClock) g_FrameClock->Tick();
    RaiseSlot(kSlotUpdate);
    AdvanceInputAndPump();
    return 0;
}

void EngineRenderStep() {
    ZS_ENGINE_SETTINGS& s = *g_Settings;
    if (!s.updatedThisPass) return;
    s.renderAccumulator += g_EngineCallbacks.frameDelta;
    if (s.renderRate > 0 &&
        static_cast<float>(s.renderCount + 1) / static_cast<float>(s.renderRate) >
            s.renderAccumulator)
        return;
    if (BeginDeviceFrame() != 1) return;
    ++s.renderCount;
    if (s.renderAccumulator >= 1.0f) {
        s.measuredRenderRate = s.renderCount;
        s.renderAccumulator = 0.0f;
        s.renderCount = 0;
    }
    RaiseSlot(kSlotRender);
    EndDeviceFrame();
}

intptr_t EngineStepOnce(intptr_t) {
    if (!g_Settings || !g_Settings->running) return kResultNotRunning;
    EngineUpdateStep();
    if (!g_Settings->running) return kResultNotRunning;
    EngineRenderStep();
    return kResultOk;
}

intptr_t ReleaseResourceByName(intptr_t) {
    return 0;
}

void EngineSetDisplayMode(bool fullScreen) {
    if (!IsMainThread()) return RunOnMainThread([fullScreen] { EngineSetDisplayMode(fullScreen); });
    ZS_ENGINE_SETTINGS& s = *g_Settings;
    if (s.gameWidth == 1024 && s.gameHeight == 768 && s.fullScreen == fullScreen && s.keepAspect)
        return;
    s.gameWidth = 1024;
    s.gameHeight = 768;
    s.fullScreen = fullScreen;
    s.keepAspect = true;
    // The window's mode, then the render device's.
    if (g_Window) g_Window->SetMode(1024, 768, fullScreen, true);
    if (g_RenderDevice) g_RenderDevice->SetDisplayMode(1024, 768, s.fullScreen, s.keepAspect);
}

int32_t EngineShutdown() {
    // 1. The sound thread ends on its flag and is joined before the sound system closes.
    if (g_Settings) {
        StopSoundStreamThread(g_Settings->soundThread);
        g_Settings->soundThread = nullptr;
    }
    // 2. Input state.
    delete g_Input;
    g_Input = nullptr;
    g_PointerPosition = nullptr;
    // 3. Render device; the repository makes no more textures with it.
    if (g_Repository) g_Repository->SetTextureFactory(nullptr);
    g_DeviceTextures.reset();
    if (g_RenderDevice) g_RenderDevice->Destroy();
    delete g_RenderDevice;
    g_RenderDevice = nullptr;
    // 4. Main window.
    delete g_Window;
    g_Window = nullptr;
    // 5. Main frame clock.
    delete g_FrameClock;
    g_FrameClock = nullptr;
    // 6. Sound system: stops and deletes the sounds left, then the context and the device.
    // The repository stops making sounds with it first.
    if (g_Repository) g_Repository->SetSoundFactory(nullptr);
    if (g_SoundSystem) g_SoundSystem->Close();
    delete g_SoundSystem;
    g_SoundSystem = nullptr;
    // 7. Resource repository. The render device and the sound system are gone and freed
    // their own textures and sounds, so the repository must not call them any more.
    if (g_Repository) {
        g_Repository->SetTextureFactory(nullptr);
        g_Repository->SetSoundFactory(nullptr);
    }
    delete g_Repository;
    g_Repository = nullptr;
    // 8. Command-line map.
    delete g_CommandLine;
    g_CommandLine = nullptr;
    // 9. Engine slots.
    DeleteSlot(kSlotReleaseResource);
    DeleteSlot(kSlotStepOnce);
    return kResultOk;
}

void SetGlobalPropertyString(const std::string& key, const std::string& text) {
    if (!g_CommandLine) g_CommandLine = new ZCPropertyMap;
    g_CommandLine->SetString(key, text);
}

void ParseCommandLine(int argc, const char* const* argv, ZCPropertyMap& map) {
    bool pending = false;
    std::string key;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        if (!argument.empty() && argument[0] == '-') {
            if (pending) map.SetBool(key, true);
            key = argument.substr(1);
            pending = true;
        } else if (pending) {
            map.SetString(key, argument);
            pending = false;
        }
    }
}

bool RegisterApplicationMain(CallbackFunction applicationMain) {
    g_EngineCallbacks.slots[kSlotMain] = CreateCallback(applicationMain);
    g_EngineCallbacks.slots[kSlotClose] = CreateCallback(DefaultCloseHandler);
    return true;
}

intptr_t DefaultCloseHandler(intptr_t) {
    std::_Exit(-100500);
}

int EngineMain(int argc, const char* const* argv) {
    if (!g_CommandLine) g_CommandLine = new ZCPropertyMap;
    ParseCommandLine(argc, argv, *g_CommandLine);
    if (!g_EngineCallbacks.slots[kSlotMain]) return kResultMissing;
    return static_cast<int>(RaiseSlot(kSlotMain));
}

}  // namespace ZAR
