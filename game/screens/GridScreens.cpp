/*
 * Connects a paged grid to the window that shows it, using the window's "pages" element. Loading
 * and attaching the page indicator are separate steps because the second needs the window's widget
 * tree. Cell marking reaches each widget through an id stored in the cell's properties.
 */
#include "game/screens/GridScreens.h"

#include <string>

#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "game/shell/gcApplication.h"

namespace {

void ShowCellWidget(ZAR::ZCPagesItem& cell, const char* key, bool visible) {
    if (cell.properties.Has(key)) cell.SetChildVisible(cell.properties.GetInt(key), visible);
}

}  // namespace

void SetGridDragForPlatform(ZAR::ZCPages& grid) {
    // The present flag is one of the operands, so a call can turn dragging off but not on again.
    grid.SetDragEnabled(gcApplication::Instance().IsMobilePlatform() && grid.IsDragEnabled());
}

bool LoadGridOfWindow(ZAR::ZCPages& grid, const pugi::xml_node& window,
                      ZAR::ZS_TRANSFORM3& placement) {
    const pugi::xml_node pages = window.child("pages");
    if (!pages) return false;
    grid.LoadFromResource(pages.attribute("file").as_string());
    // The grid keeps this address, so the placement must outlive it or the parent must be
    // replaced.
    grid.transform.parent = &placement;
    SetGridDragForPlatform(grid);
    return true;
}

void AttachGridPageNumber(ZAR::ZCPages& grid, const pugi::xml_node& window,
                          const ZAR::ZC_GUI_OBJECT* root) {
    const int id = window.child("pages").attribute("gui").as_int(0);
    ZAR::ZC_GUI_OBJECT* widget = root ? root->FindById(id) : nullptr;
    grid.AttachPageNumber(dynamic_cast<ZAR::ZCGUI_PageNumber*>(widget));
}

void ShowOpenStates(const std::deque<ZAR::ZCPagesItem*>& cells) {
    bool markerFree = true;
    ZAR::ZCPagesItem* previous = nullptr;
    for (ZAR::ZCPagesItem* cell : cells) {
        const bool open = cell->properties.GetBool("is_open");
        // Open, open, closed puts the marker on the second cell. If the first cell is closed it
        // has no predecessor, so the marker stays free and a closed second cell puts it on the
        // first. The previous cell has already hidden its own marker, so showing it now lasts.
        if (!open && markerFree && previous) {
            // The closed cell names the marker's id (every cell has the same ids).
            if (cell->properties.Has("gui_active"))
                previous->SetChildVisible(cell->properties.GetInt("gui_active"), true);
            markerFree = false;
        }
        ShowCellWidget(*cell, "gui_open", open);
        ShowCellWidget(*cell, "gui_close", !open);
        ShowCellWidget(*cell, "gui_active", false);
        previous = cell;
    }
}
