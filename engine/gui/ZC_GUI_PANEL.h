#pragma once

#include <memory>
#include <string>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/GuiPanelBase.h"
#include "engine/gui/WidgetTexture.h"

namespace ZAR {

// One texture stretched over the panel's size, centred on its position; movable unless the
// description says otherwise.
class ZC_GUI_PANEL : public GuiPanelBase {
public:
    ZC_GUI_PANEL(int32_t id, std::string textureName);

    // The first load sizes the panel by its texture; later sizes stretch the texture.
    void SetSize(int32_t width, int32_t height) override;
    void Draw() override;
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    const ZS_QUAD* Quad() const { return quad_.get(); }
    const std::string& TextureName() const { return texture_.name; }

private:
    WidgetTexture texture_;
    std::unique_ptr<ZS_QUAD> quad_;
};

}  // namespace ZAR
