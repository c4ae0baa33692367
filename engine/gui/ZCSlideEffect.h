#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/math/Rect.h"
#include "engine/math/Transform.h"
#include "engine/math/Vector.h"
#include "engine/scene/ZC_BASE.h"
#include "engine/scene/ZC_BOT_LIST.h"

namespace ZAR {

// What the slide effect tells its owner.
class ZCSlideEffectDelegate {
public:
    // The user started dragging the pages.
    virtual void OnSlideEvent() = 0;
    // A page change has finished.
    virtual void OnPageChanged(int32_t page) = 0;

protected:
    ~ZCSlideEffectDelegate() = default;
};

// Moves a page strip: the pointer drags it inside a drag rectangle and, on release, a flick or
// the place of the release picks the page it snaps to; every page change is a tween of the
// whole transform at a fixed speed. Driven by messages 1, 47, 48 and 49.
class ZCSlideEffect : public ZC_BASE {
public:
    enum SlideType : int32_t { kHorizontal = 0, kVertical = 1, kMomental = 2 };
    // A release this far (or farther) from the page on the slide axis was a drag, not a click.
    static constexpr float kConsumedDistance = 4.0f;
    // A horizontal release this far from the page changes it.
    static constexpr float kTurnDistance = 100.0f;
    // A release within this time of the press is a flick.
    static constexpr uint32_t kFlickMilliseconds = 500;

    // "SLIDE_HORIZONTAL" 0, "SLIDE_VERTICAL" 1, anything else 2.
    static int32_t TypeFromName(const std::string& text);

    ZCSlideEffect();
    ZCSlideEffect(const ZCSlideEffect&) = delete;
    ZCSlideEffect& operator=(const ZCSlideEffect&) = delete;

    // 1: the tweens' update; 47: press; 48: release, -109 when a drag ended that moved the
    // strip far enough; 49: move. 0 otherwise.
    int32_t HandleMessage(int32_t message, float x, float y, float z, void* data) override;

    // Starts the tween to a page; false for a page outside 0 to page count - 1.
    bool GoToPage(int32_t page);
    // One transform per page: page i lies i page sizes back along the slide axis from page 0,
    // which is where the strip stood at the first layout.
    void LayoutPages();
    // Page 0 at the origin from now on, and the strip at the current page's place.
    void LayoutPagesFrom(const ZS_TRANSFORM3& origin);
    void ComputeSnapZones();
    bool IsDragging() const { return dragging_; }
    bool IsTweening() const { return !tweens_.IsEmpty(); }
    int32_t CurrentPage() const { return currentPage_; }
    int32_t TargetPage() const { return targetPage_; }
    const std::vector<ZS_TRANSFORM3>& Pages() const { return pages_; }
    const ZS_RECTf& SnapZone() const { return snapZone_; }

    static intptr_t OnTransitionDone(intptr_t effect);

    // Written by the owner, which then lays the pages out and computes the snap zone.
    int32_t enabled = 1;
    int32_t type = kHorizontal;
    int32_t pageCount = 1;
    float speed = 1500.0f;                              // pixels per second
    ZS_RECTf dragRect{412.0f, 284.0f, 612.0f, 484.0f};  // left, top, right, bottom
    ZS_VECTOR2 pageSize{1024.0f, 768.0f};
    ZCSlideEffectDelegate* delegate = nullptr;
    ZS_TRANSFORM3* strip = nullptr;

private:
    void OnMouseDown();
    void OnMouseMove();
    // Whether the release ended a drag (4 pixels or more on the slide axis).
    bool OnMouseUp();
    int32_t PageForRelease(float offset, float pointerX) const;
    void BuildPages(const ZS_TRANSFORM3& origin);

    ZC_BOT_LIST tweens_;
    ZS_CALLBACK doneRecord_;
    bool dragging_ = false;
    int32_t currentPage_ = 0;
    int32_t targetPage_ = 0;
    ZS_VECTOR2i lastPointer_;
    uint32_t pressTime_ = 0;  // the frame clock at the press, milliseconds
    std::vector<ZS_TRANSFORM3> pages_;
    ZS_TRANSFORM3 origin_;  // page 0, parentless
    bool hasOrigin_ = false;
    ZS_RECTf snapZone_;
};

}  // namespace ZAR
