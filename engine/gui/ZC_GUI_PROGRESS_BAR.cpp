/*
 * Draws a bar as two sprites from one description: the empty bar and, over it, a runner cut to the
 * shown fraction. Loading fixes the bar's size and then applies the value, so the runner is always
 * cut from a known size.
 */
#include "engine/gui/ZC_GUI_PROGRESS_BAR.h"

#include "engine/gui/WidgetTexture.h"

namespace ZAR {

ZC_GUI_PROGRESS_BAR::ZC_GUI_PROGRESS_BAR() : ZC_BASEPROGRESS(-1) {
    type = GUI_TYPE_PROGRESS_BAR;
    bar_.SetTransform(&transform);
    runner_.SetTransform(&transform);
}

ZC_GUI_PROGRESS_BAR::~ZC_GUI_PROGRESS_BAR() = default;

void ZC_GUI_PROGRESS_BAR::Load(const pugi::xml_node& element) {
    bar_.Load(element);
    runner_.Load(element);
}

// For a bar 200 wide at fraction 0.5 the runner is 100 wide and shows u from 0.5 to 0.75, the left
// half of the full picture. Loading calls this too, so RunCompletion also runs on each load.
void ZC_GUI_PROGRESS_BAR::ApplyValue() {
    const float f = ShownFraction();
    runner_.SetSize(f * barWidth_, barHeight_);
    runner_.SetQuadTexCoords(0.5f, 0.0f, 0.5f + f / 2.0f, 1.0f);
    // Its left end at the bar's left end, the bar being centred.
    runner_.SetHotSpot(barWidth_ / 2.0f, 0.0f, 3);
    RunCompletion();
}

void ZC_GUI_PROGRESS_BAR::Draw() {
    bar_.Draw();
    runner_.Draw();
}

void ZC_GUI_PROGRESS_BAR::LoadResources() {
    bar_.AcquireTexture();
    runner_.AcquireTexture();
    // A width of -1 means not yet sized; reloads keep the size.
    if (barWidth_ == -1.0f) {
        barWidth_ = bar_.Width() / 2.0f;
        barHeight_ = bar_.Height();
    }
    bar_.SetSize(barWidth_, barHeight_);
    bar_.SetQuadTexCoords(0.0f, 0.0f, 0.5f, 1.0f);
    bar_.SetHotSpot(0.0f, 0.0f, bar_.HotSpot());
    ApplyValue();
    SetAlpha(alpha);
}

void ZC_GUI_PROGRESS_BAR::UnloadResources() {
    bar_.ReleaseTexture();
    runner_.ReleaseTexture();
}

void ZC_GUI_PROGRESS_BAR::SetAlpha(float opacity) {
    SetMeshAlpha(&bar_, opacity);
    SetMeshAlpha(&runner_, opacity);
}

}  // namespace ZAR
