#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/WidgetTexture.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZS_HIT_AREA.h"

namespace ZAR {

// A horizontal track with a knob that is dragged; its value runs from 0 to 1. The track
// texture holds two halves side by side: the empty track left, the filled one right.
class ZC_GUI_SIMPLE_SLIDER : public ZC_GUI_OBJECT {
public:
    ZC_GUI_SIMPLE_SLIDER(int32_t id, std::string trackTextureName, std::string knobTextureName);
    ~ZC_GUI_SIMPLE_SLIDER() override;

    // The value of a screen x, held within the track, and the knob placed there.
    void MoveKnobTo(float x);
    // The value, held within 0 to 1; the knob follows once built.
    void SetValue(float v);

    // Any key or button pressed on the knob starts a drag (code 7).
    ZS_GUI_EVENT* OnMouseDown() override;
    // While dragging the knob follows the pointer (code 9).
    ZS_GUI_EVENT* OnMouseMove() override;
    // Any release ends a drag (code 8).
    ZS_GUI_EVENT* OnMouseUp() override;
    void Draw() override;
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    bool IsDragging() const { return dragging_; }
    bool IsCreated() const { return area_ != nullptr; }
    float Travel() const { return travel_; }
    float TrackWidth() const { return trackWidth_; }
    const ZS_TRANSFORM3& KnobTransform() const { return knobTransform_; }
    const ZS_TRANSFORM3& TrackTransform() const { return trackTransform_; }

    // 0 to 1; screens read it directly.
    float value = 0.0f;

private:
    void Build();
    float TrackLeft() const;

    WidgetTexture trackTexture_;
    WidgetTexture knobTexture_;
    float knobWidth_ = 0.0f, knobHeight_ = 0.0f;
    float trackWidth_ = 0.0f, trackHeight_ = 0.0f;
    ZS_TRANSFORM3 trackTransform_;
    ZS_TRANSFORM3 knobTransform_;
    ZS_QUAD track_;
    ZS_QUAD knob_;
    std::unique_ptr<ZS_HIT_AREA> area_;
    float travel_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace ZAR
