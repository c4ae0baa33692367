/*
 * Keeps a textured quad's vertices, size and pivot in step with its texture. Load only records the
 * description; AcquireTexture later turns the name into a texture and passes it to SetTexture,
 * which builds missing vertices, fills in an unset size and places the pivot. The default texture
 * means that no reference is held, and acquiring and releasing both test for it to keep references
 * balanced.
 */
#include "engine/graphics/G_SPRITE.h"

#include "engine/core/Instances.h"
#include "engine/graphics/SceneResources.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/math/WholePixels.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/text/TextUtils.h"

namespace ZAR {

G_SPRITE::G_SPRITE() {
    // Needed before SetTexture, which places the pivot in this transform.
    transform = transformHolder_.Own();
    renderState = kRenderState;
    SetTexture(DefaultTexture());
}

G_SPRITE::G_SPRITE(const std::string& textureName) : G_SPRITE() {
    textureName_ = textureName;
}

G_SPRITE::G_SPRITE(const pugi::xml_node& node) : G_SPRITE() {
    G_SPRITE::Load(node);
}

G_SPRITE::G_SPRITE(const G_SPRITE& other) : G_SPRITE() {
    CopySprite(other);
}

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other) {
    if (this != &other) CopySprite(other);
    return *this;
}

G_SPRITE::~G_SPRITE() {
    G_SPRITE::ReleaseTexture();
}

void G_SPRITE::CopySprite(const G_SPRITE& other) {
    // The qualified calls keep overrides out: assigning to a G_ANIMATION would otherwise run its
    // AcquireTexture with the old grid still set.
    G_SPRITE::ReleaseTexture();
    // Makes SetTexture rebuild the quad from the copied size; its colour returns to white and its
    // texture coordinates to the whole texture.
    FreeVertices();
    transform = transformHolder_.CopyOf(other.transformHolder_, other.transform);
    renderState = other.renderState;
    textureName_ = other.textureName_;
    width_ = other.width_;
    height_ = other.height_;
    hotSpot_ = other.hotSpot_;
    SetTexture(DefaultTexture());
    // The copy takes a reference of its own, so either sprite can release without affecting the
    // other.
    if (other.HasRealTexture()) G_SPRITE::AcquireTexture();
}

void G_SPRITE::BuildVertices() {
    AllocateVertices();
    // An unset size of -1 becomes an empty quad until a real texture supplies the size.
    SetQuadSize(width_ > 0.0f ? width_ : 0.0f, height_ > 0.0f ? height_ : 0.0f);
    SetQuadColor(0xFFFFFFFF);
    SetQuadTexCoords(0.0f, 0.0f, 1.0f, 1.0f);
}

bool G_SPRITE::Load(const pugi::xml_node& node) {
    if (!node) return false;
    if (pugi::xml_node file = node.child("FILE"))
        textureName_ = file.text().as_string();
    else
        textureName_ = node.attribute("TEXTURE").as_string();
    // This stores the code alone; the pivot follows at the next SetTexture or SetHotSpot.
    if (pugi::xml_node hot = node.child("HOT_SPOT"))
        hotSpot_ = HotSpotFromName(hot.text().as_string());
    const char* element = node.name();
    if (pugi::xml_node pos = node.child("POS")) {
        const auto pieces = DescriptionNumbers(pos.text().as_string(), 2, element, "POS");
        // An empty list leaves the present value as it was; the other number fields below work the
        // same way.
        if (!pieces.empty()) {
            transform->posX = PieceFloat(pieces[0]);
            transform->posY = PieceFloat(pieces[1]);
            transform->posZ = 0.0f;
        }
    }
    // Read after POS, so a full transform has the last word.
    if (pugi::xml_node whole = node.child("TRANSFORM")) {
        const std::string text = whole.text().as_string();
        if (!DescriptionNumbers(text, 12, element, "TRANSFORM").empty()) transform->Parse(text);
    }
    if (pugi::xml_node size = node.child("SIZE")) {
        const auto pieces = DescriptionNumbers(size.text().as_string(), 2, element, "SIZE");
        if (!pieces.empty()) SetSize(PieceFloat(pieces[0]), PieceFloat(pieces[1]));
    }
    if (pugi::xml_node color = node.child("COLOR")) {
        const std::string text = color.text().as_string();
        if (!DescriptionNumbers(text, 4, element, "COLOR").empty()) {
            ZS_COLOR parsed;
            parsed.Parse(text);
            SetQuadColor(parsed.argb);
        }
    }
    if (pugi::xml_node texel = node.child("TEXEL")) {
        const auto pieces = DescriptionNumbers(texel.text().as_string(), 4, element, "TEXEL");
        if (!pieces.empty())
            SetQuadTexCoords(PieceFloat(pieces[0]), PieceFloat(pieces[1]), PieceFloat(pieces[2]),
                             PieceFloat(pieces[3]));
    }
    return true;
}

bool G_SPRITE::HasRealTexture() const {
    return texture && !IsDefaultTexture(texture);
}

void G_SPRITE::AcquireTexture() {
    if (HasRealTexture() || textureName_.empty()) return;
    SetTexture(AcquireSceneTexture(textureName_));
}

void G_SPRITE::ReleaseTexture() {
    if (!HasRealTexture()) return;
    ReleaseSceneTexture(texture);
    SetTexture(DefaultTexture());
}

void G_SPRITE::SetTextureName(const std::string& name) {
    if (HasRealTexture()) {
        // The order matters: the old texture is given back first, and AcquireTexture reads the new
        // name. Both calls are virtual, so an animation also applies its grid again.
        ReleaseTexture();
        textureName_ = name;
        AcquireTexture();
        return;
    }
    textureName_ = name;
}

void G_SPRITE::SetTexture(ZS_TEXTURE* newTexture) {
    texture = newTexture;
    if (!vertices) BuildVertices();
    // One unset side is enough to replace both. A sprite without a size takes 64 by 32 from such a
    // texture and keeps it when a 128 by 128 one is bound later.
    if (HasRealTexture() && (width_ == -1.0f || height_ == -1.0f))
        SetSize(static_cast<float>(texture->width), static_cast<float>(texture->height));
    // Places the pivot with no offset, so an offset given to an earlier SetHotSpot call is lost
    // and must be given again.
    if (hotSpot_ >= 0 && hotSpot_ <= 8) SetHotSpot(0.0f, 0.0f, hotSpot_);
}

void G_SPRITE::SetHotSpot(float x, float y, int code) {
    if (code < 0 || code > 8) return;
    hotSpot_ = code;
    // Uses the quad's size and not width_ and height_, which may still be -1.
    PlacePivotByHotSpot(*transform, x, y, code, QuadWidth(), QuadHeight());
}

void G_SPRITE::SetSize(float w, float h) {
    width_ = w;
    height_ = h;
    SetQuadSize(w, h);
}

void G_SPRITE::FitTexCoords() {
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    // A sprite 128 wide over a texture 64 wide gets 2 as its right coordinate, which is two
    // repeats.
    SetQuadTexCoords(0.0f, 0.0f, WholePixels(width_) / static_cast<float>(texture->width),
                     WholePixels(height_) / static_cast<float>(texture->height));
}

void G_SPRITE::SetTransform(ZS_TRANSFORM3* newTransform) {
    transform = transformHolder_.Use(transform, newTransform);
}

bool G_SPRITE::HitTest(float x, float y) const {
    if (!transform) return false;
    const ZS_TRANSFORM3 world = transform->GetWorld();
    const float left = world.posX - world.pivotX;
    const float top = world.posY - world.pivotY;
    // With the size still unset, the right edge lies left of the left edge, so no point hits.
    return x >= left && x <= left + width_ && y >= top && y <= top + height_;
}

bool G_SPRITE::HitTest() const {
    if (!g_PointerPosition) return false;
    return HitTest(static_cast<float>(g_PointerPosition->x),
                   static_cast<float>(g_PointerPosition->y));
}

}  // namespace ZAR
