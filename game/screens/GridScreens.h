#pragma once

#include <deque>
#include <pugixml.hpp>

namespace ZAR {
class ZCPages;
class ZCPagesItem;
class ZC_GUI_OBJECT;
struct ZS_TRANSFORM3;
}  // namespace ZAR

// What the screens with a paged grid share: the "pages" child of their window description
// ("file", the grid's description resource, and "gui", the id of its page indicator), the
// grid's drag sliding, and the open, closed and next-to-play widgets of pack and level cells.

// The pointer drags the pages only on a mobile platform, and there only when the grid itself
// allows it; on the desktop the pages turn through the page indicator alone.
void SetGridDragForPlatform(ZAR::ZCPages& grid);

// The grid read from the resource that the window element's "pages" child names (a missing
// resource is a fatal load error), placed relative to the window's placement, its drag sliding
// set for the platform. False, nothing read, without a "pages" child.
bool LoadGridOfWindow(ZAR::ZCPages& grid, const pugi::xml_node& window,
                      ZAR::ZS_TRANSFORM3& placement);

// The widget of the window's GUI whose id the "pages" child's "gui" names (0 when missing)
// becomes the grid's page indicator when it is one; otherwise the grid has none.
void AttachGridPageNumber(ZAR::ZCPages& grid, const pugi::xml_node& window,
                          const ZAR::ZC_GUI_OBJECT* root);

// Each cell, in order, shows its "gui_open" widget when its "is_open" is set and its
// "gui_close" widget when not, and hides its own "gui_active" marker; the marker of the next
// one to play goes on the cell before the first closed cell that has a cell before it (none
// when every cell after the first is open). A widget key the cell lacks changes nothing.
void ShowOpenStates(const std::deque<ZAR::ZCPagesItem*>& cells);
