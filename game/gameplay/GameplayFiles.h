#pragma once

#include <pugixml.hpp>

namespace ZAR {
class ZCPropertyMap;
class ZC_FONT_LIBRARY;
class ZC_STRING_TABLE;
}  // namespace ZAR
class GG_EFFECT_BONUS;
struct gcGridSettings;
struct HintFlight;
struct RuleValues;

// The gameplay description files, named by keys of the gameplay settings ("settings",
// "effects", "numbers" ...). A file that cannot be had is the fatal load error "gameplay."
// and its key.
namespace gameplay {

// The document of the file the key names, with one reference (ZAR::ReleaseSceneXml).
pugi::xml_document* AcquireGameplayFile(const ZAR::ZCPropertyMap* gameplaySettings,
                                        const char* key);

// The settings file into the default rule values.
bool LoadSettingsFile(const ZAR::ZCPropertyMap* gameplaySettings, RuleValues& defaults);

// The effects file's document element: the board's share into the settings, then "hint_fly"
// and "bonus_effect" (given the animation "money") when they are there.
bool ReadEffects(const pugi::xml_node& effects, gcGridSettings& settings, HintFlight& hint,
                 GG_EFFECT_BONUS& bonus, const ZAR::ZC_FONT_LIBRARY* fonts,
                 const ZAR::ZC_STRING_TABLE* strings);
bool LoadEffectsFile(const ZAR::ZCPropertyMap* gameplaySettings, gcGridSettings& settings,
                     HintFlight& hint, GG_EFFECT_BONUS& bonus, const ZAR::ZC_FONT_LIBRARY* fonts,
                     const ZAR::ZC_STRING_TABLE* strings);

}  // namespace gameplay
