/*
 * Loads a cursor sprite from a scene XML resource and draws it unrotated at full size; reloading
 * keeps the same sprite object and changes its texture name.
 */
#include "engine/graphics/ZS_GAME_CURSOR.h"

#include "engine/graphics/SceneResources.h"

namespace ZAR {

bool ZS_GAME_CURSOR::Load(const std::string& resourceName) {
    pugi::xml_document* document = AcquireSceneXml(resourceName);
    if (!document) return false;
    // A missing "file" child gives an empty name here, not a failure.
    const std::string file = document->document_element().child("file").text().as_string();
    if (!sprite)
        sprite = std::make_unique<G_SPRITE>(file);
    else
        sprite->SetTextureName(file);
    // The pointer is the texture's upper left corner.
    sprite->SetHotSpot(0.0f, 0.0f, 0);
    ReleaseSceneXml(document);
    return true;
}

void ZS_GAME_CURSOR::Draw(float x, float y) {
    if (drawOwnCursor && sprite) ZC_MESH::DrawAt(*sprite, x, y, 0.0f, 1.0f, 1.0f);
}

}  // namespace ZAR
