/*
 * Brings up the whole game for the shop and offer wall tests and steps it frame by frame. The
 * scene's constructor starts the application, loads the game on a second thread, finds the two
 * windows and makes the player; if any of that fails, ready stays false and the pointers may be
 * null, so tests check it first. The helpers act on the game and then call Run, so that the
 * effects have settled before a test looks. The event log writes down hub events in the order they
 * arrive.
 */
#include "tests/game/screens/ShopScene.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThread.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/math/Transform.h"
#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcProcess.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/gcPagesItem_Shop.h"

namespace screen_testing {

// The handlers are plain functions, so what they need comes through the pointer given at
// subscription. Those pointers lead to this object and its entries, which is why it must stay at
// one address.
ShopEventLog::ShopEventLog(ZAR::gBroadcaster& hub) : hub_(hub) {
    Subscribe(GEGame::kPurchase, this, +[](void* log, std::string item) {
        static_cast<ShopEventLog*>(log)->events.push_back("buy " + item);
    });
    for (Entry& entry : entries_) {
        // A handler receives only its entry, so the entry carries the way back to the log.
        entry.log = this;
        Subscribe(entry.id, &entry, +[](void* found) {
            const auto* e = static_cast<Entry*>(found);
            e->log->events.push_back(e->label);
        });
    }
    hub_.AddListener(this);
}

ShopEventLog::~ShopEventLog() {
    // The hub must outlive the log, which has to be taken off it before its memory goes.
    hub_.RemoveListener(this);
}

ShopScene::ShopScene() {
    // Set before start-up, so the windows made during loading already find this application.
    SetScreenApplicationForTesting(&app);
    if (!app.Startup()) {
        ADD_FAILURE() << "start-up";
        return;
    }
    game = app.Game();
    game->SetTutorialSteps(&tutorial);
    game->SetSystemCursorForTesting([](bool) {});
    bool loaded = false, prepared = false;
    // The thread is joined at once, so the two flags it writes by reference are safe to read
    // afterwards. Requests for the main thread run only after the join, so loading must not wait
    // for one.
    std::thread loader([&] {
        loaded = game->Init();
        if (loaded) prepared = game->PrepareWindows();
    });
    loader.join();
    ZAR::RunMainThreadRequests();
    ZAR::ZCWindowManager& windows = Runtime().windowManager;
    shop = dynamic_cast<gcWindow_Shop*>(windows.FindWindow("Shop"));
    offerwall = dynamic_cast<gcWindow_Offerwall*>(windows.FindWindow("Offerwall"));
    player = game->CreatePlayer(L"Anna");
    ready = loaded && prepared && shop && offerwall && player;
    EXPECT_TRUE(ready) << "loaded " << loaded << ", prepared " << prepared;
}

ShopScene::~ShopScene() {
    // Shutdown comes first, so the screens still have their application while it runs.
    app.Shutdown();
    SetScreenApplicationForTesting(nullptr);
}

void ShopScene::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Each update gets an input pass of its own, so a press or release belongs to one frame
        // only.
        input.NextPass();
        game->Update();
    }
}

void ShopScene::OpenShop() {
    Runtime().windowManager.Show("Shop", false);
    Run(40);
}

void ShopScene::CloseShop() {
    shop->OnButton(gcWindow_Shop::kCloseId);
    Run(40);
}

bool ShopScene::StartLevel(const std::string& name) {
    if (!game->StartLevel(name)) return false;
    // The level waits behind its intro until the intro goes.
    Run(40);
    if (ZAR::ZCWindow* intro = Runtime().windowManager.FindActiveWindow("GP_Start")) intro->Hide(true);
    Run(40);
    return game->Gameplay().IsRunning();
}

void ShopScene::MakeError() {
    gcProcess& board = game->Gameplay().Process();
    // Takes the first unopened Cross cell and marks it as Square, which is one mistake. Without
    // such a cell nothing happens, so callers check the error count.
    for (gcElement* cell : board.Cells(kAllCells)) {
        if (cell->opened || cell->type != GEElement::Cross) continue;
        const ZAR::ZS_VECTOR2i place{cell->column, cell->row};
        board.BeginSelectionAt(GEElement::Square, place, false);
        board.ExtendSelectionTo(GEElement::Square, place, false);
        board.CommitSelection(GEElement::Square, false);
        break;
    }
    Run(30);
}

gcPagesItem_Shop* ShopScene::Item(const std::string& type) const {
    for (ZAR::ZCPagesItem* item : shop->Pages().Items())
        if (auto* shopItem = dynamic_cast<gcPagesItem_Shop*>(item);
            shopItem && shopItem->ItemType() == type)
            return shopItem;
    return nullptr;
}

// A missing item or button also gives false, so a false answer alone does not prove that the card
// is there.
bool ShopScene::Enabled(const std::string& type) const {
    const gcPagesItem_Shop* item = Item(type);
    if (!item) return false;
    const auto* button = FindWidget<ZAR::ZC_GUI_BUTTON5>(item->Root(), gcPagesItem_Shop::kBuyId);
    return button && button->enabled && button->visible;
}

// Press and release fall in separate input passes, and the closing frame lets the game act on the
// click before the caller checks.
void ShopScene::ClickAt(int x, int y) {
    input.MovePointer(x, y);
    game->OnMouseMove();
    input.NextPass();
    input.Press(1);
    game->OnMouseDown(1);
    input.NextPass();
    input.Release(1);
    game->OnMouseUp(1);
    Run(1);
}

ZAR::ZS_VECTOR2i ShopScene::BuyButtonAt(const std::string& type) const {
    const gcPagesItem_Shop* item = Item(type);
    const ZAR::ZC_GUI_OBJECT* button =
        item ? item->Root()->FindById(gcPagesItem_Shop::kBuyId) : nullptr;
    if (!button) return {-1, -1};
    const ZAR::ZS_TRANSFORM3 world = button->transform.GetWorld();
    return {static_cast<int32_t>(world.posX), static_cast<int32_t>(world.posY)};
}

}  // namespace screen_testing
