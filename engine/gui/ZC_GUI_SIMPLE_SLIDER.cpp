/*
 * Turns a drag of the knob into a value from 0 to 1 and draws the track filled up to the knob. The
 * knob's transform hangs under the track's and the track's under the widget's, so moving the
 * widget carries both along with the hit area. A press on the knob sets the drag flag, moves then
 * go through MoveKnobTo, and a release clears the flag. MoveKnobTo is where pixels become a value,
 * and SetValue and the first load pass through it too.
 */
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"

#include <algorithm>
#include <cmath>

namespace ZAR {

namespace {

// Within 0 to 1; NaN gives 0.
float UnitValue(float v) {
    // std::clamp would hand NaN back unchanged, hence the test before it.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

ZC_GUI_SIMPLE_SLIDER::ZC_GUI_SIMPLE_SLIDER(int32_t id, std::string trackTextureName,
                                           std::string knobTextureName)
    : ZC_GUI_OBJECT(id),
      trackTexture_(std::move(trackTextureName)),
      knobTexture_(std::move(knobTextureName)) {
    type = GUI_TYPE_OBJECT;
    trackTransform_.parent = &transform;
    knobTransform_.parent = &trackTransform_;
}

ZC_GUI_SIMPLE_SLIDER::~ZC_GUI_SIMPLE_SLIDER() = default;

// The leftmost place of the knob's centre, not the track's edge: a track 200 wide centred at x 300
// with a knob 20 wide has a travel of 180 and gives 210.
float ZC_GUI_SIMPLE_SLIDER::TrackLeft() const {
    return trackTransform_.GetWorld().posX - travel_ / 2.0f;
}

// On that track x = 255.7 is cut to 255, the value is 45 / 180 = 0.25 and the knob sits at -45
// from the track's centre. Without any travel the value is 0.
void ZC_GUI_SIMPLE_SLIDER::MoveKnobTo(float x) {
    value = 0.0f;
    if (travel_ > 0.0f) {
        const float left = TrackLeft();
        float c = std::trunc(std::fmax(x, left));
        c = std::trunc(std::fmin(left + travel_, c));
        // Truncation may step just below the left end.
        value = UnitValue((c - left) / travel_);
    }
    knobTransform_.posX = value * travel_ - travel_ / 2.0f;
    knobTransform_.posY = 0.0f;
    knobTransform_.posZ = 0.0f;
}

// Once built, the value is rounded down to a whole pixel: 0.333 over a travel of 180 from 210
// lands on 269 and is kept as 59 / 180, about 0.328.
void ZC_GUI_SIMPLE_SLIDER::SetValue(float v) {
    value = UnitValue(v);
    if (IsCreated()) MoveKnobTo(TrackLeft() + value * travel_);
}

ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::OnMouseDown() {
    // The press is tested at the pointer of the last move dispatch.
    if (!area_ || !HitTestArea(area_.get(), pointerX, pointerY)) return nullptr;
    dragging_ = true;
    return Report(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::OnMouseMove() {
    if (!dragging_) return nullptr;
    MoveKnobTo(pointerX);
    return Report(GUI_EVENT_DRAG);
}

ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::OnMouseUp() {
    if (!dragging_) return nullptr;
    dragging_ = false;
    return Report(GUI_EVENT_CLICK);
}

void ZC_GUI_SIMPLE_SLIDER::Draw() {
    if (!IsCreated()) return;
    const float du = track_.u1 - track_.u0;
    // The empty half over the whole track, then the filled half from the left end to the
    // knob's centre, both about the same pivot.
    track_.SetQuadSize(trackWidth_, trackHeight_);
    track_.SetQuadTexCoords(track_.u0, track_.v0, track_.u0 + du / 2.0f, track_.v1);
    track_.DrawMesh();
    float f = 0.0f;
    if (trackWidth_ > 0.0f) {
        const float trackX = trackTransform_.GetWorld().posX;
        // Measured from the track's edge, so it differs from the value: with the knob at 255 on
        // the track from 200 to 400 it is 0.275, and the fill is 55 wide.
        f = UnitValue((knobTransform_.GetWorld().posX - (trackX - trackWidth_ / 2.0f)) /
                      trackWidth_);
    }
    track_.SetQuadSize(trackWidth_ * f, trackHeight_);
    track_.SetQuadTexCoords(track_.u0 + du / 2.0f, track_.v0, track_.u0 + du * (f / 2.0f + 0.5f),
                            track_.v1);
    track_.DrawMesh();
    knob_.DrawMesh();
}

void ZC_GUI_SIMPLE_SLIDER::LoadResources() {
    ZS_TEXTURE* trackPicture = trackTexture_.Acquire();
    ZS_TEXTURE* knobPicture = knobTexture_.Acquire();
    if (IsCreated()) {
        track_.AttachTexture(trackPicture);
        knob_.AttachTexture(knobPicture);
    } else {
        Build();
    }
    SetAlpha(alpha);
}

void ZC_GUI_SIMPLE_SLIDER::Build() {
    track_.SetTexture(trackTexture_.Get(), &trackTransform_);
    trackWidth_ = track_.QuadWidth() / 2.0f;
    trackHeight_ = track_.QuadHeight();
    track_.SetQuadSize(trackWidth_, trackHeight_);
    // Aligned for the full width. Draw resizes the quad without aligning again, which keeps the
    // filled part starting at the track's left end.
    track_.AlignPivot(0.0f, 0.0f, 4);

    knob_.SetTexture(knobTexture_.Get(), &knobTransform_);
    knob_.AlignPivot(0.0f, 0.0f, 4);
    knobWidth_ = knob_.QuadWidth();
    knobHeight_ = knob_.QuadHeight();

    // The knob's edges stop at the track's ends.
    travel_ = trackWidth_ - knobWidth_;
    area_ = std::make_unique<ZS_HIT_AREA>(
        ZS_HIT_AREA::Rectangle(knobWidth_, knobHeight_, &knobTransform_));
    // Places the knob for a value that was set before the load.
    MoveKnobTo(TrackLeft() + value * travel_);
}

void ZC_GUI_SIMPLE_SLIDER::UnloadResources() {
    trackTexture_.Release();
    knobTexture_.Release();
    track_.AttachTexture(trackTexture_.Get());
    knob_.AttachTexture(knobTexture_.Get());
}

void ZC_GUI_SIMPLE_SLIDER::SetAlpha(float opacity) {
    SetMeshAlpha(&track_, opacity);
    SetMeshAlpha(&knob_, opacity);
}

}  // namespace ZAR
