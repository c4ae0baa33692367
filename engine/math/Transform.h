#pragma once

#include <pugixml.hpp>
#include <string>

namespace ZAR {

// The placement of every visual object; world placement follows the chain of parents
// (the parent is not owned).
struct ZS_TRANSFORM3 {
    float pivotX = 0, pivotY = 0, pivotZ = 0;
    float rotX = 0, rotY = 0, rotZ = 0;  // radians
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    float posX = 0, posY = 0, posZ = 0;
    ZS_TRANSFORM3* parent = nullptr;

    // "px py pz vx vy vz rx ry rz sx sy sz": position, pivot, rotation, scale. Fewer than
    // twelve pieces change nothing; the parent is never read from text.
    void Parse(const std::string& text);
    void ParseText(const std::string& text) { Parse(text); }

    void Assign(const ZS_TRANSFORM3& other) { *this = other; }

    // A copy combined with the world transforms of the parents, recursively.
    ZS_TRANSFORM3 GetWorld() const;
    void CombineWithParent(const ZS_TRANSFORM3& parentTransform, bool noTranslate, bool noRotate,
                           bool noScale);
};

// The reference screen size that "auto_x" and "auto_y" factors scale.
extern float g_ReferenceWidth;
extern float g_ReferenceHeight;

struct ZS_TRANSFORM3_AUTO : ZS_TRANSFORM3 {
    float autoX = 0;
    float autoY = 0;

    void Assign(const ZS_TRANSFORM3_AUTO& other) { *this = other; }
    // The element's text as a transform; "auto_x" and "auto_y" place it by screen fractions.
    void LoadFromXml(const pugi::xml_node& element);
};

// Changes a screen point into the local space of the transform (scale is not undone).
void InverseTransformPoint(float& x, float& y, const ZS_TRANSFORM3& transform);

}  // namespace ZAR
