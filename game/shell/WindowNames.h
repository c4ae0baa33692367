#pragma once

// The names ("_name") of the game's windows that the shell shows itself.
namespace window_names {

// The full-screen fade every screen change passes through.
inline constexpr const char* kFadeTransition = "Fade_Transition";

}  // namespace window_names
