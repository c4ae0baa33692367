#pragma once

#include <pugixml.hpp>
#include <string>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

// A picture or frame animation read from its own description element, drawn with the
// widget's transform.
class ZC_GUI_IMAGE : public ZC_GUI_OBJECT {
public:
    // "ID", the element as an animation description, and a "HOT_SPOT" attribute (a hot-spot
    // name) that places the pivot again.
    explicit ZC_GUI_IMAGE(const pugi::xml_node& element);

    // A texture held is given back and the new one taken; otherwise only the name is kept for
    // the next load.
    void SetTexture(const std::string& textureName);

    ZS_GUI_EVENT* Update() override;
    void Draw() override;
    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    float GetWidth() override;
    float GetHeight() override;
    ZS_TEXTURE* GetBatchTexture() override;
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    G_ANIMATION animation;
};

}  // namespace ZAR
