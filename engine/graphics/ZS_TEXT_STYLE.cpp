/*
 * Fills a text style from XML attributes and resolves its font by name in the given library.
 */
#include "engine/graphics/ZS_TEXT_STYLE.h"

#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/math/Color.h"
#include "engine/text/TextUtils.h"

namespace ZAR {

bool ZS_TEXT_STYLE::Load(const pugi::xml_node& element, const ZC_FONT_LIBRARY* fonts) {
    if (!element || !fonts) return false;
    pugi::xml_attribute name = element.attribute("fntName");
    if (!name) return false;
    fontName = name.as_string();
    if (pugi::xml_attribute c = element.attribute("fntColor")) color = ParseHexColor(c.as_string());
    if (pugi::xml_attribute h = element.attribute("fntHotSpot"))
        alignment = HotSpotFromName(h.as_string());
    // When the lookup gives null, the name, colour and alignment have already been replaced.
    font = fonts->Find(fontName);
    return font != nullptr;
}

}  // namespace ZAR
