/*
 * Holds one cell of a grid: a size, a transform, a scene of widgets and a set of properties, read
 * from one description element. The grid reaches it through HandleMessage, which answers size
 * questions, takes the position and parent, and passes loading, drawing and pointer messages to
 * the scene. The scene exists only when the element has a GUI child, so each use checks for it.
 * Its root hangs from the item's transform, and that from the parent the grid sends, so sliding
 * the grid moves the widgets too.
 */
#include "engine/gui/ZCPagesItem.h"

#include "engine/core/Instances.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/math/Vector.h"

namespace ZAR {

ZCPagesItem::ZCPagesItem() {
    // The largest unsigned value, as this item has no index from a description.
    id = static_cast<uint32_t>(-1);
}

ZCPagesItem::ZCPagesItem(const pugi::xml_node& node, int32_t index,
                         const ZC_STRING_TABLE* strings) {
    id = static_cast<uint32_t>(index);
    Load(node, strings);
}

ZCPagesItem::~ZCPagesItem() = default;

ZC_GUI_OBJECT* ZCPagesItem::Root() const {
    return scene ? scene->root.get() : nullptr;
}

void ZCPagesItem::Load(const pugi::xml_node& node, const ZC_STRING_TABLE* strings) {
    if (!node) return;
    if (pugi::xml_attribute size = node.attribute("size")) {
        ZS_VECTOR2i pair;
        pair.Parse(size.value());
        width = pair.x;
        height = pair.y;
    }
    if (pugi::xml_node gui = node.child("GUI")) {
        scene = std::make_unique<ZC_GUI_SCENE>();
        // The root keeps a pointer into this item, so the item must not change address while the
        // scene lives.
        scene->root->transform.parent = &transform;
        LoadGuiScene(*scene, gui);
        // Runs after the scene is loaded, since the labels must exist first. A grid loaded from a
        // resource passes no strings, and its labels stay as written.
        if (strings) LocalizeLabels(scene->root.get(), strings);
    }
    if (pugi::xml_node list = node.child("property")) properties.LoadFromXml(list);
}

int32_t ZCPagesItem::HandleMessage(int32_t message, float x, float y, float, void* data) {
    // Only press and release carry a button here; for the parent message data is a real pointer
    // and is cast separately.
    const auto button = static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
    switch (message) {
        case kMsgUpdate:
            Update();
            return 0;
        case kMsgDraw:
            Draw();
            return 0;
        case kMsgSetPosition:
            transform.posX = x;
            transform.posY = y;
            transform.posZ = 0.0f;
            return 1;
        case kMsgWidth:
            return width;
        case kMsgHeight:
            return height;
        case kMsgSetParentTransform:
            transform.parent = static_cast<ZS_TRANSFORM3*>(data);
            return 0;
        case kMsgPointerPressed:
            return OnMouseDown(button);
        case kMsgPointerReleased:
            return HitTest(button);
        case kMsgPointerMoved:
            return OnMouseMove();
        case kMsgLoadResources:
            Activate();
            return 1;
        case kMsgUnloadResources:
            Deactivate();
            return 1;
        case kMsgRefreshItem:
            Refresh();
            return 1;
        default:
            return 0;
    }
}

const ZCProperty* ZCPagesItem::GetProperty(const std::string& name) const {
    return properties.Find(name);
}

void ZCPagesItem::Activate() {
    if (scene) scene->LoadResources();
}

void ZCPagesItem::Deactivate() {
    if (scene) scene->UnloadResources();
}

void ZCPagesItem::Draw() {
    if (scene) scene->Draw();
}

int32_t ZCPagesItem::HitTest(int32_t) {
    if (!scene) return 0;
    // The widgets come first: an event from one of them counts as a hit even when the pointer is
    // outside the item's rectangle.
    if (scene->root->DispatchMouseUp()) return kBotStop;
    if (!g_PointerPosition) return 0;
    const ZS_TRANSFORM3 world = scene->root->transform.GetWorld();
    const auto px = static_cast<float>(g_PointerPosition->x);
    const auto py = static_cast<float>(g_PointerPosition->y);
    // The rectangle is centred on the root's world position, with integer halves: a width of 75 at
    // x 100 spans 63 to 138. Both edges count as inside, so items that touch share an edge, and
    // there the grid takes the earlier one.
    const float left = world.posX - static_cast<float>(width / 2);
    const float top = world.posY - static_cast<float>(height / 2);
    const bool hit = left <= px && px <= left + static_cast<float>(width) && top <= py &&
                     py <= top + static_cast<float>(height);
    return hit ? kBotStop : 0;
}

int32_t ZCPagesItem::OnMouseDown(int32_t) {
    if (scene) scene->root->DispatchMouseDown();
    // Whatever the widgets report, the press is not stopped here, so the grid goes on to the
    // page's other items.
    return 0;
}

int32_t ZCPagesItem::OnMouseMove() {
    if (scene) scene->root->DispatchMouseMove();
    return 0;
}

void ZCPagesItem::SetChildVisible(int32_t widgetId, bool visible) {
    if (!scene) return;
    // An id that is not found changes nothing.
    if (ZC_GUI_OBJECT* widget = scene->root->FindById(widgetId)) widget->SetVisible(visible);
}

}  // namespace ZAR
