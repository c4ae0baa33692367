#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZIPagesDelegate.h"

class ZCPack;

// What the pack screen and the tutorial pack screen share: a grid of their own, built empty
// with the window and run by it as a borrowed input bot, whose items are the packs of one
// group (the pack manager's, never the grid's: they leave the grid before it goes); its page
// indicator; the screen's title window, shown with the screen; and all pages in the scene only
// while the screen is at rest.
class PackGridScreen : public ZAR::ZCWindow, public ZAR::ZIPagesDelegate {
public:
    PackGridScreen(int32_t group, const char* titleWindow);
    ~PackGridScreen() override;

    // With a "pages" child, the grid's own description; then, in every case, the packs of the
    // group in order become its items.
    void OnLoadAttributes(const pugi::xml_node& element) override;
    // The page indicator the "pages" child names.
    void OnLoadGui(const pugi::xml_node& gui) override;
    // Shows the title window.
    void OnShowBegin() override;
    void OnShowEnd() override;
    // The current page only, and the title window hidden when it is shown.
    void OnHideBegin() override;
    void OnButton(int32_t widgetId) override { (void)widgetId; }

    // The cells are the packs: the grid makes none.
    ZAR::ZCPagesItem* CreateItem(const pugi::xml_node& node, int32_t index) override;

    ZAR::ZCPages& Grid() { return grid_; }

protected:
    // The pack of that name: a regular one, else a tutorial one; none for neither.
    static ZCPack* FindPack(const std::string& name);
    // The pack becomes the pack manager's current pack and its levels are shown.
    static void EnterPack(ZCPack& pack);

private:
    ZAR::ZCPages grid_;
    int32_t group_;
    std::string titleWindow_;
};
