#pragma once

#include <pugixml.hpp>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZC_BASEPROGRESS.h"

namespace ZAR {

// A bar filled from the left. Its texture holds two halves: the empty bar left, the full bar
// right; the bar shows the left half, the runner over it the right half up to the fraction.
// Both sprites draw with the widget's transform.
class ZC_GUI_PROGRESS_BAR : public ZC_BASEPROGRESS {
public:
    ZC_GUI_PROGRESS_BAR();
    ~ZC_GUI_PROGRESS_BAR() override;

    // Reads the element as the description of both sprites.
    void Load(const pugi::xml_node& element);

    // The runner's width and texture follow the fraction; then the completion rule.
    void ApplyValue() override;
    void Draw() override;
    // Both sprites take their texture; the first time the bar becomes half the texture wide.
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    float BarWidth() const { return barWidth_; }
    float BarHeight() const { return barHeight_; }
    const G_SPRITE& Bar() const { return bar_; }
    const G_SPRITE& Runner() const { return runner_; }

private:
    G_SPRITE bar_;
    G_SPRITE runner_;
};

}  // namespace ZAR
