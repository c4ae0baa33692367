#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace ZAR {

struct ZS_TEXTURE;
struct ZS_TRANSFORM3;

// The render device's default texture, which stands for no texture; none without a device.
ZS_TEXTURE* DefaultTexture();
bool IsDefaultTexture(const ZS_TEXTURE* texture);

// The texture resource of that plain or qualified name, loaded when needed, with one reference
// added. A missing resource, or one that does not decode, gives the default texture and takes
// no reference.
ZS_TEXTURE* AcquireSceneTexture(const std::string& name);
// Drops the reference taken on a texture; nothing for none or the default texture.
void ReleaseSceneTexture(ZS_TEXTURE* texture);

// The XML document of that resource, parsed when needed, with one reference added; none when
// it is missing or does not parse.
pugi::xml_document* AcquireSceneXml(const std::string& name);
void ReleaseSceneXml(pugi::xml_document* document);

// Sets the render device's world matrix from the world placement of the transform (identity
// for none).
void SetWorldTransform(const ZS_TRANSFORM3* transform);

}  // namespace ZAR
