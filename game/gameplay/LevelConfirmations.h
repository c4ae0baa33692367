#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/gameplay/LevelServices.h"

namespace ZAR {
class ZCWindowManager;
class ZCWindow_Confirm;
}  // namespace ZAR

// The confirmations a level asks after a loss, over the game's window manager: the window of
// that name must be a confirmation. It shows after the delay; `onShown` runs once it has
// appeared; `onAnswer` hears 1 (yes), -1 (no) or 0 (cancel), and 0 as well when the window is
// closed without an answer, so a level never waits under a window that is gone. The object
// must outlive the windows' use of it (the game object keeps it for the whole run).
class LevelConfirmations {
public:
    explicit LevelConfirmations(ZAR::ZCWindowManager* windows) : windows_(windows) {}
    LevelConfirmations(const LevelConfirmations&) = delete;
    LevelConfirmations& operator=(const LevelConfirmations&) = delete;

    // False, showing nothing, when there is no such window or it is not a confirmation.
    bool Ask(const std::string& window, float showDelay, std::function<void()> onShown,
             LevelServices::Answer onAnswer);

    // Whether the window's question is still open.
    bool IsPending(const std::string& window) const;

private:
    struct Request {
        LevelConfirmations* owner = nullptr;
        ZAR::ZCWindow_Confirm* window = nullptr;
        std::function<void()> onShown;
        LevelServices::Answer onAnswer;
        bool answered = false;
    };

    static void OnShown(void* request);
    static void OnResult(void* request, int32_t result);
    static void OnHidden(void* request);

    ZAR::ZCWindowManager* windows_;
    std::map<std::string, std::unique_ptr<Request>> requests_;
};
