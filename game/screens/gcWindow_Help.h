#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>

#include "engine/core/ZCPropertyMap.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZIPagesDelegate.h"

// What both help windows are: a window with a paged grid of help items read from the pages
// resource that the description's "pages" child names ("file"), stepped by the page indicator
// that its "gui" attribute names. The grid lives in the window's input bots and moves with the
// window; on the desktop it is not dragged, only stepped.
class HelpPagesWindow : public ZAR::ZCWindow, public ZAR::ZIPagesDelegate {
public:
    HelpPagesWindow();
    ~HelpPagesWindow() override;

    // The pages resource; a missing one is a fatal load error naming it.
    void OnLoadAttributes(const pugi::xml_node& element) override;
    // The page indicator, when the "gui" id names one.
    void OnLoadGui(const pugi::xml_node& gui) override;
    // A plain item whose labels take the application's texts.
    ZAR::ZCPagesItem* CreateItem(const pugi::xml_node& node, int32_t index) override;

    ZAR::ZCPages& Pages() { return pages_; }
    const ZAR::ZCPages& Pages() const { return pages_; }

private:
    ZAR::ZCPages pages_;
};

// Help pages with a close button (2).
class gcWindow_Help : public HelpPagesWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_HELP";
    static constexpr int32_t kCloseId = 2;

    void OnButton(int32_t widgetId) override;
};

// Help pages with buttons that lead to the other help windows, back to "Help" or to
// "Options", their ids given by the settings ("gui_solving", "gui_gameplay", "gui_tips",
// "gui_close", "gui_back"). In "Help_Solving" a click on a page starts the tutorial behind the
// fade.
class gcWindow_HelpEx : public HelpPagesWindow {
public:
    static constexpr const char* kType = "TWindow_HelpEx";
    static constexpr const char* kSolving = "Help_Solving";
    static constexpr const char* kGameplay = "Help_Gameplay";
    static constexpr const char* kTips = "Help_TipsTricks";
    static constexpr const char* kHelp = "Help";

    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnButton(int32_t widgetId) override;
    void OnItemClicked(ZAR::ZCPagesItem* item) override;
    // Behind the fade: the in-level menu and the title go at once, this window hides and the
    // tutorial screen opens.
    void OnFadeShown();

    const ZAR::ZCPropertyMap& Settings() const { return settings_; }

private:
    ZAR::ZCPropertyMap settings_;
};
