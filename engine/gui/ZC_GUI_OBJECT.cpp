/*
 * Forms the widget tree and the way input, updates, drawing, alpha and resources travel through
 * it. Each Dispatch call goes to the children first and ends at the first event reported; the
 * widget's own handler runs only if no child reported. Drawing and loading go the other way,
 * parent before children. Children attached with AttachChild are deleted with their parent, while
 * borrowed ones are only visited.
 */
#include "engine/gui/ZC_GUI_OBJECT.h"

#include <cmath>

#include "engine/core/Instances.h"
#include "engine/math/Vector.h"
#include "engine/render/ZS_INPUT_STATE.h"

namespace ZAR {

uint8_t AlphaByte(float alpha) {
    // NaN is caught before the cast, which would be undefined for it. Adding 0.5 rounds to
    // nearest: an alpha of 0.5 gives 128.
    if (std::isnan(alpha) || alpha <= 0.0f) return 0;
    if (alpha >= 1.0f) return 255;
    return static_cast<uint8_t>(alpha * 255.0f + 0.5f);
}

bool LeftButtonPressed() {
    // Key gives 1 for a press and -1 for a release; without an input state neither is reported.
    return g_Input && g_Input->Key(1) == 1;
}

bool LeftButtonReleased() {
    return g_Input && g_Input->Key(1) == -1;
}

bool PointerPosition(float& x, float& y) {
    x = y = 0.0f;
    if (!g_PointerPosition) return false;
    x = static_cast<float>(g_PointerPosition->x);
    y = static_cast<float>(g_PointerPosition->y);
    return true;
}

ZC_GUI_OBJECT::ZC_GUI_OBJECT(int32_t id) {
    event.id = id;
}

ZC_GUI_OBJECT::~ZC_GUI_OBJECT() {
    // Deletes the owned children, and through their destructors the whole owned subtree.
    ClearChildren();
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::Update() {
    return nullptr;
}

void ZC_GUI_OBJECT::Draw() {}

ZS_GUI_EVENT* ZC_GUI_OBJECT::OnMouseUp() {
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::OnMouseDown() {
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::OnMouseMove() {
    return nullptr;
}

float ZC_GUI_OBJECT::GetWidth() {
    return 0.0f;
}

float ZC_GUI_OBJECT::GetHeight() {
    return 0.0f;
}

ZS_TEXTURE* ZC_GUI_OBJECT::GetBatchTexture() {
    return nullptr;
}

void ZC_GUI_OBJECT::SetPosition(float x, float y, float z) {
    transform.posX = x;
    transform.posY = y;
    transform.posZ = z;
}

void ZC_GUI_OBJECT::SetSize(int32_t, int32_t) {}

void ZC_GUI_OBJECT::SetEnabled(bool flag) {
    enabled = flag;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SetEnabled(flag);
}

void ZC_GUI_OBJECT::LoadResources() {}

void ZC_GUI_OBJECT::UnloadResources() {}

void ZC_GUI_OBJECT::SetAlpha(float) {}

// Calls through the member pointers are virtual, so overrides are reached. A child's report ends
// the walk, and siblings after it get no call in that round.
ZS_GUI_EVENT* ZC_GUI_OBJECT::DispatchChildren(Dispatch childDispatch, Dispatch own,
                                              bool laterKeepFocus) {
    // Indexed, so that a handler that attaches widgets does not break the walk.
    for (size_t i = 0; i < children_.size(); ++i) {
        ZS_GUI_EVENT* reported = (children_[i]->*childDispatch)();
        if (!reported) continue;
        // In an update only the siblings before the reporter lose the focus. With four children
        // and child 1 reporting, child 0 loses it; for mouse events 0, 2 and 3 do.
        if (MovesFocus(reported->code)) TakeFocusFrom(i, laterKeepFocus ? i : children_.size());
        return reported;
    }
    return (this->*own)();
}

void ZC_GUI_OBJECT::TakeFocusFrom(size_t reporter, size_t end) {
    focus = true;
    for (size_t j = 0; j < end && j < children_.size(); ++j)
        if (j != reporter) children_[j]->SetFocus(false);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::DispatchMouseUp() {
    // A disabled widget also cuts off everything below it.
    if (!enabled) return nullptr;
    return DispatchChildren(&ZC_GUI_OBJECT::DispatchMouseUp, &ZC_GUI_OBJECT::OnMouseUp, false);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::DispatchMouseDown() {
    if (!enabled) return nullptr;
    return DispatchChildren(&ZC_GUI_OBJECT::DispatchMouseDown, &ZC_GUI_OBJECT::OnMouseDown, false);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::DispatchMouseMove() {
    if (!enabled) return nullptr;
    float x = 0.0f, y = 0.0f;
    // Without a pointer position the last known one stays, instead of jumping to 0, 0.
    if (PointerPosition(x, y)) {
        pointerX = x;
        pointerY = y;
    }
    return DispatchChildren(&ZC_GUI_OBJECT::DispatchMouseMove, &ZC_GUI_OBJECT::OnMouseMove, false);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::DispatchUpdate() {
    if (!enabled) return nullptr;
    return DispatchChildren(&ZC_GUI_OBJECT::DispatchUpdate, &ZC_GUI_OBJECT::Update, true);
}

void ZC_GUI_OBJECT::DrawRecursive() {
    if (!visible) return;
    // The parent is drawn first, so children appear over it and later children over earlier ones.
    Draw();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DrawRecursive();
}

void ZC_GUI_OBJECT::SetVisible(bool flag) {
    visible = flag;
    for (ZC_GUI_OBJECT* child : children_) child->SetVisible(flag);
}

void ZC_GUI_OBJECT::SetAlphaRecursive(float value) {
    // Stored as well as applied, because widgets read alpha again when their resources load.
    alpha = value;
    for (ZC_GUI_OBJECT* child : children_) child->SetAlphaRecursive(value);
    SetAlpha(value);
}

void ZC_GUI_OBJECT::SetFocus(bool flag) {
    focus = flag;
    for (ZC_GUI_OBJECT* child : children_) child->SetFocus(flag);
}

// Searches depth first and never returns the widget itself; with duplicate ids the first one met
// wins.
ZC_GUI_OBJECT* ZC_GUI_OBJECT::FindById(int32_t id) const {
    for (ZC_GUI_OBJECT* child : children_) {
        if (child->event.id == id) return child;
        if (ZC_GUI_OBJECT* found = child->FindById(id)) return found;
    }
    return nullptr;
}

void ZC_GUI_OBJECT::LoadResourcesRecursive() {
    LoadResources();
    for (ZC_GUI_OBJECT* child : children_) child->LoadResourcesRecursive();
}

void ZC_GUI_OBJECT::UnloadResourcesRecursive() {
    UnloadResources();
    for (ZC_GUI_OBJECT* child : children_) child->UnloadResourcesRecursive();
}

ZC_GUI_OBJECT* ZC_GUI_OBJECT::AttachChild(std::unique_ptr<ZC_GUI_OBJECT> child) {
    if (!child) return nullptr;
    // Ownership passes to this widget, so the returned pointer is valid only until the child is
    // deleted with it or by ClearChildren.
    ZC_GUI_OBJECT* attached = child.release();
    attached->parent_ = this;
    attached->ownedByParent_ = true;
    attached->transform.parent = &transform;
    attached->ownerWord = ownerWord;
    children_.push_back(attached);
    return attached;
}

void ZC_GUI_OBJECT::AttachBorrowedChild(ZC_GUI_OBJECT* child) {
    // Neither the parent link nor the transform is touched, and the child must outlive its place
    // in the list. Adding a widget to itself would make every recursive walk endless.
    if (child && child != this) children_.push_back(child);
}

void ZC_GUI_OBJECT::ClearChildren() {
    std::vector<ZC_GUI_OBJECT*> children;
    // The list is emptied before anything is deleted, so no destructor can reach a half-deleted
    // sibling through it.
    children.swap(children_);
    for (ZC_GUI_OBJECT* child : children)
        if (child->ownedByParent_ && child->parent_ == this) delete child;
}

void ZC_GUI_OBJECT::Notify(const std::unique_ptr<ZS_CALLBACK>& callback) {
    if (callback && callback->function)
        InvokeCallback(callback.get(), reinterpret_cast<intptr_t>(this));
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::Report(int32_t code) {
    if (code == GUI_EVENT_NONE) return nullptr;
    // Each widget has a single event object, so the next report overwrites this one, and the
    // pointer lasts only as long as the widget.
    event.code = code;
    return &event;
}

}  // namespace ZAR
