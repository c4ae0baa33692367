/*
 * Fetches the gameplay description files and hands their root elements to the objects that read
 * them. Each loader acquires the document, reads it and releases its reference before returning,
 * so the readers must not keep nodes of it. ReadEffects takes an element instead of a file, which
 * keeps the order of reading apart from the handling of the document.
 */
#include "game/gameplay/GameplayFiles.h"

#include <cstdio>
#include <string>

#include "engine/core/FatalLoadError.h"
#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/SceneResources.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/HintFlight.h"
#include "game/gameplay/RuleValues.h"
#include "game/gameplay/gcGridSettings.h"

namespace gameplay {

pugi::xml_document* AcquireGameplayFile(const ZAR::ZCPropertyMap* gameplaySettings,
                                        const char* key) {
    const std::string name = gameplaySettings ? gameplaySettings->GetString(key) : "";
    pugi::xml_document* document = ZAR::AcquireSceneXml(name);
    // Reports the key and not the file name: "effects" gives "gameplay.effects". The loaders below
    // use the document without a null test, so they depend on this error ending the load.
    if (!document) ZAR::FatalLoadError(std::string("gameplay.") + key);
    return document;
}

bool LoadSettingsFile(const ZAR::ZCPropertyMap* gameplaySettings, RuleValues& defaults) {
    pugi::xml_document* document = AcquireGameplayFile(gameplaySettings, "settings");
    // The answer is held in a local so that the reference is given back on success and on failure
    // alike.
    const bool read = defaults.Load(document->document_element());
    ZAR::ReleaseSceneXml(document);
    return read;
}

bool ReadEffects(const pugi::xml_node& effects, gcGridSettings& settings, HintFlight& hint,
                 GG_EFFECT_BONUS& bonus, const ZAR::ZC_FONT_LIBRARY* fonts,
                 const ZAR::ZC_STRING_TABLE* strings) {
    // Must come first: the "money" animation looked up below belongs to these settings. On failure
    // the hint and the bonus are left untouched.
    if (!settings.LoadEffects(effects, fonts)) return false;
    hint.Load(effects.child("hint_fly"));
    if (const pugi::xml_node element = effects.child("bonus_effect")) {
        const ZAR::G_ANIMATION* coin = settings.FindAnimation("money");
        if (!coin) std::fprintf(stderr, "effects: no animation \"money\" for the bonus coins\n");
        // The bonus copies the animation, so passing a temporary is enough. Without "money" it
        // gets an empty animation, and its flight, text and trail are still read.
        bonus.Load(element, coin ? *coin : ZAR::G_ANIMATION(), fonts, strings);
    }
    return true;
}

bool LoadEffectsFile(const ZAR::ZCPropertyMap* gameplaySettings, gcGridSettings& settings,
                     HintFlight& hint, GG_EFFECT_BONUS& bonus, const ZAR::ZC_FONT_LIBRARY* fonts,
                     const ZAR::ZC_STRING_TABLE* strings) {
    pugi::xml_document* document = AcquireGameplayFile(gameplaySettings, "effects");
    const bool read =
        ReadEffects(document->document_element(), settings, hint, bonus, fonts, strings);
    ZAR::ReleaseSceneXml(document);
    return read;
}

}  // namespace gameplay
