/*
 * Draws a wide string with a font whose glyphs come from a scene XML description and whose texture
 * is held separately. A successful first load reads the description and sets loaded_, which then
 * stays set. Unloading gives back only the texture, so a later load just acquires that again, and
 * drawing in between still works.
 */
#include "engine/gui/ZC_GUI_WLABEL.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>

#include "engine/graphics/SceneResources.h"
#include "engine/text/Utf8.h"

namespace ZAR {

ZC_GUI_WLABEL::ZC_GUI_WLABEL(int32_t id, std::string fontDescriptionName,
                             std::string fontTextureName, std::wstring text)
    : ZC_GUI_OBJECT(id),
      text_(std::move(text)),
      fontDescriptionName_(std::move(fontDescriptionName)),
      fontTexture_(std::move(fontTextureName)) {
    type = GUI_TYPE_WLABEL;
    font.transform.parent = &transform;
    font.SetTexture(DefaultTexture());
}

void ZC_GUI_WLABEL::SetText(const std::string& utf8) {
    text_ = Utf8ToWide(utf8);
    // A character takes at least one byte in UTF-8, so the byte count is always enough room: two
    // Cyrillic letters reserve 4.
    font.Reserve(static_cast<int>(std::min<size_t>(utf8.size(), ZC_FONT::kMaxCapacity)));
}

void ZC_GUI_WLABEL::Draw() {
    if (!visible || !loaded_) return;
    font.DrawText(0.0f, 0.0f, text_);
}

void ZC_GUI_WLABEL::LoadResources() {
    if (loaded_) {
        if (!fontTexture_.IsReal()) font.SetTexture(fontTexture_.Acquire());
        return;
    }
    ZS_TEXTURE* texture = fontTexture_.Acquire();
    pugi::xml_document* description = AcquireSceneXml(fontDescriptionName_);
    if (!description) {
        std::fprintf(stderr, "gui: label %d: no font description \"%s\"; it draws nothing\n",
                     event.id, fontDescriptionName_.c_str());
        // The texture goes back because loaded_ stays false, and the next call acquires both
        // resources afresh.
        fontTexture_.Release();
        return;
    }
    // Set before the font is read, so a description without glyphs is reported once and not read
    // again.
    loaded_ = true;
    const int room = static_cast<int>(std::min<size_t>(text_.size() + 1, ZC_FONT::kMaxCapacity));
    if (!font.Load(description->document_element(), texture, room))
        std::fprintf(stderr, "gui: label %d: font description \"%s\" has no glyphs\n", event.id,
                     fontDescriptionName_.c_str());
    font.SetTexture(texture);
    if (lineHeight != 0) font.lineHeight = lineHeight;
    ReleaseSceneXml(description);
}

void ZC_GUI_WLABEL::UnloadResources() {
    if (!fontTexture_.IsReal()) return;
    fontTexture_.Release();
    font.SetTexture(fontTexture_.Get());
}

void ZC_GUI_WLABEL::SetAlpha(float value) {
    // The same byte as a colour packed from floats would give, and defined for NaN.
    font.color = (font.color & 0x00FFFFFFu) | uint32_t(AlphaByte(value)) << 24;
}

}  // namespace ZAR
