#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/core/ZCPropertyMap.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZIPagesDelegate.h"

namespace ZAR {
class ZCPages;
}

// The level screen ("Levels"): the levels of the current pack in that pack's own level grid,
// which the screen borrows and runs from the start of its show to the end of its hide. A cell
// shows whether its level is open, its number and stars, and the marker on the level to play
// next. A click on an open level fades the screen out, closes the menu screens and starts it.
class gcWindow_Level : public ZAR::ZCWindow, public ZAR::ZIPagesDelegate {
public:
    static constexpr const char* kType = "GG_WINDOW_LEVEL";
    static constexpr const char* kNoLives = "confirm_health_is_empty";

    ~gcWindow_Level() override;

    // The key/value children; "gui_pagination" names the page indicator of the GUI.
    void OnLoadSettings(const pugi::xml_node& settings) override;
    // Borrows the current pack's grid: delegate, placement, drag sliding for the platform, the
    // page indicator, its items' resources, the current page only, the cells, then the grid
    // runs as an input bot.
    void OnShowBegin() override;
    void OnShowEnd() override;
    void OnHideBegin() override;
    // Gives the grid back to its pack; nothing when it has none (the window was hidden
    // already).
    void OnHideEnd() override;
    void Refresh() override;
    void OnButton(int32_t widgetId) override { (void)widgetId; }

    // The cells are the pack's levels: the grid makes none.
    ZAR::ZCPagesItem* CreateItem(const pugi::xml_node& node, int32_t index) override;
    // In editions with lives, a current player without a life outside the tutorial packs is
    // offered the shop; otherwise an open level starts behind the fade.
    void OnItemClicked(ZAR::ZCPagesItem* cell) override;

    // Each level's cell: open or closed, the marker of the level to play next, its number,
    // and its stars (the right half of a star's picture earned, the left half not).
    void RefreshItems();

    ZAR::ZCPages* Grid() const { return grid_; }
    const std::string& LevelName() const { return levelName_; }
    const ZAR::ZCPropertyMap& Settings() const { return settings_; }

private:
    void ReleaseGrid();
    void OnNoLivesAnswer(int32_t result);
    void OnFadeShown();
    void OnLevelScreensClosed();

    ZAR::ZCPropertyMap settings_;
    std::string levelName_;
    ZAR::ZCPages* grid_ = nullptr;
};
