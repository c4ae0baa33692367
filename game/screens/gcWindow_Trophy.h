#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZIPagesDelegate.h"

// The trophy screen ("Trophy"): every trophy as a cell of a paged grid that the screen owns
// with its cells (gcPagesItem_Trophy). Whether a trophy shows as earned follows the trophy
// list: at the cells' activation, at every Refresh and at every trophy event.
class gcWindow_Trophy : public ZAR::ZCWindow, public ZAR::ZIPagesDelegate {
public:
    static constexpr const char* kType = "GG_WINDOW_TROPHY";

    gcWindow_Trophy();
    // Takes the grid out of the input bots; the grid goes with its cells.
    ~gcWindow_Trophy() override;

    // With a "pages" child: the grid and its cells from their description, placed relative
    // to the window, then run as an input bot.
    void OnLoadAttributes(const pugi::xml_node& element) override;
    void OnLoadGui(const pugi::xml_node& gui) override;
    // Shows "Trophy_Title"; the current page only.
    void OnShowBegin() override;
    void OnShowEnd() override;
    // The current page only; the title stays until the next screen hides it.
    void OnHideBegin() override;
    void OnHideEnd() override;
    // Every cell asks the list again.
    void Refresh() override;
    void OnButton(int32_t widgetId) override { (void)widgetId; }

    ZAR::ZCPagesItem* CreateItem(const pugi::xml_node& node, int32_t index) override;

    ZAR::ZCPages& Grid() { return grid_; }

private:
    void ShowPages(bool currentOnly);

    ZAR::ZCPages grid_;
    bool gridRunning_ = false;
};
