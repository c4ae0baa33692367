/*
 * Reads placements from text or XML and finds where an object stands in the world by folding in
 * its chain of parents. GetWorld climbs to the root first, so CombineWithParent there receives a
 * parent already in world terms; the chain must not loop. InverseTransformPoint uses the same
 * world placement to bring a screen point back into local space.
 */
#include "engine/math/Transform.h"

#include <cmath>

#include "engine/math/Vector.h"

namespace ZAR {

float g_ReferenceWidth = 1024.0f;
float g_ReferenceHeight = 768.0f;

void ZS_TRANSFORM3::Parse(const std::string& text) {
    const auto pieces = NumberPieces(text);
    if (pieces.size() < 12) return;
    float v[12];
    for (int i = 0; i < 12; ++i) v[i] = PieceFloat(pieces[i]);
    posX = v[0], posY = v[1], posZ = v[2];
    pivotX = v[3], pivotY = v[4], pivotZ = v[5];
    rotX = v[6], rotY = v[7], rotZ = v[8];
    scaleX = v[9], scaleY = v[10], scaleZ = v[11];
}

ZS_TRANSFORM3 ZS_TRANSFORM3::GetWorld() const {
    ZS_TRANSFORM3 world = *this;
    if (parent) world.CombineWithParent(parent->GetWorld(), false, false, false);
    return world;
}

void ZS_TRANSFORM3::CombineWithParent(const ZS_TRANSFORM3& p, bool noTranslate, bool noRotate,
                                      bool noScale) {
    // The child's offset is in the parent's units, so it is scaled before the parent's position is
    // added.
    if (!noScale) {
        scaleX *= p.scaleX;
        scaleY *= p.scaleY;
        scaleZ *= p.scaleZ;
        posX *= p.scaleX;
        posY *= p.scaleY;
    }
    if (!noTranslate) {
        posX += p.posX;
        posY += p.posY;
    }
    if (noRotate) return;
    // The child swings around the parent's position. With the parent at (100, 0) turned a quarter
    // and the child at (110, 0), dx is 10 and the child ends at (100, 10).
    if (p.rotZ != 0.0f) {
        const float c = std::cos(p.rotZ);
        const float s = std::sin(p.rotZ);
        const float dx = posX - p.posX;
        const float dy = posY - p.posY;
        posX = dx * c - dy * s + p.posX;
        posY = dy * c + dx * s + p.posY;
    }
    rotX += p.rotX;
    rotY += p.rotY;
    rotZ += p.rotZ;
}

void ZS_TRANSFORM3_AUTO::LoadFromXml(const pugi::xml_node& element) {
    Parse(element.text().as_string());
    if (pugi::xml_attribute ax = element.attribute("auto_x")) {
        autoX = PieceFloat(ax.value());
        // Replaces the x read from the text: 0.5 at the default width of 1024 gives 512. The
        // product is taken once, so a later change of the reference size does not move it.
        posX = autoX * g_ReferenceWidth;
    }
    if (pugi::xml_attribute ay = element.attribute("auto_y")) {
        autoY = PieceFloat(ay.value());
        posY = autoY * g_ReferenceHeight;
    }
}

void InverseTransformPoint(float& x, float& y, const ZS_TRANSFORM3& transform) {
    const ZS_TRANSFORM3 world = transform.GetWorld();
    float dx = x - world.posX;
    float dy = y - world.posY;
    if (world.rotZ != 0.0f) {
        // Turning by the opposite angle undoes the world rotation.
        const float c = std::cos(-world.rotZ);
        const float s = std::sin(-world.rotZ);
        const float rx = dx * c - dy * s;
        const float ry = dy * c + dx * s;
        dx = rx;
        dy = ry;
    }
    // The position is where the pivot lands, so the pivot is added back to reach local
    // coordinates.
    x = dx + world.pivotX;
    y = dy + world.pivotY;
}

}  // namespace ZAR
