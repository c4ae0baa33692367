#pragma once

#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/graphics/ZC_LEADERBOARD_LIST.h"
#include "engine/resources/ZCLanguage.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/ZCPlayerManager.h"
#include "game/shell/ZCStoreItem.h"
#include "game/shell/ZCTrophyList.h"

// The managers of the application object. Members are made in this order and destroyed in the
// reverse one.
class gcRuntime {
public:
    gcRuntime() = default;
    gcRuntime(const gcRuntime&) = delete;
    gcRuntime& operator=(const gcRuntime&) = delete;

    StoreItemList storeItems;
    ZAR::ZC_STRING_TABLE stringTable;
    // Next: the window manager, built with the string table and the game's window creator.
    ZCPackManager packManager;
    ZAR::ZC_SOUND_LIBRARY soundLibrary;
    ZCPlayerManager playerManager;
    ZAR::ZC_FONT_LIBRARY fontLibrary;
    ZCTrophyList trophyList{&eventHub};
    ZAR::ZC_LEADERBOARD_LIST leaderboards;
    // Next: the game object, a gcGame pointer that start-up sets and nothing deletes.
    ZAR::gBroadcaster eventHub;
    ZAR::ZCLanguage language;
};
