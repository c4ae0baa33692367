#pragma once

#include <cstdint>

#include "engine/scene/BotTargets.h"
#include "engine/scene/ZC_BOT_LIST.h"

namespace ZAR {

class ZCPropertyMap;

// Starts the bots of one bot description (a child of a window's "bots" element) by its
// "type": "move", "move_loop", "animation" (one widget id in "gui"), "show", "hide" (widget
// ids separated by "|", one bot each). Every bot goes to the back of the list. A bot whose
// widget is missing is not created; an unknown type starts nothing. Returns the number of
// bots created.
int32_t CreateBotsFromDescription(const ZCPropertyMap& description, BotTargets& targets,
                                  ZC_BOT_LIST& into);

}  // namespace ZAR
