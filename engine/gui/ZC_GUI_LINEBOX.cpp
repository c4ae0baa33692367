/*
 * Edits and draws one line of text over a background picture. LoadResources takes the textures
 * and, the first time, has Build make the font, the background quad and the hit area; until then
 * SetText refuses and Draw shows nothing. OnMouseDown serves both mouse and keyboard: a left press
 * decides the focus, and any other call with the focus goes to EditWithKey, which changes the text
 * around the caret index. Update only runs the blink, and DrawText places the caret while it walks
 * the glyphs.
 */
#include "engine/gui/ZC_GUI_LINEBOX.h"

#include <cmath>

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/gui/WidgetFont.h"
#include "engine/render/ZS_INPUT_STATE.h"

namespace ZAR {

namespace {

constexpr wchar_t kCaretGlyph = L'|';
constexpr wchar_t kStandIn = L'?';

enum Key : int32_t {
    kBackspace = 8,
    kLeftArrow = 37,
    kRightArrow = 39,
    kDelete = 46,
};

// Truncated to whole pixels; any float (NaN and values past an int's range give 0).
int WholePixels(float value) {
    // Casting a float outside int's range is undefined, hence the bound; NaN fails the comparison
    // too. 12.9 gives 12 and -4.5 gives -4.
    return std::fabs(value) < 1e9f ? static_cast<int>(value) : 0;
}

}  // namespace

ZC_GUI_LINEBOX::ZC_GUI_LINEBOX(int32_t id, std::string textureName, std::string fontTextureName,
                               std::string fontDescriptionName)
    : ZC_GUI_OBJECT(id),
      texture_(std::move(textureName)),
      fontTexture_(std::move(fontTextureName)),
      fontDescriptionName_(std::move(fontDescriptionName)) {
    type = GUI_TYPE_LINEBOX;
    // The text hangs on the area and the area on the widget, so moving the widget carries both
    // along.
    areaTransform_.parent = &transform;
    textTransform_.parent = &areaTransform_;
}

ZC_GUI_LINEBOX::~ZC_GUI_LINEBOX() = default;

bool ZC_GUI_LINEBOX::SetText(const std::wstring& text) {
    if (!font_ || !area_) return false;
    if (text.size() > maxCharacters) return false;
    const float width = font_->MeasureLine(text);
    // A line exactly as wide as the area or the pixel limit still passes, whereas typing in
    // MayInsert stops earlier.
    if (width > areaWidth_ || static_cast<float>(maxPixels) < width) return false;
    text_ = text;
    caret_ = 0;
    return true;
}

void ZC_GUI_LINEBOX::SetInputArea(float left, float top, float right, float bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
    // Before the first load the margins are only stored, and Build lays the area out with them.
    if (area_) LayOutArea();
}

void ZC_GUI_LINEBOX::SetAlignment(int32_t code) {
    if (!font_ || code < 0 || code > 8) return;
    // The offset runs from the area's centre. With an area 192 wide and a font box 16 high, left
    // gives 8 - 96 = -88, right gives 88 and centred 0. Only the column counts, so codes 0, 3 and
    // 6 are all stored as left.
    const float halfBox = static_cast<float>(font_->boxHeight) / 2.0f;
    const float halfArea = areaWidth_ / 2.0f;
    float x = 0.0f;
    switch (code % 3) {
        case 0:
            alignment_ = kAlignLeft;
            x = halfBox - halfArea;
            break;
        case 1:
            alignment_ = kAlignCentre;
            break;
        default:
            // As far inside the right edge as left-aligned text starts inside the left one.
            alignment_ = kAlignRight;
            x = halfArea - halfBox;
            break;
    }
    textTransform_.posX = x;
    textTransform_.posY = 0.0f;
    textTransform_.posZ = 0.0f;
}

void ZC_GUI_LINEBOX::SetTextColor(uint32_t argb) {
    textColor_ = argb;
    SetGlyphColor(font_.get(), textColor_, alpha);
}

void ZC_GUI_LINEBOX::SetCaret(size_t index) {
    caret_ = index < text_.size() ? index : text_.size();
}

ZS_GUI_EVENT* ZC_GUI_LINEBOX::OnMouseDown() {
    // With ignoreClicks set, a left press leaves the focus alone and falls through to the key
    // handling.
    if (LeftButtonPressed() && !ignoreClicks) {
        focus = HitTestArea(area_.get(), pointerX, pointerY);
        return focus ? Report(GUI_EVENT_PRESS) : nullptr;
    }
    if (!focus || !g_Input) return nullptr;
    const int32_t key = g_Input->lastKeyCode;
    // Keeps the caret steadily visible while keys are being pressed.
    if (key != 0) RestartBlink();
    return EditWithKey(key) ? Report(GUI_EVENT_CHANGED) : nullptr;
}

// The four editing keys return false even when they erase something, so only an inserted character
// makes OnMouseDown report a change.
bool ZC_GUI_LINEBOX::EditWithKey(int32_t key) {
    switch (key) {
        case kBackspace:
            // The caret steps back first and then marks the character to erase: in "abc" with the
            // caret at 2, "b" goes and the caret ends at 1.
            if (caret_ > 0) text_.erase(--caret_, 1);
            return false;
        case kLeftArrow:
            if (caret_ > 0) --caret_;
            return false;
        case kRightArrow:
            if (caret_ < text_.size()) ++caret_;
            return false;
        case kDelete:
            if (caret_ < text_.size()) text_.erase(caret_, 1);
            return false;
        default:
            break;
    }
    // OnMouseDown, the sole caller, has already checked g_Input.
    const wchar_t c = g_Input->typedCharacter;
    if (!MayInsert(key, c)) return false;
    text_.insert(caret_, 1, c);
    ++caret_;
    return true;
}

bool ZC_GUI_LINEBOX::MayInsert(int32_t key, wchar_t c) const {
    if (c == 0 || c == L'\t' || IsControlKey(key) || !font_) return false;
    // insert throws for an index past the end, so the caret is checked along with the character
    // limit.
    if (text_.size() >= maxCharacters || caret_ > text_.size()) return false;
    if (forbiddenCharacters.find(c) != std::wstring::npos) return false;
    // A character that would draw nothing measures nothing, so it could go in without end.
    const uint32_t code = static_cast<uint32_t>(c);
    if (!font_->FindGlyph(code) && !font_->FindGlyph(kStandIn)) return false;
    const float width = font_->MeasureLine(text_);
    if (!(width < static_cast<float>(maxPixels))) return false;
    // Asks for twice the new character's advance and spacing. With an advance of 8 and a spacing
    // of 1 that is 18, so in an area 192 wide the present line must measure less than 174.
    const float room = 2.0f * static_cast<float>(font_->GlyphAdvance(code) + letterSpacing);
    return areaWidth_ > width + room;
}

void ZC_GUI_LINEBOX::RestartBlink() {
    blinkTimer_ = blinkHalfPeriod;
    caretShown_ = true;
}

ZS_GUI_EVENT* ZC_GUI_LINEBOX::OnMouseMove() {
    if (!takeFocusOnMove) return nullptr;
    focus = true;
    return Report(GUI_EVENT_FOCUS);
}

ZS_GUI_EVENT* ZC_GUI_LINEBOX::Update() {
    if (!focus) {
        caretShown_ = false;
        blinkTimer_ = 0.0f;  // the caret shows in the first frame of the next focus
        return nullptr;
    }
    // The timer counts down, and the frame that finds it at or below zero flips the caret and
    // starts the next half period.
    if (blinkTimer_ > 0.0f) {
        blinkTimer_ -= FrameDelta();
    } else {
        blinkTimer_ = blinkHalfPeriod;
        caretShown_ = !caretShown_;
    }
    return nullptr;
}

void ZC_GUI_LINEBOX::Draw() {
    if (!created_) return;
    background_.DrawMesh();
    DrawText();
}

void ZC_GUI_LINEBOX::DrawText() {
    if (!font_) return;
    // The font's alignment is swapped just for the offset calculation and put back before any
    // glyph is drawn.
    const int32_t fontAlignment = font_->alignment;
    font_->alignment = alignment_;
    const int x0 = font_->AlignOffsetX(text_);
    font_->alignment = fontAlignment;
    const int y = WholePixels(-margins_[3]);
    int pen = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        // The caret belongs in front of character i, so it is drawn before the pen moves on. The
        // check after the loop covers a caret at the end, including in an empty text.
        if (i == caret_) DrawCaret(x0 + pen, y);
        pen += font_->DrawGlyph(static_cast<uint32_t>(text_[i]), x0 + pen, y) + letterSpacing;
    }
    if (caret_ >= text_.size()) DrawCaret(x0 + pen, y);
}

void ZC_GUI_LINEBOX::DrawCaret(int x, int y) {
    if (caretShown_) font_->DrawGlyph(kCaretGlyph, x - 2, y);
}

void ZC_GUI_LINEBOX::LoadResources() {
    // Both textures are taken before Build, which reads them through Get.
    ZS_TEXTURE* picture = texture_.Acquire();
    ZS_TEXTURE* glyphs = fontTexture_.Acquire();
    if (!created_) {
        Build();
    } else {
        background_.AttachTexture(picture);
        if (font_ && font_->Quad()) font_->Quad()->AttachTexture(glyphs);
    }
    SetAlpha(alpha);
}

void ZC_GUI_LINEBOX::Build() {
    created_ = true;
    font_ = LoadWidgetFont(fontDescriptionName_, fontTexture_.Get(), "line box", event.id);
    // Puts the glyphs under the text transform, which is how SetAlignment moves them.
    if (font_->Quad()) font_->Quad()->transform->parent = &textTransform_;
    font_->letterSpacing = static_cast<float>(letterSpacing);
    SetGlyphColor(font_.get(), textColor_, alpha);

    background_.SetTexture(texture_.Get(), &transform);
    background_.AlignPivot(0.0f, 0.0f, 4);
    // Starts without a size; LayOutArea fills it in, and must run last because it needs the
    // background quad, the area and the font.
    area_ = std::make_unique<ZS_HIT_AREA>(ZS_HIT_AREA::Rectangle(0.0f, 0.0f, &areaTransform_));
    alignment_ = kAlignLeft;
    LayOutArea();
}

void ZC_GUI_LINEBOX::LayOutArea() {
    // Unequal margins shift the centre as well as the size. On a background 200 wide, a left
    // margin of 10 and a right one of 4 leave a width of 186, centred 3 to the right.
    const float width = background_.QuadWidth() - margins_[0] - margins_[2];
    const float height = background_.QuadHeight() - margins_[1] - margins_[3];
    areaWidth_ = width;
    area_->width = width;
    area_->height = height;
    areaTransform_.posX = (margins_[0] - margins_[2]) / 2.0f;
    areaTransform_.posY = (margins_[1] - margins_[3]) / 2.0f;
    // The hit test measures from the pivot: centred, the area covers the input area exactly.
    areaTransform_.pivotX = width / 2.0f;
    areaTransform_.pivotY = height / 2.0f;
    // The text offset depends on the area's width, so it is worked out again.
    SetAlignment(alignment_);
}

void ZC_GUI_LINEBOX::UnloadResources() {
    texture_.Release();
    fontTexture_.Release();
    // Get is read after the release, so the quads do not hold on to a texture that was given back.
    // The font, area and layout stay, and created_ sends the next load down the shorter path.
    background_.AttachTexture(texture_.Get());
    if (font_ && font_->Quad()) font_->Quad()->AttachTexture(fontTexture_.Get());
}

void ZC_GUI_LINEBOX::SetAlpha(float value) {
    SetMeshAlpha(&background_, value);
    SetGlyphColor(font_.get(), textColor_, value);
}

}  // namespace ZAR
