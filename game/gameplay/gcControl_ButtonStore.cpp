/*
 * Slides a button between a shown and a hidden place as the hint count changes, and lets it take
 * input only while that count is zero. Load creates the button and records where it stands;
 * AcquireTextures needs that place and the loaded quad to work out the hidden one. The count
 * changes only through SetHintCount, which replaces a running slide with a new one that starts
 * wherever the button is.
 */
#include "game/gameplay/gcControl_ButtonStore.h"

#include "engine/graphics/SceneResources.h"
#include "engine/scene/ZC_BOT_MOVE.h"
#include "game/gameplay/ControlButton.h"
#include "game/gameplay/ControlServices.h"

gcControl_ButtonStore::gcControl_ButtonStore(ControlContext& context)
    : gcControl_Base("store", context) {}

bool gcControl_ButtonStore::Load() {
    pugi::xml_document* document = AcquireDescription(kFileKey);
    const pugi::xml_node root = document->document_element();
    LoadCommon(root);
    speed_ = ReadFloat(root, "speed", speed_);
    // A running slide points at the old button's transform, so it goes before the button is
    // replaced.
    bots_.DeleteAll();
    if (button_) button_->UnloadResourcesRecursive();
    button_ = gameplay::LoadControlButton(root, transform, context.strings);
    if (button_) {
        shownX_ = hiddenX_ = button_->transform.posX;
        shownY_ = hiddenY_ = button_->transform.posY;
    }
    ZAR::ReleaseSceneXml(document);
    return true;
}

void gcControl_ButtonStore::AcquireTextures() {
    if (texturesAcquired) return;
    gcControl_Base::AcquireTextures();
    if (!button_) return;
    button_->LoadResourcesRecursive();
    hiddenX_ = shownX_;
    // The quad's height is read only after the resources are loaded. A button 40 high shown at y
    // 560 hides at y 600.
    hiddenY_ = shownY_ + (button_->Quad() ? button_->Quad()->QuadHeight() : 0.0f);
    SetHintCount(hintCount_);
}

void gcControl_ButtonStore::ReleaseTextures() {
    gcControl_Base::ReleaseTextures();
    if (button_) button_->UnloadResourcesRecursive();
}

void gcControl_ButtonStore::SetHintCount(uint32_t count) {
    hintCount_ = count;
    if (count == 0)
        SlideTo(shownX_, shownY_);
    else if (button_)
        SlideTo(hiddenX_, hiddenY_);
}

void gcControl_ButtonStore::SlideTo(float x, float y) {
    if (!button_) return;
    bots_.DeleteAll();
    bots_.Add(new ZAR::ZC_BOT_MOVE(&button_->transform, {x, y, button_->transform.posZ}, speed_));
}

void gcControl_ButtonStore::Render() {
    // A count above zero stops the drawing at once, so the slide out runs unseen and only places
    // the button for its next slide in.
    if (!visible || hintCount_ != 0) return;
    gcControl_Base::Render();
    if (button_) button_->DrawRecursive();
}

int32_t gcControl_ButtonStore::Update() {
    bots_.Update();
    if (Live()) button_->DispatchUpdate();
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseMove() {
    if (Live()) button_->DispatchMouseMove();
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseUp(int32_t) {
    if (Live()) button_->DispatchMouseUp();
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseDown(int32_t) {
    if (!Live()) return 0;
    const ZAR::ZS_GUI_EVENT* event = button_->DispatchMouseDown();
    if (!event || event->code != ZAR::GUI_EVENT_PRESS) return 0;
    return context.services && context.services->ShowWindow(kShopWindow) ? kConsumed : 0;
}
