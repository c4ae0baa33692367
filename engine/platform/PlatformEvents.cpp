#include "engine/platform/PlatformEvents.h"

#include <SDL.h>

#include <set>
#include <string>

#include "engine/platform/PlatformKeys.h"
#include "engine/text/Utf8.h"

namespace ZAR {
namespace {

bool IsKeyboard(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
}

// The first character of the text event that follows raw[i] among the keyboard events.
char32_t PairedText(std::vector<SDL_Event>& raw, size_t i) {
    for (size_t j = i + 1; j < raw.size(); ++j) {
        if (!IsKeyboard(raw[j])) continue;
        if (raw[j].type != SDL_TEXTINPUT) return 0;
        raw[j].type = SDL_FIRSTEVENT;  // consumed
        const std::wstring text = Utf8ToWide(raw[j].text.text);
        return text.empty() ? 0 : char32_t(text[0]);
    }
    return 0;
}

// The window system's own keys: the left Alt, F10 and keys pressed while the left Alt is
// held (menus and shortcuts). AltGr (the right Alt, or the mode key of a third level) is not
// one: its characters type as usual.
bool IsSystemKey(const SDL_Keysym& key) {
    return key.sym == SDLK_LALT || key.sym == SDLK_F10 || (key.mod & KMOD_LALT) != 0;
}

// Keys whose press was a system key: their release is the system's too.
std::set<SDL_Keycode>& SystemKeysDown() {
    static std::set<SDL_Keycode> down;
    return down;
}

// A key event the game never sees, or the close shortcut (Alt+F4), which closes as the close
// button does. Releases of such keys are dropped as well.
bool TakeSystemKey(std::vector<SDL_Event>& raw, size_t i, PlatformEvent& event) {
    const SDL_KeyboardEvent& key = raw[i].key;
    if (key.type == SDL_KEYUP) return SystemKeysDown().erase(key.keysym.sym) > 0;
    if (!IsSystemKey(key.keysym)) {
        SystemKeysDown().erase(key.keysym.sym);  // its release is the game's again
        return false;
    }
    SystemKeysDown().insert(key.keysym.sym);
    PairedText(raw, i);  // consumed with its key
    if (key.keysym.sym == SDLK_F4 && key.repeat == 0) event.type = PlatformEvent::Type::kClose;
    return true;
}

void Translate(std::vector<SDL_Event>& raw, size_t i, std::vector<PlatformEvent>& out) {
    const SDL_Event& e = raw[i];
    PlatformEvent event;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.type = PlatformEvent::Type::kKeyDown;
            if (TakeSystemKey(raw, i, event)) {
                if (event.type == PlatformEvent::Type::kClose) out.push_back(event);
                return;
            }
            event.code = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
            if (event.code == 0) return;
            event.type =
                e.type == SDL_KEYDOWN ? PlatformEvent::Type::kKeyDown : PlatformEvent::Type::kKeyUp;
            if (e.type == SDL_KEYDOWN) {
                event.keyCharacter = KeyCharacterFromSdl(e.key.keysym.sym);
                event.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                event.capsLock = (e.key.keysym.mod & KMOD_CAPS) != 0;
                event.typed = PairedText(raw, i);
            }
            break;
        case SDL_MOUSEMOTION:
            event.type = PlatformEvent::Type::kPointerMove;
            event.x = e.motion.x;
            event.y = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.code = ButtonFromSdl(e.button.button);
            if (event.code == 0) return;
            event.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::kButtonDown
                                                       : PlatformEvent::Type::kButtonUp;
            event.x = e.button.x;
            event.y = e.button.y;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                event.type = PlatformEvent::Type::kFocusLost;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                event.type = PlatformEvent::Type::kFocusGained;
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                event.type = PlatformEvent::Type::kClose;
            else
                return;
            break;
        case SDL_QUIT:  // a signal; closing the window comes as SDL_WINDOWEVENT_CLOSE
            event.type = PlatformEvent::Type::kClose;
            break;
        default:
            return;
    }
    out.push_back(event);
}

}  // namespace

void PlatformPollEvents(std::vector<PlatformEvent>& events) {
    events.clear();
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    std::vector<SDL_Event> raw;
    SDL_Event e;
    while (SDL_PollEvent(&e)) raw.push_back(e);
    for (size_t i = 0; i < raw.size(); ++i) Translate(raw, i, events);
}

}  // namespace ZAR
