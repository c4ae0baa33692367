#pragma once

#include <string>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/WidgetTexture.h"
#include "engine/gui/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/ZS_HIT_AREA.h"
#include "engine/math/Vector.h"
#include "engine/scene/ZC_BOT_LIST.h"

namespace ZAR {

// A sliding switch: a track and a knob that glides to the left end when checked and to the
// right end when not. Any key or button pressed over the track flips it; it reads the pointer
// from the input state. Its Draw does not test the visible flag.
class ZC_GUI_CHECKBOX_IOS : public ZC_GUI_CHECKBOX_INTERFACE {
public:
    static constexpr float kMoveTime = 0.3f;

    ZC_GUI_CHECKBOX_IOS(int32_t id, std::string trackTextureName, std::string knobTextureName);

    bool IsChecked() override { return checked_; }
    // Nothing before the first load or for the present value while the knob rests. Immediate
    // places the knob at once (a move under way is dropped); otherwise the knob moves there in
    // 0.3 s, and further changes are ignored until it arrives.
    void SetChecked(bool checked, bool immediate) override;

    // Runs the knob's move.
    ZS_GUI_EVENT* Update() override;
    // Over the track: flips (not immediately) and reports the click (8).
    ZS_GUI_EVENT* OnMouseDown() override;
    void Draw() override;
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    bool IsIdle() const { return idle_; }
    bool IsCreated() const { return created_; }
    const ZS_QUAD& Track() const { return track_; }
    const ZS_QUAD& Knob() const { return knob_; }
    const ZS_VECTOR3& OnPosition() const { return onPosition_; }
    const ZS_VECTOR3& OffPosition() const { return offPosition_; }
    const ZS_HIT_AREA& Area() const { return area_; }

private:
    static void MoveEnded(void* self);
    void Create();
    void PlaceKnob(const ZS_VECTOR3& at);

    ZS_HIT_AREA area_;
    bool idle_ = true;
    bool checked_ = true;
    ZS_VECTOR3 onPosition_;
    ZS_VECTOR3 offPosition_;
    WidgetTexture trackTexture_;
    WidgetTexture knobTexture_;
    ZS_QUAD track_;
    ZS_QUAD knob_;
    ZC_BOT_LIST bots_;
    bool created_ = false;
};

}  // namespace ZAR
