/*
 * Lets the player drop a selection through a button that shows its state by colour. The begin of a
 * selection makes it active and tweens it to the middle colour; the pointer over it gives focus
 * and the end colour; a release with focus tells the delegates and returns it to the begin colour.
 * A release on the inactive button shows a feedback window instead. The pair active_ and focused_
 * holds this state, and Update carries the tweens on.
 */
#include "game/gameplay/gcControl_ButtonResetSelection.h"

#include <cstdio>

#include "engine/core/Instances.h"
#include "engine/graphics/SceneResources.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/ZC_BOT_COLOR.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/ControlServices.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcControl_Delegate.h"

namespace {

// A colour attribute (four numbers, alpha first); the present colour when it is missing.
uint32_t ReadColor(const pugi::xml_node& root, const char* name, uint32_t color) {
    const pugi::xml_attribute attribute = root.attribute(name);
    if (!attribute) return color;
    ZAR::ZS_COLOR parsed;
    parsed.Parse(attribute.as_string());
    return parsed.argb;
}

// Built anew for each tween, so the span covers the vertices the animation has at that moment.
ZAR::ColorSpan Colors(ZAR::G_ANIMATION& animation) {
    return ZAR::ColorSpan::Of(animation.vertices, animation.vertexCount, &ZAR::ZS_VERTEX::color);
}

}  // namespace

gcControl_ButtonResetSelection::gcControl_ButtonResetSelection(ControlContext& context)
    : gcControl_Base("reset_selection", context) {
    Subscribe(GEGame::kSelectionBegun, this, &gcControl_ButtonResetSelection::OnSelectionBegun);
    animation_.transform->parent = &transform;
}

bool gcControl_ButtonResetSelection::Load() {
    pugi::xml_document* document = AcquireDescription(kFileKey);
    const pugi::xml_node root = document->document_element();
    LoadCommon(root);
    // The present values serve as fallbacks, so an attribute missing from the file leaves its
    // default in place.
    time_ = ReadFloat(root, "time", time_);
    beginColor_ = ReadColor(root, "begin_color", beginColor_);
    middleColor_ = ReadColor(root, "mid_color", middleColor_);
    endColor_ = ReadColor(root, "end_color", endColor_);
    loaded_ = animation_.Load(root.child("sprite"));
    animation_.transform->parent = &transform;
    if (!loaded_)
        std::fprintf(stderr,
                     "control \"reset_selection\": no animation \"sprite\"; the button "
                     "stays off\n");
    ZAR::ReleaseSceneXml(document);
    // True even without the animation, so LoadAll does not count it as a failure. The flag loaded_
    // then keeps drawing, updates, textures and pointer handling off.
    return true;
}

void gcControl_ButtonResetSelection::TweenTo(uint32_t color) {
    // A tween under way stops at its present colour; the new one starts from there.
    bots_.DeleteAll();
    bots_.Add(new ZAR::ZC_BOT_COLOR(time_, Colors(animation_), color));
}

void gcControl_ButtonResetSelection::OnSelectionBegun(void* self, gcElement*, GEElement::Type) {
    auto* control = static_cast<gcControl_ButtonResetSelection*>(self);
    control->TweenTo(control->middleColor_);
    control->active_ = true;
}

void gcControl_ButtonResetSelection::SetFocus(bool focus) {
    // Mouse moves call this again and again; without this test each one would delete the tween and
    // start it over.
    if (focus == focused_) return;
    TweenTo(focus ? endColor_ : middleColor_);
    focused_ = focus;
}

void gcControl_ButtonResetSelection::ResetAction() {
    // The delegates are told first, so the colour and both flags end in the idle state whatever
    // the delegates did.
    TellDelegates(gcControl_Delegate::kResetSelection);
    TweenTo(beginColor_);
    active_ = false;
    focused_ = false;
}

bool gcControl_ButtonResetSelection::PointerInside() const {
    // Without a pointer position the pointer counts as outside.
    if (!ZAR::g_PointerPosition) return false;
    return animation_.HitTest(static_cast<float>(ZAR::g_PointerPosition->x),
                              static_cast<float>(ZAR::g_PointerPosition->y));
}

int32_t gcControl_ButtonResetSelection::OnMouseMove() {
    if (loaded_ && active_ && !blocked) SetFocus(PointerInside());
    return 0;
}

int32_t gcControl_ButtonResetSelection::OnMouseUp(int32_t) {
    if (!loaded_ || blocked) return 0;
    if (!active_) {
        // Hit-tested directly, because OnMouseMove keeps focused_ up to date only while the button
        // is active.
        if (PointerInside()) ShowFeedback();
        return 0;
    }
    // Goes by the focus from the last move or "focus" command, not by a new hit test.
    if (!focused_) return 0;
    ResetAction();
    return kConsumed;
}

void gcControl_ButtonResetSelection::ShowFeedback() {
    ControlServices* services = context.services;
    // The observer goes only on a window that is there.
    if (!services || !services->ShowWindow(kFeedbackWindow)) return;
    // The closure holds the services and not this control, so the handler needs nothing from the
    // button when the showing ends.
    services->SetShowEndObserver(kFeedbackWindow, ZAR::Closure<void()>(services, &OnFeedbackShown));
}

void gcControl_ButtonResetSelection::OnFeedbackShown(void* self) {
    auto* services = static_cast<ControlServices*>(self);
    services->HideWindow(kFeedbackWindow);
    // Cleared so that a later showing of the same window is not hidden by this handler.
    services->SetShowEndObserver(kFeedbackWindow, {});
}

void gcControl_ButtonResetSelection::OnCommand(const gameplay::CommandWords& words) {
    // The control's own words come before the base, which accepts only three words and would turn
    // down "reset_selection::reset" with its two. The return also follows a wrong word count, so
    // the base does not handle the same command again. Neither word looks at the blocked flag.
    if (Addressed(words) && words.size() >= 2 && words[1] == "focus") {
        if (gameplay::HasWordCount(words, 3, 3)) SetFocus(ZAR::ParseBool(words[2]));
        return;
    }
    if (Addressed(words) && words.size() >= 2 && words[1] == "reset") {
        if (gameplay::HasWordCount(words, 2, 2)) ResetAction();
        return;
    }
    gcControl_Base::OnCommand(words);
}

void gcControl_ButtonResetSelection::AcquireTextures() {
    if (!loaded_) return;
    gcControl_Base::AcquireTextures();
    animation_.AcquireTexture();
    // Colours the vertices at once, without a tween, so the button starts out in its idle colour.
    animation_.SetQuadColor(beginColor_);
}

void gcControl_ButtonResetSelection::ReleaseTextures() {
    if (!loaded_) return;
    gcControl_Base::ReleaseTextures();
    animation_.ReleaseTexture();
}

void gcControl_ButtonResetSelection::Render() {
    if (!loaded_ || !visible) return;
    gcControl_Base::Render();
    animation_.Draw();
}

int32_t gcControl_ButtonResetSelection::Update() {
    if (loaded_) bots_.Update();
    return 0;
}
