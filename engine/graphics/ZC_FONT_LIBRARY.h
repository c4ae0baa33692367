#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/graphics/ZC_FONT.h"

namespace ZAR {

// The game's bitmap fonts by name, read from the fonts list ("data/share/font fonts.xml").
// Each font holds one reference to its texture until ReleaseTextures.
class ZC_FONT_LIBRARY {
public:
    static constexpr int kFontCapacity = 600;
    using FontMap = std::map<std::string, std::unique_ptr<ZC_FONT>>;

    ZC_FONT_LIBRARY() = default;
    ~ZC_FONT_LIBRARY() = default;
    ZC_FONT_LIBRARY(const ZC_FONT_LIBRARY&) = delete;
    ZC_FONT_LIBRARY& operator=(const ZC_FONT_LIBRARY&) = delete;

    // The number of fonts added; 0 when the resource or its "fonts" element is missing. A
    // missing or unreadable font descriptor is a fatal load error.
    int Load(const std::string& resourceName);
    int LoadFonts(const pugi::xml_node& fontsElement);
    // Drops the texture reference of every font (once), puts every font on the default
    // texture, so that none draws through a purged texture, then purges the repository.
    void ReleaseTextures();

    ZC_FONT* Find(const std::string& name) const;
    const FontMap& Fonts() const { return fonts_; }

private:
    FontMap fonts_;
    std::vector<ZS_TEXTURE*> heldReferences_;  // one per font with a real texture
};

}  // namespace ZAR
