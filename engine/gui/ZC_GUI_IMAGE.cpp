/*
 * Lets one G_ANIMATION stand as a widget: the constructor fills it from an XML element, and the
 * overrides pass updating, drawing, sizes and texture holding on to it.
 */
#include "engine/gui/ZC_GUI_IMAGE.h"

#include "engine/gui/WidgetTexture.h"
#include "engine/text/TextUtils.h"

namespace ZAR {

ZC_GUI_IMAGE::ZC_GUI_IMAGE(const pugi::xml_node& element)
    : ZC_GUI_OBJECT(element.attribute("ID").as_int(0)) {
    type = GUI_TYPE_IMAGE;
    animation.SetTransform(&transform);
    animation.Load(element);
    // Comes after Load, so a hot spot named here has the last word on the pivot.
    if (pugi::xml_attribute hot = element.attribute("HOT_SPOT"))
        animation.SetHotSpot(0.0f, 0.0f, HotSpotFromName(hot.as_string()));
}

void ZC_GUI_IMAGE::SetTexture(const std::string& textureName) {
    animation.SetTextureName(textureName);
}

ZS_GUI_EVENT* ZC_GUI_IMAGE::Update() {
    animation.Update();
    return nullptr;
}

void ZC_GUI_IMAGE::Draw() {
    if (visible) animation.Draw();
}

ZS_GUI_EVENT* ZC_GUI_IMAGE::OnMouseUp() {
    // The constructor sets no code, so a picture stays silent under the mouse until its event is
    // given one.
    return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

ZS_GUI_EVENT* ZC_GUI_IMAGE::OnMouseDown() {
    return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

float ZC_GUI_IMAGE::GetWidth() {
    return animation.Width();
}

float ZC_GUI_IMAGE::GetHeight() {
    return animation.Height();
}

ZS_TEXTURE* ZC_GUI_IMAGE::GetBatchTexture() {
    return animation.texture;
}

void ZC_GUI_IMAGE::LoadResources() {
    animation.AcquireTexture();
    SetAlpha(alpha);
}

void ZC_GUI_IMAGE::UnloadResources() {
    animation.ReleaseTexture();
}

void ZC_GUI_IMAGE::SetAlpha(float value) {
    SetMeshAlpha(&animation, value);
}

}  // namespace ZAR
