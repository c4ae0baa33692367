#pragma once

#include <string>

namespace ZAR {

struct ZS_TEXTURE;
struct ZC_MESH;
struct ZS_QUAD;

// A widget's texture by resource name: holds one reference of the repository while it holds a
// real texture, and the render device's default texture (no reference) otherwise. Taking and
// giving back make no GL call, so widgets load and unload on any thread.
class WidgetTexture {
public:
    WidgetTexture() = default;
    explicit WidgetTexture(std::string textureName) : name(std::move(textureName)) {}
    // Gives a real texture back.
    ~WidgetTexture();
    WidgetTexture(const WidgetTexture&) = delete;
    WidgetTexture& operator=(const WidgetTexture&) = delete;

    // Takes the named texture unless a real one is held; the default texture (none without a
    // render device) when it is missing. Gives what is held from then on.
    ZS_TEXTURE* Acquire();
    // Gives a real texture back; the default texture is held from then on.
    void Release();
    // The same, then the quad (when there is one) is bound to what is held.
    void AcquireInto(ZS_QUAD* quad);
    void ReleaseInto(ZS_QUAD* quad);
    ZS_TEXTURE* Get() const { return texture_; }
    bool IsReal() const;

    std::string name;

private:
    ZS_TEXTURE* texture_ = nullptr;
};

// Writes the widget alpha's byte (AlphaByte) into the alpha of the mesh's vertex colours.
void SetMeshAlpha(ZC_MESH* mesh, float alpha);

}  // namespace ZAR
