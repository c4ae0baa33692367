/*
 * Builds a widget's font from an XML description that it acquires and releases again, and colours
 * the font's glyph quad with an alpha scaled by the widget's.
 */
#include "engine/gui/WidgetFont.h"

#include <cstdio>
#include <pugixml.hpp>

#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_GUI_FONT.h"
#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

std::unique_ptr<ZC_GUI_FONT> LoadWidgetFont(const std::string& descriptionName,
                                            ZS_TEXTURE* texture, const char* widgetKind,
                                            int32_t widgetId) {
    pugi::xml_document* description = AcquireSceneXml(descriptionName);
    if (!description)
        std::fprintf(stderr, "gui: %s %d: no font description \"%s\"; its font is empty\n",
                     widgetKind, widgetId, descriptionName.c_str());
    const pugi::xml_node node = description ? description->child("font") : pugi::xml_node();
    // A null node, from a missing description or one without a "font" element, still gives a font
    // object. The document is released right after, so the font must not rely on the node later.
    auto font = std::make_unique<ZC_GUI_FONT>(node, texture);
    if (description) ReleaseSceneXml(description);
    return font;
}

uint32_t ScaleColorAlpha(uint32_t argb, float widgetAlpha) {
    // Integer division rounds down: alpha 0x80 with an AlphaByte of 128 gives 128 * 128 / 255 =
    // 64.
    const uint32_t a = (argb >> 24) * AlphaByte(widgetAlpha) / 255u;
    return (argb & 0x00FFFFFFu) | a << 24;
}

void SetGlyphColor(ZC_GUI_FONT* font, uint32_t argb, float widgetAlpha) {
    if (font && font->Quad()) font->Quad()->SetQuadColor(ScaleColorAlpha(argb, widgetAlpha));
}

}  // namespace ZAR
