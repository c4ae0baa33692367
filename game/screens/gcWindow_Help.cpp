/*
 * Implements the two help windows on a shared base that owns a page grid, lends it to the window's
 * input list and fills it from the window description. Loading goes in two steps, the pages
 * resource from the attributes and then the page indicator from the widgets. The plain window only
 * closes, while the extended one looks up the clicked id in its settings to choose the next
 * window, and its solving variant passes through a fade into the tutorial.
 */
#include "game/screens/gcWindow_Help.h"

#include <string>

#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "game/screens/ScreenWidgets.h"
#include "game/shell/WindowNames.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

namespace names = window_names;

const WindowTypeRegistrar kHelpType{gcWindow_Help::kType, &MakeWindow<gcWindow_Help>};
// Register returns nothing, so the comma expression supplies the value, and the type is registered
// during static initialization.
[[maybe_unused]] const bool kHelpExRegistered = (gcWindow_HelpEx::Register(), true);

// The settings' buttons of the extended help and the windows they lead to, in the order they
// are tested.
struct HelpButton {
    const char* key;
    const char* window;
};
constexpr HelpButton kHelpButtons[] = {
    {"gui_solving", gcWindow_HelpEx::kSolving}, {"gui_gameplay", gcWindow_HelpEx::kGameplay},
    {"gui_tips", gcWindow_HelpEx::kTips},       {"gui_close", names::kOptions},
    {"gui_back", gcWindow_HelpEx::kHelp},
};

}  // namespace

// ---- the pages ----

HelpPagesWindow::HelpPagesWindow() {
    pages_.SetDelegate(this);
    pages_.transform.parent = &placement;
    // The grid is a member lent by pointer, so the destructor must take it out of the list before
    // members are destroyed; the base class would otherwise still hold it.
    AddBorrowedInputBot(&pages_);
}

HelpPagesWindow::~HelpPagesWindow() {
    RemoveInputBot(&pages_);
}

void HelpPagesWindow::OnLoadAttributes(const pugi::xml_node& element) {
    const pugi::xml_node pages = element.child("pages");
    if (!pages) return;
    pages_.LoadFromResource(pages.attribute("file").value());
    // On the desktop the pages turn only through the page indicator.
    pages_.SetDragEnabled(gcApplication::Instance().IsMobilePlatform());
}

void HelpPagesWindow::OnLoadGui(const pugi::xml_node& gui) {
    // The "pages" element is a sibling of the GUI element, hence the step up to the parent.
    const pugi::xml_node pages = gui.parent().child("pages");
    if (!pages || !pages.attribute("gui")) return;
    pages_.AttachPageNumber(FindWidget<ZAR::ZCGUI_PageNumber>(
        *this, pages.attribute("gui").as_int(), "a page indicator"));
}

ZAR::ZCPagesItem* HelpPagesWindow::CreateItem(const pugi::xml_node& node, int32_t index) {
    const gcRuntime* runtime = gcApplication::Instance().Runtime();
    return new ZAR::ZCPagesItem(node, index, runtime ? &runtime->stringTable : nullptr);
}

// ---- the plain help ----

void gcWindow_Help::OnButton(int32_t widgetId) {
    if (widgetId == kCloseId) HideThroughManager();
}

// ---- the extended help ----

void gcWindow_HelpEx::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_HelpEx::Create() {
    return std::make_unique<gcWindow_HelpEx>();
}

void gcWindow_HelpEx::OnLoadSettings(const pugi::xml_node& settings) {
    settings_.LoadFromXml(settings);
}

void gcWindow_HelpEx::OnButton(int32_t widgetId) {
    for (const HelpButton& button : kHelpButtons) {
        // A key absent from the settings matches no button. If "gui_close" is 4, a click on 4
        // passes over the first three entries, hides this window and shows the options. The first
        // match wins when two keys share an id.
        if (!settings_.Has(button.key) || settings_.GetInt(button.key) != widgetId) continue;
        HideThroughManager();
        ShowWindow(manager, button.window);
        return;
    }
}

void gcWindow_HelpEx::OnItemClicked(ZAR::ZCPagesItem*) {
    if (name != kSolving) return;
    // The callback captures this window, so it has to stay alive until the fade has covered the
    // screen.
    if (gcGame* game = gcApplication::Instance().Game())
        game->ShowThroughFade([this] { OnFadeShown(); });
}

void gcWindow_HelpEx::OnFadeShown() {
    HideShownWindow(manager, names::kPauseMenu, true);
    HideShownWindow(manager, names::kTitle, true);
    HideThroughManager();
    if (gcGame* game = gcApplication::Instance().Game()) game->ShowTutorial();
}
