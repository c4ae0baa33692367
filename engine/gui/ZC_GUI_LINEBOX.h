#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/ZC_GUI_FONT.h"
#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/WidgetTexture.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZS_HIT_AREA.h"

namespace ZAR {

// A single line of text input: a background picture with an input area inside it, a wide text
// in the small GUI font, a blinking caret, keyboard editing, limits on characters and pixels
// and characters that are never typed. The focus flag is the keyboard focus.
class ZC_GUI_LINEBOX : public ZC_GUI_OBJECT {
public:
    static constexpr uint32_t kNoCharacterLimit = 0xFFFFFFFFu;
    static constexpr int32_t kNoPixelLimit = 0x7FFFFFFF;
    // Alignment codes of the font's middle row.
    static constexpr int32_t kAlignLeft = 3;
    static constexpr int32_t kAlignCentre = 4;
    static constexpr int32_t kAlignRight = 5;

    ZC_GUI_LINEBOX(int32_t id, std::string textureName, std::string fontTextureName,
                   std::string fontDescriptionName);
    ~ZC_GUI_LINEBOX() override;

    // Replaces the text and puts the caret at 0, unless there is no font or area yet, the
    // text has more characters than allowed, or it is wider than the area or the pixel limit.
    // Forbidden characters are accepted here. False when refused (the old text stays).
    bool SetText(const std::wstring& text);
    std::wstring GetText() const { return text_; }
    // The input area's distances from the background's edges; laid out again once built.
    void SetInputArea(float left, float top, float right, float bottom);
    // Codes 0 to 8 by their column: left, centred or right. Nothing without a font.
    void SetAlignment(int32_t code);
    // The text's colour, applied to the glyphs at once.
    void SetTextColor(uint32_t argb);
    uint32_t TextColor() const { return textColor_; }
    // The caret's index, held within the text.
    void SetCaret(size_t index);
    size_t Caret() const { return caret_; }
    int32_t Alignment() const { return alignment_; }
    bool CaretShown() const { return caretShown_; }
    bool IsCreated() const { return created_; }
    const ZC_GUI_FONT* Font() const { return font_.get(); }
    const ZS_HIT_AREA* Area() const { return area_.get(); }
    // The area's width (0 before the first load).
    float AreaWidth() const { return areaWidth_; }
    const ZS_TRANSFORM3& TextTransform() const { return textTransform_; }

    // A left press inside the area takes the focus (code 7), outside it drops it, unless
    // clicks are ignored; with the focus, other presses edit (code 10 when a character went
    // in).
    ZS_GUI_EVENT* OnMouseDown() override;
    // Code 11 and the focus when the box takes the focus on every move.
    ZS_GUI_EVENT* OnMouseMove() override;
    // The caret's blink; reports nothing.
    ZS_GUI_EVENT* Update() override;
    void Draw() override;
    // First call: takes both textures, builds the font from its description (an empty font
    // without one) and lays the box out. Later: takes the textures again.
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    // Owners set these directly.
    std::wstring forbiddenCharacters;
    uint32_t maxCharacters = kNoCharacterLimit;
    int32_t maxPixels = kNoPixelLimit;
    int32_t letterSpacing = 0;
    bool takeFocusOnMove = false;
    bool ignoreClicks = false;
    float blinkHalfPeriod = 0.5f;

private:
    void Build();
    void LayOutArea();
    void RestartBlink();
    // True when a character went in.
    bool EditWithKey(int32_t key);
    bool MayInsert(int32_t key, wchar_t c) const;
    void DrawText();
    void DrawCaret(int x, int y);

    float margins_[4] = {4.0f, 4.0f, 4.0f, 4.0f};  // left, top, right, bottom
    std::wstring text_;
    std::unique_ptr<ZS_HIT_AREA> area_;
    ZS_TRANSFORM3 areaTransform_;
    float areaWidth_ = 0.0f;
    std::unique_ptr<ZC_GUI_FONT> font_;
    ZS_QUAD background_;
    WidgetTexture texture_;
    WidgetTexture fontTexture_;
    std::string fontDescriptionName_;
    uint32_t textColor_ = 0xFFFFFFFFu;
    ZS_TRANSFORM3 textTransform_;
    int32_t alignment_ = kAlignLeft;
    size_t caret_ = 0;
    bool caretShown_ = true;
    float blinkTimer_ = 0.5f;
    bool created_ = false;
};

}  // namespace ZAR
