#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/graphics/ZC_MESH.h"
#include "engine/math/TransformHolder.h"

namespace ZAR {

// A textured quad that knows its texture by resource name, its size and its hot spot. The
// texture is taken from the resource repository with one reference while it is bound; the
// render device's default texture stands for none.
class G_SPRITE : public ZC_MESH {
public:
    G_SPRITE();
    explicit G_SPRITE(const std::string& textureName);
    explicit G_SPRITE(const pugi::xml_node& node);
    G_SPRITE(const G_SPRITE& other);
    G_SPRITE& operator=(const G_SPRITE& other);
    virtual ~G_SPRITE();

    // Reads a sprite description; false without a node. Acquires nothing.
    virtual bool Load(const pugi::xml_node& node);
    // Binds the named texture with one reference; only while on the default texture.
    virtual void AcquireTexture();
    // Drops the reference and goes back to the default texture.
    virtual void ReleaseTexture();

    void SetTextureName(const std::string& name);
    const std::string& TextureName() const { return textureName_; }
    // Binds a texture (no reference is taken here). A sprite without a size takes the size of
    // a real texture; the hot spot is placed again.
    void SetTexture(ZS_TEXTURE* newTexture);
    bool HasRealTexture() const;

    // Pivot by hot-spot code over the sprite's vertices; the code becomes the sprite's.
    void SetHotSpot(float x, float y, int code);
    int HotSpot() const { return hotSpot_; }
    // Width and height in pixels, and the vertex positions with them.
    void SetSize(float w, float h);
    float Width() const { return width_; }
    float Height() const { return height_; }
    // Texture coordinates that tile the texture once per texture size (with texture repeat).
    void FitTexCoords();
    // Uses the given transform (not owned) or, for none, a new one of its own.
    void SetTransform(ZS_TRANSFORM3* newTransform);
    bool OwnsTransform() const { return transformHolder_.Owns(); }

    void Draw() const { DrawMesh(); }
    // Whether the point lies in the axis-aligned rectangle from (world position - pivot),
    // width by height, edges included; rotation and scale are not considered.
    bool HitTest(float x, float y) const;
    // The same for the pointer of the input state; false without one.
    bool HitTest() const;

protected:
    void BuildVertices();
    void CopySprite(const G_SPRITE& other);

    std::string textureName_;
    float width_ = -1.0f;
    float height_ = -1.0f;
    int hotSpot_ = 4;

private:
    TransformHolder transformHolder_;
};

}  // namespace ZAR
