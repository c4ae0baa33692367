/*
 * Keeps a thumb between two end buttons on a straight segment and turns pointer input into a
 * value. Place puts the buttons down, LayOutRange derives the vectors from them, and SetValue puts
 * the thumb at the value; each step reads what the one before wrote, so the order matters. Input
 * arrives through the mouse handlers or through the per-frame Update. Both work on the same
 * element states, holding flag and value, so a press begun by one can be ended by the other.
 */
#include "engine/gui/ZC_BASESLIDER.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZAR {

namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// The unit vector along (x, y); (0, 0) for a vector of no length.
ZS_VECTOR2 Unit(float x, float y) {
    const float length = Length(x, y);
    // The negated test also catches NaN, and an infinite length is refused because dividing by it
    // gives zero or NaN parts.
    if (!(length > 0.0f) || !std::isfinite(length)) return {};
    return {x / length, y / length};
}

// Calls the record with its own user value, when it has a function.
void CallWithUserValue(const std::unique_ptr<ZS_CALLBACK>& callback) {
    if (callback && callback->function) InvokeCallback(callback.get());
}

// Snaps a dragged value down to a whole number of steps; a step below 1 has no whole part,
// so it does not snap, and neither does a value too large for whole numbers.
double SnapToStep(double raw, float step) {
    // Written as negations so that NaN returns here too, before the integer casts, which are
    // undefined for it.
    if (!(step >= 1.0f) || !(std::fabs(raw) < 1e15)) return raw;
    const auto whole = static_cast<int64_t>(raw);
    // A fractional step loses its fraction, so 2.5 snaps by 2. With step 5, 17 gives 17 - 2 = 15;
    // a negative value moves towards zero, -7 giving -5.
    const auto modulus = static_cast<int64_t>(std::min(step, 1e15f));
    return raw - static_cast<double>(whole % modulus);
}

}  // namespace

ZC_BASESLIDER::ZC_BASESLIDER(int32_t id, float buttonDistance, float minimum, float maximum,
                             float step, float value, float startX, float startY, float endX,
                             float endY, float radius, float cellSize)
    : ZC_GUI_OBJECT(id),
      describedDistance_(buttonDistance),
      minimum_(minimum),
      maximum_(maximum),
      step_(step),
      value_(value),
      radius_(radius) {
    // The ends must be stored before Place reads them. The starting value is held in the range
    // only by the SetValue at the end of Place.
    SetSegment(startX, startY, endX, endY);
    for (size_t i = 0; i < transforms_.size(); ++i) {
        // Transforms and hit areas keep addresses inside this object, so they hold only while it
        // stays where it was built.
        transforms_[i].parent = &transform;
        areas_[i] = ZS_HIT_AREA::Circle(radius, &transforms_[i]);
    }
    Place(cellSize);
}

ZC_BASESLIDER::~ZC_BASESLIDER() = default;

// Only stores the ends; nothing moves until Place runs.
void ZC_BASESLIDER::SetSegment(float startX, float startY, float endX, float endY) {
    startX_ = startX;
    startY_ = startY;
    endX_ = endX;
    endY_ = endY;
}

// For a segment from (0, 0) to (100, 0) and a cell of 20, the middle is (50, 0) and the buttons
// land at -40 and 40 relative to it.
void ZC_BASESLIDER::Place(float cellSize) {
    const ZS_VECTOR2 u = Unit(endX_ - startX_, endY_ - startY_);
    const float midX = (startX_ + endX_) / 2.0f;
    const float midY = (startY_ + endY_) / 2.0f;
    SetPosition(midX, midY, transform.posZ);
    const float half = cellSize / 2.0f;
    transforms_[kFirstButton].posX = startX_ + u.x * half - midX;
    transforms_[kFirstButton].posY = startY_ + u.y * half - midY;
    transforms_[kSecondButton].posX = endX_ - u.x * half - midX;
    transforms_[kSecondButton].posY = endY_ - u.y * half - midY;
    // Only the stored size loses its fraction; the half cell above uses the size as given.
    cellSize_ = std::isfinite(cellSize) ? std::trunc(cellSize) : 0.0f;
    buttonDistance_ = describedDistance_ * cellSize_;
    LayOutRange();
    // The thumb still stands by the old layout, so the value is set again even when unchanged,
    // which also runs the value-changed callback.
    SetValue(value_);
}

void ZC_BASESLIDER::LayOutRange() {
    const ZS_VECTOR2 a = ElementPosition(kFirstButton);
    const ZS_VECTOR2 b = ElementPosition(kSecondButton);
    direction_ = Unit(b.x - a.x, b.y - a.y);
    bounds_[0] = std::min(a.x, b.x) - radius_;
    bounds_[1] = std::min(a.y, b.y) - radius_;
    bounds_[2] = std::max(a.x, b.x) + radius_;
    bounds_[3] = std::max(a.y, b.y) + radius_;
    const float span = maximum_ - minimum_;
    float perUnit = 0.0f;
    // The gap is taken off at both ends. With buttons 80 apart, a gap of 20 and a range of 0 to
    // 10, one unit is (80 - 40) / 10 = 4 pixels. An empty range keeps 0, so the thumb rests at the
    // minimum's place.
    if (span != 0.0f) perUnit = (Length(b.x - a.x, b.y - a.y) - 2.0f * buttonDistance_) / span;
    if (!std::isfinite(perUnit)) perUnit = 0.0f;
    offsetVector_ = {direction_.x * buttonDistance_, direction_.y * buttonDistance_};
    stepVector_ = {direction_.x * perUnit, direction_.y * perUnit};
}

void ZC_BASESLIDER::SetValue(float v) {
    value_ = std::isnan(v) ? minimum_ : v;
    if (value_ > maximum_) value_ = maximum_;
    // Tested last, so the minimum wins when the range is reversed.
    if (minimum_ > value_) value_ = minimum_;
    float along = value_ - minimum_;
    // An infinite range makes this product NaN; the thumb then goes to the minimum's place while
    // the value stays as set.
    if (!std::isfinite(along * stepVector_.x) || !std::isfinite(along * stepVector_.y))
        along = 0.0f;
    const ZS_VECTOR2 a = ElementPosition(kFirstButton);
    transforms_[kThumb].posX = a.x + offsetVector_.x + stepVector_.x * along;
    transforms_[kThumb].posY = a.y + offsetVector_.y + stepVector_.y * along;
    CallWithUserValue(valueChangedCallback);
}

ZS_VECTOR2 ZC_BASESLIDER::ScreenPoint(float x, float y) const {
    ZS_TRANSFORM3 point;
    // The ends share the space of the widget's own position, so that is taken off first and the
    // parent transform puts it back along with the rest.
    point.posX = x - transform.posX;
    point.posY = y - transform.posY;
    point.parent = const_cast<ZS_TRANSFORM3*>(&transform);
    const ZS_TRANSFORM3 world = point.GetWorld();
    return {world.posX, world.posY};
}

bool ZC_BASESLIDER::IsNear() const {
    float px = 0.0f, py = 0.0f;
    if (!PointerPosition(px, py)) return false;
    const ZS_VECTOR2 a = ScreenPoint(startX_, startY_);
    const ZS_VECTOR2 b = ScreenPoint(endX_, endY_);
    const float ab = Length(b.x - a.x, b.y - a.y);
    // The near zone is an ellipse with the ends as foci. For a length of 100 the sum may reach
    // 105: about 16 to the side at the middle, but only 2.5 beyond an end.
    return Length(px - a.x, py - a.y) + Length(px - b.x, py - b.y) - ab <= 0.05f * ab;
}

bool ZC_BASESLIDER::Hit(Element e) const {
    return HitTestArea(&areas_[e], pointerX, pointerY);
}

// Returns the event even for code 0, so Update, which tests for null, stops there.
ZS_GUI_EVENT* ZC_BASESLIDER::ReportNow(int32_t code) {
    event.code = code;
    return &event;
}

// Goes to hovered without a hit test; if the pointer has left, a later hover check makes the
// element idle and reports the leave.
void ZC_BASESLIDER::Release(Element e) {
    holding_ = false;
    states_[e] = kHovered;
}

ZS_GUI_EVENT* ZC_BASESLIDER::OnMouseMove() {
    int32_t code = GUI_EVENT_NONE;
    const bool near = IsNear();
    focus = near;
    if (near) {
        // Stops at the first change, so one move reports one enter or leave and the other elements
        // wait for the next move.
        for (int i = kFirstButton; i <= kThumb && code == GUI_EVENT_NONE; ++i) {
            const bool hit = Hit(Element(i));
            if (states_[i] == kIdle && hit) {
                states_[i] = kHovered;
                code = GUI_EVENT_ENTER;
            } else if (states_[i] == kHovered && !hit) {
                states_[i] = kIdle;
                holding_ = false;
                code = GUI_EVENT_LEAVE;
            }
        }
        if (code == GUI_EVENT_NONE && states_[kThumb] == kPressed && holding_) code = Drag();
    } else if (states_[kThumb] == kPressed) {
        Release(kThumb);
        // Drag leaves the thumb under the pointer and runs no callback; this puts it at the
        // snapped value's place and notifies.
        SetValue(value_);
        code = GUI_EVENT_CHANGED;
    }
    return Report(code);
}

ZS_GUI_EVENT* ZC_BASESLIDER::OnMouseDown() {
    int32_t code = GUI_EVENT_NONE;
    if (focus && LeftButtonPressed()) {
        // Only the first hovered element in element order is pressed, even where areas overlap.
        for (ElementState& state : states_) {
            if (state != kHovered) continue;
            state = kPressed;
            holding_ = true;
            code = GUI_EVENT_PRESS;
            break;
        }
    }
    CallWithUserValue(pressCallback);
    return Report(code);
}

ZS_GUI_EVENT* ZC_BASESLIDER::OnMouseUp() {
    int32_t code = GUI_EVENT_NONE;
    if (LeftButtonReleased()) {
        // Indexed by element. The thumb's 0 still goes through SetValue, which seats it on its
        // value and notifies.
        const float deltas[3] = {-step_, step_, 0.0f};
        for (int i = kFirstButton; i <= kThumb; ++i) {
            if (states_[i] != kPressed) continue;
            SetValue(value_ + deltas[i]);
            Release(Element(i));
            code = GUI_EVENT_CHANGED;
            break;
        }
    }
    CallWithUserValue(releaseCallback);
    return Report(code);
}

ZS_GUI_EVENT* ZC_BASESLIDER::Update() {
    if (!IsNear()) return nullptr;
    int32_t code = GUI_EVENT_NONE;
    // The thumb goes before the second button and that before the first: a button may start
    // hovering only while those ahead of it are idle.
    const bool othersIdle = states_[kSecondButton] == kIdle && states_[kThumb] == kIdle;
    if (ZS_GUI_EVENT* now = UpdateButton(kFirstButton, -step_, othersIdle, code)) return now;
    if (ZS_GUI_EVENT* now = UpdateButton(kSecondButton, step_, states_[kThumb] == kIdle, code))
        return now;
    if (ZS_GUI_EVENT* now = UpdateThumb(code)) return now;
    return Report(code);
}

// Hover changes go out through the code and return null, so the later elements still run and may
// overwrite it: leaving the first button and entering the second in one frame reports the enter.
// An element needs one frame to hover before another can press it.
ZS_GUI_EVENT* ZC_BASESLIDER::StepHover(Element e, bool hit, bool mayHover, int32_t& code) {
    if (states_[e] == kIdle) {
        if (hit && mayHover) {
            states_[e] = kHovered;
            code = GUI_EVENT_ENTER;
        }
        return nullptr;
    }
    if (!hit) {
        states_[e] = kIdle;
        holding_ = false;
        code = GUI_EVENT_LEAVE;
        return nullptr;
    }
    if (!LeftButtonPressed()) return nullptr;
    states_[e] = kPressed;
    holding_ = true;
    return ReportNow(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* ZC_BASESLIDER::UpdateButton(Element e, float delta, bool mayHover,
                                          int32_t& code) {
    const bool hit = Hit(e);
    if (states_[e] != kPressed) return StepHover(e, hit, mayHover, code);
    if (!LeftButtonReleased()) return ReportNow(GUI_EVENT_NONE);
    int32_t now = GUI_EVENT_NONE;
    // A button let go with the pointer off it leaves the value alone.
    if (hit) {
        SetValue(value_ + delta);
        now = GUI_EVENT_CHANGED;
    }
    Release(e);
    return ReportNow(now);
}

ZS_GUI_EVENT* ZC_BASESLIDER::UpdateThumb(int32_t& code) {
    // A pressed thumb skips the hit test, so the pointer may slip off its circle while it stays
    // near the segment.
    if (states_[kThumb] != kPressed) return StepHover(kThumb, Hit(kThumb), true, code);
    int32_t now = holding_ ? Drag() : GUI_EVENT_NONE;
    if (LeftButtonReleased()) {
        Release(kThumb);
        SetValue(value_);
        now = GUI_EVENT_CHANGED;
    }
    return ReportNow(now);
}

int32_t ZC_BASESLIDER::Drag() {
    float px = 0.0f, py = 0.0f;
    // Both callers have passed IsNear, which needs a pointer position, so the result is not tested
    // here.
    PointerPosition(px, py);
    const ZS_TRANSFORM3 firstWorld = transforms_[kFirstButton].GetWorld();
    const float vx = px - firstWorld.posX, vy = py - firstWorld.posY;
    const ZS_VECTOR2 a = ElementPosition(kFirstButton);
    const ZS_VECTOR2 b = ElementPosition(kSecondButton);
    const float sx = b.x - a.x, sy = b.y - a.y;
    const float lengths = Length(sx, sy) * Length(vx, vy);
    // The default has cosine 1; it serves a pointer exactly on the first button, where the
    // distance is 0 anyway.
    float theta = 2.0f * std::numbers::pi_v<float>;
    if (lengths != 0.0f && std::isfinite(lengths)) {
        // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp. The
        // mirrored angle below has the same cosine, so the side of the segment does not change the
        // result.
        theta = std::acos(std::clamp((sx * vx + sy * vy) / lengths, -1.0f, 1.0f));
        if (sx * vy - sy * vx <= 0.0f) theta = 2.0f * std::numbers::pi_v<float> - theta;
    }
    // The pointer's projection on the segment; behind the first button it is held at 0.
    const float along = std::max(0.0f, std::cos(theta) * Length(vx, vy));
    float thumbX = a.x + direction_.x * along;
    float thumbY = a.y + direction_.y * along;

    // Whole steps from the thumb's distance; without a step vector (no segment, or no
    // range) the thumb can only mean the minimum.
    const float stepLength = Length(stepVector_.x, stepVector_.y);
    double raw = minimum_;
    if (stepLength > 0.0f) {
        // With a gap of 20 and 4 pixels a unit from a minimum of 0, a distance of 47 gives 27 / 4
        // = 6.75, floored to 6; a step of 5 then snaps it to 5.
        const double units = (Length(thumbX - a.x, thumbY - a.y) - buttonDistance_) / stepLength;
        raw = std::floor(units + minimum_);
    }
    double v = SnapToStep(raw, step_);
    // Less than a whole step from the end counts as the end: in 0 to 100 by 30, 60 stays but 90
    // becomes 100.
    if (v > double(maximum_) - step_) {
        v = maximum_;
        thumbX = b.x - offsetVector_.x;
        thumbY = b.y - offsetVector_.y;
    }
    // Runs second, so the minimum wins when the range is shorter than one step. Steps count from
    // zero, not from the minimum: from 5 by 10, 12 snaps to 10, which is under 15 and gives 5.
    if (v < double(minimum_) + step_) {
        v = minimum_;
        thumbX = a.x + offsetVector_.x;
        thumbY = a.y + offsetVector_.y;
    }
    // Held in the range for any step, a negative one too.
    value_ = static_cast<float>(std::clamp(v, double(std::min(minimum_, maximum_)),
                                           double(std::max(minimum_, maximum_))));
    // Between the ends the thumb keeps the pointer's unsnapped place, so it glides while the value
    // jumps by steps.
    transforms_[kThumb].posX = thumbX;
    transforms_[kThumb].posY = thumbY;
    return GUI_EVENT_CHANGED;
}

}  // namespace ZAR
