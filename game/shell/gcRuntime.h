#pragma once

#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/graphics/ZC_LEADERBOARD_LIST.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/resources/ZCLanguage.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/ZCPlayerManager.h"
#include "game/shell/ZCStoreItem.h"
#include "game/shell/ZCTrophyList.h"

class gcGame;

// The managers of the application object. Members are made in this order and destroyed in the
// reverse one, after the windows: the screens hold the packs' grids and listen to the hub.
class gcRuntime {
public:
    gcRuntime() = default;
    // The windows go first: screens listen to the event hub, which is made after them.
    ~gcRuntime() { windowManager.DestroyAllWindows(); }
    gcRuntime(const gcRuntime&) = delete;
    gcRuntime& operator=(const gcRuntime&) = delete;

    StoreItemList storeItems;
    ZAR::ZC_STRING_TABLE stringTable;
    ZAR::ZCWindowManager windowManager{&stringTable, &CreateWindowByType};
    ZCPackManager packManager;
    ZAR::ZC_SOUND_LIBRARY soundLibrary;
    ZCPlayerManager playerManager;
    ZAR::ZC_FONT_LIBRARY fontLibrary;
    ZCTrophyList trophyList{&eventHub};
    ZAR::ZC_LEADERBOARD_LIST leaderboards;
    // Made by start-up and never deleted (it outlives the runtime).
    gcGame* game = nullptr;
    ZAR::gBroadcaster eventHub;
    ZAR::ZCLanguage language;
};
