#pragma once

#include <string>

namespace ZAR {

struct ZS_ENGINE_SETTINGS;
struct ZS_INPUT_STATE;
struct ZS_FRAME_CLOCK;
struct ZS_VECTOR2i;
class ZC_WINDOW;
class ZC_RENDER_DEVICE;
class ZC_SOUND_SYSTEM;
class ZC_RESOURCE_REPOSITORY;
class ZCPropertyMap;

// The engine's single instances; empty before EngineInit and after EngineShutdown. Only the
// loop makes and wires them; anything may read them.
extern ZS_ENGINE_SETTINGS* g_Settings;
extern ZS_INPUT_STATE* g_Input;
extern ZC_WINDOW* g_Window;
extern ZC_RENDER_DEVICE* g_RenderDevice;
extern ZS_FRAME_CLOCK* g_FrameClock;
extern ZC_SOUND_SYSTEM* g_SoundSystem;
extern ZC_RESOURCE_REPOSITORY* g_Repository;
extern ZCPropertyMap* g_CommandLine;
// The pointer that widgets read (the input state's pointer, once made).
extern ZS_VECTOR2i* g_PointerPosition;
extern std::string g_EngineMessage;

}  // namespace ZAR
