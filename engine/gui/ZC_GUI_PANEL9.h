#pragma once

#include <array>
#include <string>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/GuiPanelBase.h"
#include "engine/gui/WidgetTexture.h"

namespace ZAR {

// A frame of any size from nine textures: fixed corners, edges that repeat along their side
// and a centre that repeats both ways, all centred on the widget's position. Not movable
// unless the description says so. Its Draw does not test the visible flag.
class ZC_GUI_PANEL9 : public GuiPanelBase {
public:
    // Parts in row order: TX_1_1, TX_1_2, TX_1_3, TX_2_1 ... TX_3_3.
    static constexpr int kParts = 9;
    enum Part { k11, k12, k13, k21, k22, k23, k31, k32, k33 };

    ZC_GUI_PANEL9(int32_t id, const std::array<std::string, kParts>& textureNames);

    // At least the minimum size (the two corners across, the two side edges down, known once
    // created); lays the parts out again.
    void SetSize(int32_t width, int32_t height) override;
    void Draw() override;
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    bool IsCreated() const { return created_; }
    float MinimumWidth() const { return minimumWidth_; }
    float MinimumHeight() const { return minimumHeight_; }
    const ZS_QUAD& PartQuad(int part) const { return quads_[part]; }
    const std::string& TextureName(int part) const { return textures_[part].name; }

private:
    void Create();
    void Layout();

    // The area's own placement: the widget's, with the pivot in the middle of the panel, so
    // that the area covers the whole frame (the widget's transform keeps its own pivot).
    ZS_TRANSFORM3 areaTransform_;
    std::array<WidgetTexture, kParts> textures_;
    std::array<ZS_QUAD, kParts> quads_;
    float minimumWidth_ = 0.0f;
    float minimumHeight_ = 0.0f;
    bool created_ = false;
};

}  // namespace ZAR
