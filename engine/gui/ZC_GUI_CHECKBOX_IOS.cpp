/*
 * Runs a two-position switch by moving a knob along a track. LoadResources gets the textures and
 * then builds both quads once; until that succeeds, SetChecked and Draw do nothing. A press asks
 * SetChecked for the opposite value, which starts a timed move in bots_, and Update advances it.
 * idle_ is false from the start of a move until MoveEnded runs, and it blocks further animated
 * changes meanwhile.
 */
#include "engine/gui/ZC_GUI_CHECKBOX_IOS.h"

#include "engine/scene/ZCBot_Move.h"
#include "engine/text/HotSpot.h"

namespace ZAR {

ZC_GUI_CHECKBOX_IOS::ZC_GUI_CHECKBOX_IOS(int32_t id, std::string trackTextureName,
                                         std::string knobTextureName)
    : ZC_GUI_CHECKBOX_INTERFACE(id),
      trackTexture_(std::move(trackTextureName)),
      knobTexture_(std::move(knobTextureName)) {
    type = GUI_TYPE_CHECKBOX_IOS;
}

// Static because the move takes a plain function; the switch comes back through the user value.
void ZC_GUI_CHECKBOX_IOS::MoveEnded(void* self) {
    static_cast<ZC_GUI_CHECKBOX_IOS*>(self)->idle_ = true;
}

void ZC_GUI_CHECKBOX_IOS::PlaceKnob(const ZS_VECTOR3& at) {
    knob_.transform->posX = at.x;
    knob_.transform->posY = at.y;
    knob_.transform->posZ = at.z;
}

void ZC_GUI_CHECKBOX_IOS::SetChecked(bool checked, bool immediate) {
    if (!created_) return;
    if (immediate) {
        // A level sets its tool this way: it must win over a move still under way.
        bots_.DeleteAll();
        // Set here directly, because a dropped move no longer reaches its end to do it.
        idle_ = true;
        checked_ = checked;
        PlaceKnob(checked ? onPosition_ : offPosition_);
        return;
    }
    if (checked == checked_ || !idle_) return;
    // Changes at the start of the move, so IsChecked gives the new value while the knob still
    // glides.
    checked_ = checked;
    const ZS_VECTOR3 target = checked ? onPosition_ : offPosition_;
    const ZS_VECTOR3 from{knob_.transform->posX, knob_.transform->posY, knob_.transform->posZ};
    idle_ = false;
    auto* move = new ZCBot_Move(knob_.transform, from, target, kMoveTime, 0.0f);
    move->completion = &ZC_GUI_CHECKBOX_IOS::MoveEnded;
    move->userValue = this;
    bots_.Add(move);
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX_IOS::Update() {
    bots_.Update();
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX_IOS::OnMouseDown() {
    float x = 0.0f, y = 0.0f;
    if (!PointerPosition(x, y) || !HitTestArea(&area_, x, y)) return nullptr;
    SetChecked(!checked_, false);
    return Report(GUI_EVENT_CLICK);
}

void ZC_GUI_CHECKBOX_IOS::Draw() {
    if (!created_) return;
    track_.DrawMesh();
    knob_.DrawMesh();
}

void ZC_GUI_CHECKBOX_IOS::Create() {
    ZS_TEXTURE* track = trackTexture_.Get();
    ZS_TEXTURE* knob = knobTexture_.Get();
    if (!track || !knob) return;  // no render device: nothing to build from
    track_.SetTexture(track, &transform);
    knob_.SetTexture(knob, nullptr);
    // Makes the knob's positions relative to the track, so it follows when the switch moves.
    knob_.transform->parent = track_.transform;
    area_ = ZS_HIT_AREA::Rectangle(track_.QuadWidth(), track_.QuadHeight(), track_.transform);
    // The knob's travel to each side: a track of 100 and a knob of 40 give 50 - 20 = 30, so off is
    // at 30 and on at -30.
    const float a = track_.QuadWidth() / 2.0f - knob_.QuadWidth() / 2.0f;
    offPosition_ = ZS_VECTOR3{a, 0.0f, 0.0f};
    onPosition_ = ZS_VECTOR3{-a, 0.0f, 0.0f};
    // Matches checked_, which starts true and cannot have changed, since SetChecked ignores calls
    // before this point.
    PlaceKnob(onPosition_);
    track_.SetHotSpot(0.0f, 0.0f, kHotSpotCentre);
    knob_.SetHotSpot(0.0f, 0.0f, kHotSpotCentre);
    created_ = true;
}

void ZC_GUI_CHECKBOX_IOS::LoadResources() {
    // Before the quads are built there is nothing to attach to, so null is passed and Create picks
    // the textures up afterwards.
    trackTexture_.AcquireInto(created_ ? &track_ : nullptr);
    knobTexture_.AcquireInto(created_ ? &knob_ : nullptr);
    // Tried again at each load until both textures were there.
    if (!created_) Create();
    SetAlpha(alpha);
}

void ZC_GUI_CHECKBOX_IOS::UnloadResources() {
    trackTexture_.ReleaseInto(created_ ? &track_ : nullptr);
    knobTexture_.ReleaseInto(created_ ? &knob_ : nullptr);
}

void ZC_GUI_CHECKBOX_IOS::SetAlpha(float value) {
    // An alpha given too early is not applied here; LoadResources sets the widget's alpha once the
    // quads exist.
    if (!created_) return;
    SetMeshAlpha(&track_, value);
    SetMeshAlpha(&knob_, value);
}

}  // namespace ZAR
