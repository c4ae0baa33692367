#pragma once

#include <string>

#include "engine/graphics/ZC_FONT.h"
#include "engine/gui/WidgetTexture.h"
#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

// A line of wide text in a bitmap font, drawn as it stands at the widget's transform.
class ZC_GUI_WLABEL : public ZC_GUI_OBJECT {
public:
    ZC_GUI_WLABEL(int32_t id, std::string fontDescriptionName, std::string fontTextureName,
                  std::wstring text);

    // The wide form of a UTF-8 text, with the font's room sized by its bytes.
    void SetText(const std::string& utf8);
    const std::wstring& Text() const { return text_; }

    void Draw() override;
    // First call: takes the font texture and reads the font from its description; without the
    // description the texture is given back and the label stays unloaded (it draws nothing).
    // Later calls take the font texture again when the font is on the default one.
    void LoadResources() override;
    // Gives the font texture back; the font draws with the default texture meanwhile.
    void UnloadResources() override;
    // The colour's alpha becomes the given one; red, green and blue stay.
    void SetAlpha(float alpha) override;

    bool IsLoaded() const { return loaded_; }
    const std::string& FontDescriptionName() const { return fontDescriptionName_; }
    const std::string& FontTextureName() const { return fontTexture_.name; }

    // The text object: colour, alignment code (a hot-spot code) and line height.
    ZC_FONT font;
    uint32_t lineHeight = 0;  // 0 keeps the font's

private:
    std::wstring text_;
    std::string fontDescriptionName_;
    WidgetTexture fontTexture_;
    bool loaded_ = false;
};

}  // namespace ZAR
