/*
 * Passes the name to the engine's scene loader and returns its result.
 */
#include "game/shell/XmlResource.h"

#include "engine/graphics/SceneResources.h"

pugi::xml_document* AcquireXmlResource(const std::string& name) {
    return ZAR::AcquireSceneXml(name);
}
