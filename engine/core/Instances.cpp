/*
 * Defines the engine-wide pointers, null until something assigns them, and a message string built
 * during static initialisation, which other static initialisers can't rely on.
 */
#include "engine/core/Instances.h"

namespace ZAR {

ZS_ENGINE_SETTINGS* g_Settings = nullptr;
ZS_INPUT_STATE* g_Input = nullptr;
ZC_WINDOW* g_Window = nullptr;
ZC_RENDER_DEVICE* g_RenderDevice = nullptr;
ZS_FRAME_CLOCK* g_FrameClock = nullptr;
ZC_SOUND_SYSTEM* g_SoundSystem = nullptr;
ZC_RESOURCE_REPOSITORY* g_Repository = nullptr;
ZCPropertyMap* g_CommandLine = nullptr;
ZS_VECTOR2i* g_PointerPosition = nullptr;
std::string g_EngineMessage = "Created with Korvane2";

}  // namespace ZAR
