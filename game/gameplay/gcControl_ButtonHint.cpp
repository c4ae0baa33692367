/*
 * Runs the hint button as a small state machine over slide_, with the movement and the fade done
 * by bots that Update advances. A press starts a slide-out that carries a completion callback; the
 * callback uses the hint, and the count set by then decides whether the button returns. SetCount,
 * Reset and AcquireTextures all settle the position through SlideByCount. Starting any slide
 * deletes the bots of the one before, so only one is under way at a time.
 */
#include "game/gameplay/gcControl_ButtonHint.h"

#include <algorithm>

#include "engine/graphics/SceneResources.h"
#include "engine/math/Vector.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/scene/ZC_BOT_COLOR.h"
#include "engine/scene/ZC_BOT_MOVE.h"
#include "engine/text/HotSpot.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/ControlServices.h"

namespace {

constexpr uint32_t kOpaque = 0xFFFFFFFF;
// White with alpha 0: fading between this and opaque white changes only the alpha.
constexpr uint32_t kClear = 0x00FFFFFF;
constexpr float kColumnWidth = 1.0f / gcControl_ButtonHint::kCountColumns;

}  // namespace

gcControl_ButtonHint::gcControl_ButtonHint(ControlContext& context, HintFunction useHint)
    : gcControl_Base("hint", context), useHint_(std::move(useHint)) {
    // The callback carries this control as a plain integer, which OnSlideOutDone casts back.
    slideOutDone_.userValue = reinterpret_cast<intptr_t>(this);
    slideOutDone_.function = &gcControl_ButtonHint::OnSlideOutDone;
    countSprite_.transform->parent = &transform;
    animation_.transform->parent = &transform;
}

bool gcControl_ButtonHint::Load() {
    pugi::xml_document* document = AcquireDescription(kFileKey);
    const pugi::xml_node root = document->document_element();
    LoadCommon(root);
    speed_ = ReadFloat(root, "speed", speed_);
    animation_.Load(root.child("hint"));
    // Linked again after loading, so the parent holds whatever Load did to the sprite's transform.
    animation_.transform->parent = &transform;
    if (const pugi::xml_node sprite = root.child("button_sprite")) {
        countSprite_.Load(sprite);
        countSprite_.transform->parent = &transform;
        // Both positions start equal, because the distance to hide by is the sprite's height,
        // known only once AcquireTextures has sized it.
        shownX_ = hiddenX_ = countSprite_.transform->posX;
        shownY_ = hiddenY_ = countSprite_.transform->posY;
    }
    ZAR::ReleaseSceneXml(document);
    return true;
}

int32_t gcControl_ButtonHint::CountColumn(uint32_t count) {
    // Count 2 gives column 2; count 7 gives min(7, 4) = 4, the last column.
    return static_cast<int32_t>(std::min<uint32_t>(count, kCountColumns - 1));
}

void gcControl_ButtonHint::ShowCountColumn() {
    // Each column is 0.2 of the texture wide, so column 2 spans u from 0.4 to 0.6.
    const float u = kColumnWidth * static_cast<float>(CountColumn(count_));
    countSprite_.SetQuadTexCoords(u, 0.0f, u + kColumnWidth, 1.0f);
}

void gcControl_ButtonHint::AcquireTextures() {
    // Tested here as well, because the base call below sets the flag.
    if (texturesAcquired) return;
    gcControl_Base::AcquireTextures();
    animation_.AcquireTexture();
    countSprite_.AcquireTexture();
    // A strip 500 wide and 80 high makes the sprite 100 by 80. This has to precede the hidden
    // position: with a shown y of 640 the button then hides at 720.
    if (const ZAR::ZS_TEXTURE* texture = countSprite_.texture;
        texture && countSprite_.HasRealTexture())
        countSprite_.SetSize(static_cast<float>(texture->width) * kColumnWidth,
                             static_cast<float>(texture->height));
    countSprite_.SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotCentre);
    ShowCountColumn();
    hiddenX_ = shownX_;
    hiddenY_ = shownY_ + countSprite_.Height();
    SlideByCount();
}

void gcControl_ButtonHint::ReleaseTextures() {
    gcControl_Base::ReleaseTextures();
    countSprite_.ReleaseTexture();
    animation_.ReleaseTexture();
}

void gcControl_ButtonHint::Reset() {
    // In the other states the button already follows the count. Here SlideByCount deletes the move
    // that carries the callback, so the pending hint is not used.
    if (slide_ != Slide::kOutForHint) return;
    slide_ = Slide::kOut;
    SlideByCount();
}

void gcControl_ButtonHint::SetCount(uint32_t count) {
    count_ = count;
    ShowCountColumn();
    // Sliding now would delete the pending move and its callback, and the pressed hint would be
    // lost.
    if (slide_ != Slide::kOutForHint) SlideByCount();
}

void gcControl_ButtonHint::SlideByCount() {
    if (count_ > 0)
        SlideIn();
    else
        SlideOut(false);
}

void gcControl_ButtonHint::SlideIn() {
    // A slide under way stops where it is; the new one starts from there.
    bots_.DeleteAll();
    slide_ = Slide::kIn;
    bots_.Add(new ZAR::ZC_BOT_COLOR(
        speed_,
        ZAR::ColorSpan::Of(animation_.vertices, animation_.vertexCount, &ZAR::ZS_VERTEX::color),
        kOpaque));
    bots_.Add(new ZAR::ZC_BOT_MOVE(countSprite_.transform,
                                   {shownX_, shownY_, countSprite_.transform->posZ}, speed_));
}

void gcControl_ButtonHint::SlideOut(bool forHint) {
    bots_.DeleteAll();
    slide_ = forHint ? Slide::kOutForHint : Slide::kOut;
    auto* move = new ZAR::ZC_BOT_MOVE(countSprite_.transform,
                                      {hiddenX_, hiddenY_, countSprite_.transform->posZ}, speed_);
    // Only a pressed hint gets the callback; a slide-out at count 0 ends without using anything.
    if (forHint) move->HandleMessage(ZAR::kMsgSetCompletion, 0.0f, 0.0f, 0.0f, &slideOutDone_);
    bots_.Add(move);
    bots_.Add(new ZAR::ZC_BOT_COLOR(
        speed_,
        ZAR::ColorSpan::Of(animation_.vertices, animation_.vertexCount, &ZAR::ZS_VERTEX::color),
        kClear));
}

intptr_t gcControl_ButtonHint::OnSlideOutDone(intptr_t self) {
    auto* control = reinterpret_cast<gcControl_ButtonHint*>(self);
    // Set before the hint is used, so that SetCount inside the call may slide the button again.
    // With 3 hints, a call that sets 2 leaves the state at kIn and the test below is skipped; one
    // that sets 0 leaves the button out.
    control->slide_ = Slide::kOut;
    // The level controller lowers the count through SetCount, which brings the button back
    // while hints are left; when it used none, the button comes back by itself.
    if (control->useHint_) control->useHint_();
    if (control->slide_ == Slide::kOut && control->count_ > 0) control->SlideIn();
    return 0;
}

void gcControl_ButtonHint::Render() {
    if (!visible || count_ == 0) return;
    gcControl_Base::Render();
    animation_.Draw();
    countSprite_.Draw();
}

int32_t gcControl_ButtonHint::Update() {
    bots_.Update();
    return 0;
}

int32_t gcControl_ButtonHint::OnMouseDown(int32_t button) {
    // The state is kIn from the start of a slide-in, so the button can be pressed while still
    // moving. The press changes it to kOutForHint, which makes further presses fail here until the
    // hint is done with.
    if (blocked || slide_ != Slide::kIn || count_ == 0 || button != 1 || !countSprite_.HitTest())
        return 0;
    if (context.services) context.services->PlaySound("hint");
    SlideOut(true);
    return kConsumed;
}
