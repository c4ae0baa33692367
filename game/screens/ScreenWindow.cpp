/*
 * Gives derived windows guarded access to the game, its current player and pack, and their own
 * widgets. The game side is asked for afresh on each call, so a window may be built before the
 * runtime exists. Typed widget lookups share one helper, and a null result passes straight through
 * SetText.
 */
#include "game/screens/ScreenWindow.h"

#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/Utf8.h"
#include "game/screens/ScreenApplication.h"
#include "game/shell/ZCPack.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

template <class W>
W* WidgetOfKind(ZAR::ZC_GUI_OBJECT* widget, int32_t type) {
    // Both the type number and the C++ class must match: a subclass that reports another type
    // number is refused even though the cast would succeed. The null test comes first because
    // Type() is called through the pointer.
    return widget && widget->Type() == type ? dynamic_cast<W*>(widget) : nullptr;
}

}  // namespace

gcGame* ScreenWindow::Game() {
    return ScreenGame();
}

gcRuntime* ScreenWindow::Runtime() {
    return ScreenRuntime();
}

gcPlayer* ScreenWindow::CurrentPlayer() {
    gcGame* game = Game();
    return game ? game->CurrentPlayer() : nullptr;
}

ZCPack* ScreenWindow::CurrentPack() {
    gcRuntime* runtime = Runtime();
    return runtime ? runtime->packManager.GetCurrentPack() : nullptr;
}

bool ScreenWindow::InTutorialPack() {
    const ZCPack* pack = CurrentPack();
    // False also covers having no current pack, so it does not prove that a regular pack is
    // current.
    return pack && pack->Group() == ZCPack::kTutorialGroup;
}

void ScreenWindow::Command(const std::string& command) {
    if (gcGame* game = Game()) game->ExecuteCommand(command);
}

std::wstring ScreenWindow::Localized(const std::string& key) {
    const gcRuntime* runtime = Runtime();
    // Without a runtime the key itself is returned as wide text, so a label still shows something.
    return runtime ? runtime->stringTable.LookupWide(key) : ZAR::Utf8ToWide(key);
}

void ScreenWindow::SetText(ZAR::ZC_GUI_WLABEL* label, const std::wstring& text) {
    if (label) label->SetText(ZAR::WideToUtf8(text));
}

ZAR::ZC_GUI_OBJECT* ScreenWindow::FindWidget(int32_t id) const {
    ZAR::ZC_GUI_OBJECT* root = Root();
    // Accepts any widget class; the typed finders below narrow its result.
    return root ? root->FindById(id) : nullptr;
}

ZAR::ZC_GUI_WLABEL* ScreenWindow::FindLabel(int32_t id) const {
    return WidgetOfKind<ZAR::ZC_GUI_WLABEL>(FindWidget(id), ZAR::GUI_TYPE_WLABEL);
}

ZAR::ZC_GUI_IMAGE* ScreenWindow::FindImage(int32_t id) const {
    return WidgetOfKind<ZAR::ZC_GUI_IMAGE>(FindWidget(id), ZAR::GUI_TYPE_IMAGE);
}

ZAR::ZC_GUI_BUTTON5* ScreenWindow::FindButton(int32_t id) const {
    return WidgetOfKind<ZAR::ZC_GUI_BUTTON5>(FindWidget(id), ZAR::GUI_TYPE_BUTTON5);
}

ZAR::ZCWindow* ScreenWindow::ShowWindow(const std::string& name) const {
    // A null result can mean that there is no manager.
    return manager ? manager->Show(name, false) : nullptr;
}
