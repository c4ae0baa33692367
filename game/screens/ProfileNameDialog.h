#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Closure.h"

namespace ZAR {
class ZCWindowManager;
class ZCWindow_Editbox;
}  // namespace ZAR
class gcGame;
class gcRuntime;
class ZCPlayerManager;

// The profile-name dialog that the title screen, the title bar and the profiles window share.
namespace profile_dialog {

inline constexpr const char* kWindowName = "Players_EditBox";
inline constexpr const char* kDefaultNameKey = "title_txt_hello_default_name";
inline constexpr uint32_t kMaxNameLength = 20;

using Result = ZAR::Closure<void(int32_t result, const std::wstring& name)>;

// Whether no profile has the name.
bool IsNameFree(const ZCPlayerManager& players, const std::wstring& name);

// Shows "Players_EditBox" with the localised default name, at most 20 characters, names that
// a profile has refused; `result` hears 1 and the name for OK, 0 for cancel. A default name
// that is free can be confirmed at once, and cancel waits for the first key or click; a taken
// one shows the error. None, and nothing shown, when the window is missing or no edit box.
ZAR::ZCWindow_Editbox* Show(ZAR::ZCWindowManager& windows, gcRuntime& runtime, Result result);

// The title screens' answer to OK: a profile of that name made, made current and saved; true.
// False, nothing done, for an empty name or one a profile already has.
bool CreateCurrentProfile(gcGame& game, const std::wstring& name);

}  // namespace profile_dialog
