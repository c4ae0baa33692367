#pragma once

#include <array>
#include <pugixml.hpp>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/math/Transform.h"

namespace ZAR {

// A nine-slice frame: four corners, four edges and a middle stretched to a target size around
// a common transform whose origin is the centre of the middle.
class G_SPRITE9 {
public:
    enum Part {
        kUpperLeft,
        kUp,
        kUpperRight,
        kRight,
        kLowerRight,
        kDown,
        kLowerLeft,
        kLeft,
        kMiddle,
        kPartCount
    };

    G_SPRITE9();
    G_SPRITE9(const G_SPRITE9&) = delete;
    G_SPRITE9& operator=(const G_SPRITE9&) = delete;

    // Reads the nine texture names ("ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr").
    void Load(const pugi::xml_node& node);
    // Gives each non-empty name, in part order, to its part.
    void SetPartTextures(const std::array<std::string, kPartCount>& names);
    // Acquires the textures, works out the minimum size, fills an unset target and lays out.
    void Prepare();
    // Places the parts for the present target size.
    void Layout();
    // Draws the parts that have a texture, the middle last.
    void Draw() const;
    void ReleaseTextures();

    ZS_TRANSFORM3 transform;
    float targetWidth = -1.0f;  // -1: unset
    float targetHeight = 0.0f;  // 0: unset
    float minWidth = 0.0f;
    float minHeight = 0.0f;

    G_SPRITE& PartSprite(Part part) { return parts_[part]; }
    const G_SPRITE& PartSprite(Part part) const { return parts_[part]; }

private:
    void LinkParts();
    bool Textured(Part part) const { return parts_[part].HasRealTexture(); }
    // A corner's width or height, or its neighbour's when it has no texture, or 0.
    float CornerWidth(Part corner, Part fallback) const;
    float CornerHeight(Part corner, Part fallback) const;

    std::array<G_SPRITE, kPartCount> parts_;
};

}  // namespace ZAR
