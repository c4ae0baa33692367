#pragma once

#include <cstdint>
#include <pugixml.hpp>

namespace ZAR {

class ZCPagesItem;

// What a paged grid asks and tells the window that owns it.
class ZIPagesDelegate {
public:
    // A new item for the child element (owned by the grid from then on), or none to skip it.
    virtual ZCPagesItem* CreateItem(const pugi::xml_node& node, int32_t index) = 0;
    virtual void OnItemClicked(ZCPagesItem* item) { (void)item; }
    // The user started dragging the pages.
    virtual void OnSlideStarted() {}
    virtual void OnPageChanged(int32_t page) { (void)page; }

protected:
    ~ZIPagesDelegate() = default;
};

}  // namespace ZAR
