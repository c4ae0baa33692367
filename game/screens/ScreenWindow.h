#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/ZCWindow.h"

namespace ZAR {
class ZC_GUI_BUTTON5;
class ZC_GUI_IMAGE;
class ZC_GUI_OBJECT;
class ZC_GUI_WLABEL;
}  // namespace ZAR
class gcGame;
class gcPlayer;
class gcRuntime;
class ZCPack;

// The base of the game's own windows: how a screen reaches the game (through
// ScreenApplication) and finds its widgets by id. Every lookup answers none when what it looks
// for is not there, so a screen over a partial description or without a game does nothing.
class ScreenWindow : public ZAR::ZCWindow {
protected:
    static gcGame* Game();
    static gcRuntime* Runtime();
    static gcPlayer* CurrentPlayer();
    static ZCPack* CurrentPack();
    // Whether the current pack is a tutorial pack.
    static bool InTutorialPack();
    // A command string through the game's router.
    static void Command(const std::string& command);
    // The string table's text of a key; the key itself when the table lacks it.
    static std::wstring Localized(const std::string& key);
    // Sets a label's text; nothing for none.
    static void SetText(ZAR::ZC_GUI_WLABEL* label, const std::wstring& text);

    // The widget of that id in the window's tree when it is of that kind, else none.
    ZAR::ZC_GUI_OBJECT* FindWidget(int32_t id) const;
    ZAR::ZC_GUI_WLABEL* FindLabel(int32_t id) const;
    ZAR::ZC_GUI_IMAGE* FindImage(int32_t id) const;
    ZAR::ZC_GUI_BUTTON5* FindButton(int32_t id) const;
    // Shows a window of the manager (not at once); none without it.
    ZAR::ZCWindow* ShowWindow(const std::string& name) const;
};
