/*
 * Lets the pointer drag a strip of pages, then glides it to the page the release chose. The owner
 * fills in the public settings, lays out the pages and computes the snap zone before input
 * arrives. Moves shift the strip's transform directly, while a release starts a tween through
 * GoToPage. The current page changes when that tween completes, not when it starts, so update
 * messages must keep arriving.
 */
#include "engine/gui/ZCSlideEffect.h"

#include <cmath>

#include "engine/core/ZS_FRAME_CLOCK.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/scene/ZC_BOT_TRANSFORM.h"

namespace ZAR {

int32_t ZCSlideEffect::TypeFromName(const std::string& text) {
    if (text == "SLIDE_HORIZONTAL") return kHorizontal;
    if (text == "SLIDE_VERTICAL") return kVertical;
    return kMomental;
}

// The completion record holds this object's raw address, so the object must not move. The one
// default page matches the default page count of 1.
ZCSlideEffect::ZCSlideEffect() {
    doneRecord_.userValue = reinterpret_cast<intptr_t>(this);
    doneRecord_.function = &ZCSlideEffect::OnTransitionDone;
    pages_.emplace_back();
    ComputeSnapZones();
}

int32_t ZCSlideEffect::HandleMessage(int32_t message, float, float, float, void*) {
    switch (message) {
        case kMsgUpdate:
            tweens_.Update();
            return 0;
        case kMsgPointerPressed:
            OnMouseDown();
            return 0;
        case kMsgPointerReleased:
            if (!dragging_) return 0;
            dragging_ = false;
            return OnMouseUp() ? kBotStop : 0;
        case kMsgPointerMoved:
            OnMouseMove();
            return 0;
        default:
            return 0;
    }
}

// Later pages lie at lower coordinates because the strip itself moves back to bring them into
// view: with page width 1024 and page 0 at x 0, page 2 is at -2048. A page count of zero or less
// leaves the list empty.
void ZCSlideEffect::BuildPages(const ZS_TRANSFORM3& origin) {
    origin_ = origin;
    origin_.parent = nullptr;
    hasOrigin_ = true;
    pages_.clear();
    for (int32_t i = 0; i < pageCount; ++i) {
        ZS_TRANSFORM3 page = origin_;
        if (type == kVertical)
            page.posY -= static_cast<float>(i) * pageSize.y;
        else
            page.posX -= static_cast<float>(i) * pageSize.x;
        pages_.push_back(page);
    }
}

void ZCSlideEffect::LayoutPages() {
    // Page 0 stays where it was first laid out, so a strip that gains pages while it shows a
    // later page keeps them in place.
    if (hasOrigin_)
        BuildPages(ZS_TRANSFORM3(origin_));
    else if (strip)
        BuildPages(*strip);
    else
        pages_.assign(size_t(pageCount > 0 ? pageCount : 0), ZS_TRANSFORM3());
}

void ZCSlideEffect::LayoutPagesFrom(const ZS_TRANSFORM3& origin) {
    BuildPages(origin);
    if (strip && currentPage_ >= 0 && currentPage_ < static_cast<int32_t>(pages_.size())) {
        // The stored pages have no parent, so the strip's own is kept across the copy.
        ZS_TRANSFORM3* parent = strip->parent;
        *strip = pages_[size_t(currentPage_)];
        strip->parent = parent;
    }
}

void ZCSlideEffect::ComputeSnapZones() {
    if (type == kMomental) {
        snapZone_ = {};
        return;
    }
    // The zone is the middle half of the drag rectangle: 412 to 612 gives d = 50 and a zone from
    // 462 to 562.
    const float d = std::fabs(dragRect.a - dragRect.c) * 0.25f;
    snapZone_ = {dragRect.a + d, dragRect.b, dragRect.c - d, dragRect.d};
}

void ZCSlideEffect::OnMouseDown() {
    if (enabled != 1 || type == kMomental || pages_.empty()) return;
    float x = 0.0f, y = 0.0f;
    if (!PointerPosition(x, y)) return;
    if (!(dragRect.a < x && x < dragRect.c && dragRect.b < y && y < dragRect.d)) return;
    dragging_ = true;
    lastPointer_ = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    pressTime_ = FrameClockMilliseconds();
    tweens_.DeleteAll();  // the strip stays where it is
    if (delegate) delegate->OnSlideEvent();
}

void ZCSlideEffect::OnMouseMove() {
    if (!dragging_ || !strip) return;
    float x = 0.0f, y = 0.0f;
    if (!PointerPosition(x, y)) return;
    const ZS_VECTOR2i now{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (type == kHorizontal)
        strip->posX += static_cast<float>(now.x - lastPointer_.x);
    else
        strip->posY += static_cast<float>(now.y - lastPointer_.y);
    lastPointer_ = now;
}

// A negative offset means a drag towards a later page. From page 1, an offset of -150 after 300 ms
// gives page 2; after 800 ms the pointer must also lie outside the snap zone. The result may be
// out of range; GoToPage refuses it and the caller returns to the current page.
int32_t ZCSlideEffect::PageForRelease(float offset, float pointerX) const {
    if (type != kHorizontal || std::fabs(offset) < kTurnDistance) return currentPage_;
    // The difference survives the clock's wrap.
    if (FrameClockMilliseconds() - pressTime_ <= kFlickMilliseconds)
        return offset < 0.0f ? currentPage_ + 1 : currentPage_ - 1;
    if (pointerX < snapZone_.a) return currentPage_ + 1;
    if (pointerX > snapZone_.c) return currentPage_ - 1;
    return currentPage_;
}

bool ZCSlideEffect::OnMouseUp() {
    if (!tweens_.IsEmpty() || !strip) return false;
    if (currentPage_ < 0 || currentPage_ >= static_cast<int32_t>(pages_.size())) return false;
    const ZS_TRANSFORM3& current = pages_[size_t(currentPage_)];
    const float offsetX = strip->posX - current.posX;
    const float offsetY = strip->posY - current.posY;
    float x = 0.0f, y = 0.0f;
    PointerPosition(x, y);
    if (!GoToPage(PageForRelease(offsetX, x))) GoToPage(currentPage_);
    return std::fabs(type == kHorizontal ? offsetX : offsetY) >= kConsumedDistance;
}

bool ZCSlideEffect::GoToPage(int32_t page) {
    if (page < 0 || page >= pageCount || page >= static_cast<int32_t>(pages_.size()) || !strip)
        return false;
    targetPage_ = page;
    const ZS_TRANSFORM3& to = pages_[size_t(page)];
    float distance = 0.0f;
    if (type == kHorizontal) distance = to.posX - strip->posX;
    if (type == kVertical) distance = to.posY - strip->posY;
    // A page of 1024 pixels at speed 1500 takes about 0.68 seconds. A speed of zero or less gives
    // time 0 instead of a division by zero.
    const float time = speed > 0.0f ? std::fabs(distance) / speed : 0.0f;
    auto* tween = new ZC_BOT_TRANSFORM(time, strip, to);
    tween->completion = doneRecord_;
    tweens_.Add(tween);
    return true;
}

intptr_t ZCSlideEffect::OnTransitionDone(intptr_t effect) {
    auto* self = reinterpret_cast<ZCSlideEffect*>(effect);
    // Stored first, so the delegate already sees the new page in CurrentPage. A strip that glides
    // back to the same page is reported too.
    self->currentPage_ = self->targetPage_;
    if (self->delegate) self->delegate->OnPageChanged(self->currentPage_);
    return 0;
}

}  // namespace ZAR
