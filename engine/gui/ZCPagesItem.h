#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/core/ZCPropertyMap.h"
#include "engine/math/Transform.h"
#include "engine/scene/ZC_BASE.h"

namespace ZAR {

class ZC_GUI_OBJECT;
class ZC_GUI_SCENE;
class ZC_STRING_TABLE;

// One item of a paged grid: a widget tree of its own, a size (its layout cell and hit
// rectangle) and a property map. Its index is the base's id (-1 for one made without a node).
// Cannot be copied: its widgets' transforms point into it.
class ZCPagesItem : public ZC_BASE {
public:
    ZCPagesItem();
    ZCPagesItem(const pugi::xml_node& node, int32_t index, const ZC_STRING_TABLE* strings);
    ~ZCPagesItem() override;
    ZCPagesItem(const ZCPagesItem&) = delete;
    ZCPagesItem& operator=(const ZCPagesItem&) = delete;

    // "size" (two integers), "GUI" (its labels localised with the table when one is given)
    // and "property".
    void Load(const pugi::xml_node& node, const ZC_STRING_TABLE* strings);

    // 1 update, 2 draw, 12 position, 23 width, 24 height, 32 parent transform (the data),
    // 47 press, 48 hit test, 49 move, 50 activate, 51 deactivate, 56 refresh.
    int32_t HandleMessage(int32_t message, float x, float y, float z, void* data) override;

    // Subclasses give back what they mounted (the pack manager calls it at shutdown).
    virtual void Unmount() {}
    virtual const ZCProperty* GetProperty(const std::string& name) const;
    virtual void Activate();
    virtual void Deactivate();
    virtual void Draw();
    virtual void Update() {}
    // -109 when the widgets report on release or the pointer lies in the item's rectangle
    // around its root's world position; 0 otherwise.
    virtual int32_t HitTest(int32_t button);
    virtual int32_t OnMouseDown(int32_t button);
    virtual int32_t OnMouseMove();
    // Subclasses rebuild what they show.
    virtual void Refresh() {}

    // The visible flag of that widget below the root and of its subtree.
    void SetChildVisible(int32_t widgetId, bool visible);
    ZC_GUI_OBJECT* Root() const;
    int32_t Index() const { return static_cast<int32_t>(id); }

    int32_t width = 0;
    int32_t height = 0;
    ZCPropertyMap properties;
    std::unique_ptr<ZC_GUI_SCENE> scene;
    ZS_TRANSFORM3 transform;  // its parent is the grid's transform
};

}  // namespace ZAR
