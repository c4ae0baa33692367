/*
 * Wraps one GUI button: pointer events are dispatched to it, and the event it returns decides the
 * answer. Without a loaded button the handlers do nothing. Blocking stops pointer events but not
 * updates or drawing.
 */
#include "game/gameplay/gcControl_ButtonPause.h"

#include "engine/graphics/SceneResources.h"
#include "game/gameplay/ControlButton.h"
#include "game/gameplay/ControlServices.h"

gcControl_ButtonPause::gcControl_ButtonPause(ControlContext& context)
    : gcControl_Base("pause", context) {}

bool gcControl_ButtonPause::Load() {
    // Dropped first, so a failed reload leaves no button rather than the old one.
    button_.reset();
    pugi::xml_document* document = AcquireDescription(kFileKey);
    const pugi::xml_node root = document->document_element();
    LoadCommon(root);
    button_ = gameplay::LoadControlButton(root, transform, context.strings);
    ZAR::ReleaseSceneXml(document);
    return button_ != nullptr;
}

void gcControl_ButtonPause::Render() {
    if (button_) button_->DrawRecursive();
}

int32_t gcControl_ButtonPause::Update() {
    if (button_) button_->DispatchUpdate();
    return 0;
}

int32_t gcControl_ButtonPause::OnMouseMove() {
    if (button_ && !blocked) button_->DispatchMouseMove();
    return 0;
}

int32_t gcControl_ButtonPause::OnMouseDown(int32_t) {
    if (!button_ || blocked) return 0;
    const ZAR::ZS_GUI_EVENT* event = button_->DispatchMouseDown();
    // The press is consumed, which keeps it from controls with higher ids, but the menu waits for
    // the click on release.
    return event && event->code == ZAR::GUI_EVENT_PRESS ? kConsumed : 0;
}

int32_t gcControl_ButtonPause::OnMouseUp(int32_t) {
    if (!button_ || blocked) return 0;
    const ZAR::ZS_GUI_EVENT* event = button_->DispatchMouseUp();
    // A release that is no click answers 0 and passes on to the next control.
    if (!event || event->code != ZAR::GUI_EVENT_CLICK) return 0;
    // Without services no window appears, yet the click still counts as consumed.
    if (context.services) context.services->ShowWindow(kMenuWindow);
    return kConsumed;
}

void gcControl_ButtonPause::AcquireTextures() {
    gcControl_Base::AcquireTextures();
    if (button_) button_->LoadResourcesRecursive();
}

void gcControl_ButtonPause::ReleaseTextures() {
    gcControl_Base::ReleaseTextures();
    if (button_) button_->UnloadResourcesRecursive();
}
