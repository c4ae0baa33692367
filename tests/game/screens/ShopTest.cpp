// The shop over the shipped game: which items may be bought, what buying each one gives, and
// the shop in a level and in the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/Utf8.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/gcWindow_Offerwall.h"
#include "game/screens/gcPagesItem_Shop.h"
#include "game/screens/gcWindow_Shop.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/ZCStoreItem.h"
#include "game/shell/gcApplication.h"
#include "tests/game/screens/ShopScene.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/WindowKit.h"

namespace {

namespace fs = std::filesystem;
using screen_testing::ShopEventLog;
using screen_testing::ShopScene;

// The rule is tested as a plain function, with no window or game behind it.
TEST(ShopRulesTest, AnItemIsBuyableWithTheCoinsATierAndWhatItsTypeNeeds) {
    struct Case {
        const char* type;
        bool allowed, available, gameplayOnly;
        ShopConditions conditions;
        bool buyable;
    };
    const ShopConditions none{};
    // As the rows use them, the flags stand for a level being played, hints that can be refilled
    // and lives that are refilling.
    const ShopConditions level{true, false, false};
    const ShopConditions everything{true, true, true};
    // Rows expected to fail on coins or tiers have every condition met, so only the one false
    // field can be the cause. The type rows do the reverse: coins and tier are fine and the
    // conditions decide.
    const Case cases[] = {
        {"hint_start", true, true, false, none, true},
        {"hint_start", false, true, false, everything, false},  // too few coins
        {"hint_start", true, false, false, everything, false},  // every tier bought
        {"secondchance", true, true, true, none, false},        // only during a level
        {"secondchance", true, true, true, level, true},
        {"refill_hint", true, true, true, level, false},  // hints left, or no start hint
        {"refill_hint", true, true, true, everything, true},
        {"life_refill", true, true, false, level, false},  // every life there
        {"life_refill", true, true, false, {false, false, true}, true},
        {"error", true, true, false, none, true},  // the hint and lives tests are their own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " allowed " + std::to_string(c.allowed) +
                     " available " + std::to_string(c.available));
        EXPECT_EQ(IsShopItemBuyable(c.type, c.allowed, c.available, c.gameplayOnly, c.conditions),
                  c.buyable);
    }
}

TEST(ShopWindowTypesTest, TheGamesCreatorMakesTheShopAndTheOfferWallByExactTypeAndName) {
    gcApplication app;  // the screens' hub, without a start-up
    SetScreenApplicationForTesting(&app);
    // Makes a window from a piece of XML through the same creator the game uses, with no file
    // involved.
    const auto make = [](const std::string& xml) {
        pugi::xml_document document;
        document.load_string(xml.c_str());
        return CreateWindowByType(document);
    };
    // The window lives only until the end of this statement, so the cast result is compared and
    // not kept.
    EXPECT_NE(dynamic_cast<gcWindow_Shop*>(
                  make(R"(<window _type="GG_WINDOW_SHOP" _name="Shop"/>)").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<gcWindow_Offerwall*>(
                  make(R"(<window _type="GG_WINDOW_OFFERWALL" _name="Offerwall"/>)").get()),
              nullptr);
    // The type alone is not enough: without a name no window is made. The next line shows that the
    // type is matched with its letter case.
    EXPECT_EQ(make(R"(<window _type="GG_WINDOW_SHOP"/>)"), nullptr) << "no name";
    EXPECT_EQ(make(R"(<window _type="gg_window_shop" _name="Shop"/>)"), nullptr);
    // The application is a local object, so the screens must let go of it before it is destroyed.
    SetScreenApplicationForTesting(nullptr);
}

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene.ready); }

    gcGameplay& level() { return scene.game->Gameplay(); }
    // Goes through the mouse path, so a disabled or hidden button can refuse the click, which a
    // direct call to the shop's handler would skip.
    void Click(const std::string& type) {
        const ZAR::ZS_VECTOR2i at = scene.BuyButtonAt(type);
        scene.ClickAt(at.x, at.y);
    }
    std::string PriceOf(const std::string& type) {
        // The item must be in the grid, since it is used unchecked. A missing price label gives
        // "?", which matches no expected price.
        const auto* label = FindWidget<ZAR::ZC_GUI_WLABEL>(scene.Item(type)->Root(),
                                                           gcPagesItem_Shop::kPriceId);
        return label ? ZAR::WideToUtf8(label->Text()) : "?";
    }

    // The order of these members matters. The device has to stand before the scene is made, and
    // the log needs the scene's hub; destruction runs backwards, so the log leaves the hub while
    // it still exists.
    testkit::RecordingDevice device;
    ShopScene scene;
    ShopEventLog log{scene.Runtime().eventHub};
};

TEST_F(ShopTest, ItsGridListsTheStoreItemsInTheStoreFilesOrder) {
    std::vector<std::string> store, shop;
    for (const auto& item : scene.Runtime().storeItems) store.push_back(item->GetString("name"));
    for (ZAR::ZCPagesItem* item : scene.shop->Pages().Items())
        shop.push_back(static_cast<gcPagesItem_Shop*>(item)->ItemType());
    // Comparing the whole lists checks the order as well as the names.
    EXPECT_EQ(shop, store);
    EXPECT_EQ(shop.size(), 6u);
    EXPECT_EQ(scene.shop->Pages().PageCount(), 1);
    EXPECT_TRUE(scene.Item("refill_hint")->IsGameplayOnly());
    EXPECT_TRUE(scene.Item("secondchance")->IsGameplayOnly());
    EXPECT_FALSE(scene.Item("life")->IsGameplayOnly());
}

TEST_F(ShopTest, TheButtonsFollowTheCoinsAndAnExactPriceBuys) {
    // 150 is exactly the first tier's price, so this tests the edge where the coins just suffice.
    scene.SetMoney(150);
    scene.OpenShop();
    // The label is fetched once and read again after the purchase, so the refresh has to change
    // this widget's text in place.
    const auto* money =
        FindWidget<ZAR::ZC_GUI_WLABEL>(scene.shop->Root(), gcWindow_Shop::kMoneyId);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Text(), L"150");
    EXPECT_EQ(PriceOf("hint_start"), "150");
    EXPECT_TRUE(scene.Enabled("hint_start")) << "the price exactly";
    EXPECT_FALSE(scene.Enabled("error")) << "200 coins";
    EXPECT_FALSE(scene.Enabled("refill_hint")) << "only during a level";
    EXPECT_FALSE(scene.Enabled("secondchance")) << "only during a level";
    EXPECT_FALSE(scene.Enabled("life_refill")) << "every life is there";

    Click("hint_start");
    EXPECT_EQ(scene.Money(), 0);
    EXPECT_EQ(scene.Player().GetItemCount("hint_start"), 2);
    EXPECT_EQ(log.events.back(), "buy hint_start");
    EXPECT_TRUE(fs::exists(fs::path(scene.app.GetSettingsFolder()) / "players.xml"))
        << "the purchase is saved";
    EXPECT_EQ(money->Text(), L"0") << "the coins change refreshes the shop";
    EXPECT_EQ(PriceOf("hint_start"), "350") << "the next tier";
    EXPECT_FALSE(scene.Enabled("hint_start"));

    // One coin short and then the exact price of the second tier. No frame runs between setting
    // the coins and the check, so the buttons must follow the change at once.
    scene.SetMoney(349);
    EXPECT_FALSE(scene.Enabled("hint_start"));
    scene.SetMoney(350);
    EXPECT_TRUE(scene.Enabled("hint_start"));

    // A click on a disabled button, or on the card beside it, buys nothing.
    Click("secondchance");
    const ZAR::ZS_VECTOR2i button = scene.BuyButtonAt("life");
    // The point lies 90 units off the button's centre, outside the button but on the same card.
    scene.ClickAt(button.x, button.y - 90);
    EXPECT_EQ(scene.Money(), 350);
    EXPECT_EQ(scene.Player().GetItemCount("life"), 5);
}

TEST_F(ShopTest, TheLastTierSoldLeavesTheCardSoldOut) {
    scene.SetMoney(5000);
    // With five owned only the last tier is left, and buying it takes 5000 - 900 = 4100.
    scene.Player().SetItemCount("error", 5);
    scene.OpenShop();
    EXPECT_EQ(PriceOf("error"), "900");
    Click("error");
    EXPECT_EQ(scene.Player().GetItemCount("error"), 6);
    EXPECT_EQ(scene.Money(), 4100);
    gcPagesItem_Shop* error = scene.Item("error");
    EXPECT_FALSE(error->IsAvailable());
    EXPECT_FALSE(error->Root()->FindById(gcPagesItem_Shop::kBuyId)->visible);
    EXPECT_TRUE(error->Root()->FindById(gcPagesItem_Shop::kSoldOutId)->visible);
    EXPECT_TRUE(error->Root()->FindById(gcPagesItem_Shop::kPictureId)->visible);
    // The hidden button can still be found, so this clicks the very place where it was. 4100 coins
    // would pay the old price again, so the refusal comes from the item being sold out.
    Click("error");
    EXPECT_EQ(scene.Money(), 4100);

    // An item the store does not sell shows its own texts and no button.
    std::erase_if(scene.Runtime().storeItems,
                  [](const auto& item) { return item->GetString("name") == "secondchance"; });
    // The store list was edited directly, so the shop is told to read it again. The card stays in
    // the grid and falls back on its own picture and text.
    scene.shop->Refresh();
    gcPagesItem_Shop* chance = scene.Item("secondchance");
    EXPECT_FALSE(chance->IsAvailable());
    EXPECT_EQ(chance->Image(), "store_secondchance.png");
    EXPECT_EQ(chance->Annotation(), L"Clear this level's mistakes\nand play on");
    EXPECT_FALSE(chance->Root()->FindById(gcPagesItem_Shop::kBuyId)->visible);
}

TEST_F(ShopTest, TheLivesRefillIsSoldWhileLivesRefillAndBringsEveryLifeBack) {
    gcHealth& lives = scene.Player().health;
    scene.SetMoney(1000);
    scene.OpenShop();
    ASSERT_EQ(lives.count, 5);
    EXPECT_FALSE(scene.Enabled("life_refill"));
    // Calls the handler past the disabled button, so the rule has to hold in the purchase itself
    // and not just in the button's state.
    scene.shop->OnItemClicked(scene.Item("life_refill"));
    EXPECT_EQ(scene.Money(), 1000) << "no coins for lives that are all there";

    lives.LoseLife();
    lives.LoseLife();
    ASSERT_TRUE(lives.refilling);
    // The lives were taken straight from the player's health, so the shop is refreshed by hand
    // before its button is checked.
    scene.shop->Refresh();
    EXPECT_TRUE(scene.Enabled("life_refill"));
    Click("life_refill");
    // The refill costs 60: 1000 - 60 = 940. It also has to empty the queue of lost lives and stop
    // the countdown, or further lives would still come in.
    EXPECT_EQ(scene.Money(), 940);
    EXPECT_EQ(lives.count, 5);
    EXPECT_TRUE(lives.lossQueue.empty());
    EXPECT_FALSE(lives.refilling);
    EXPECT_EQ(lives.countdown, 0.0);
    EXPECT_EQ(log.events.back(), "buy life_refill");
    EXPECT_FALSE(scene.Enabled("life_refill")) << "nothing left to refill";
}

TEST_F(ShopTest, ARefillSoldOncePerVisitIsForSaleAgainAfterTheShopCloses) {
    // A store that sells the lives refill once per visit (a tier of value 1).
    for (auto& item : scene.Runtime().storeItems)
        if (item->GetString("name") == "life_refill") {
            // With a single tier of value 1 and no endless sale, one purchase uses the item up.
            item->SetString("value", "1");
            item->SetBool("endless", false);
        }
    scene.SetMoney(1000);
    // A life must be missing, or the refill would be refused for a reason this test is not about.
    scene.Player().health.LoseLife();
    scene.OpenShop();
    Click("life_refill");
    EXPECT_EQ(scene.Player().GetItemCount("life_refill"), 1);
    EXPECT_FALSE(scene.Item("life_refill")->IsAvailable());

    scene.CloseShop();  // in the menus
    // Closing the shop sets the bought count back to 0, and that is what frees the tier for the
    // next visit.
    EXPECT_EQ(scene.Player().GetItemCount("life_refill"), 0);
    // The first purchase brought every life back, so another has to be lost before the refill can
    // be for sale again.
    scene.Player().health.LoseLife();
    scene.OpenShop();
    EXPECT_TRUE(scene.Enabled("life_refill"));
}

TEST_F(ShopTest, InALevelEachPurchaseGivesWhatItsItemNames) {
    ASSERT_TRUE(scene.StartLevel());
    scene.SetMoney(5000);
    // Gives the second chance a mistake to clear. Spending the hint below does the same for the
    // hint refill, so all five items can be on sale together.
    scene.MakeError();
    ASSERT_EQ(level().Result().errors, 1);
    level().UseHint();
    ASSERT_EQ(level().Result().hints, 0);
    ASSERT_TRUE(level().CanRefillHints());

    log.events.clear();
    scene.OpenShop();
    EXPECT_TRUE(level().IsPaused());
    // The level is paused between the two shop events, so a listener to "opened" already finds it
    // standing still.
    EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "paused", "opened"}));
    for (const char* type :
         {"hint_start", "refill_hint", "error", "life", "secondchance"})
        EXPECT_TRUE(scene.Enabled(type)) << type;
    EXPECT_FALSE(scene.Enabled("life_refill"));

    log.events.clear();
    Click("hint_start");
    EXPECT_EQ(scene.Player().GetItemCount("hint_start"), 2);

    Click("error");
    EXPECT_EQ(scene.Player().GetItemCount("error"), 4);
    // The limit equals the new count of the item, so the running level has to take it over without
    // a restart.
    EXPECT_EQ(level().LevelRules().allowedErrors, 4) << "the level allows it at once";

    Click("life");
    EXPECT_EQ(scene.Player().GetItemCount("life"), 6);
    EXPECT_EQ(scene.Player().health.count, 6) << "the new life is there to play with";

    Click("secondchance");
    EXPECT_EQ(level().Result().errors, 0);
    EXPECT_TRUE(level().IsPaused()) << "the level waits behind the shop";

    // The four purchases cost 700 together, which leaves 4300.
    EXPECT_EQ(scene.Money(), 5000 - 150 - 200 - 300 - 50);
    // One more frame lets events still in the hub's queue reach the log. The second chance resumes
    // the level and the shop pauses it again, hence the pair at the end.
    scene.Run(1);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"buy hint_start", "buy error", "buy life",
                                        "buy secondchance", "resumed", "paused"}));

    log.events.clear();
    scene.CloseShop();
    EXPECT_FALSE(level().IsPaused());
    // The level is running again before the shop reports that it has closed.
    EXPECT_EQ(log.events, (std::vector<std::string>{"resumed", "closed"}));
}

TEST_F(ShopTest, TheHintRefillIsSoldOncePerVisitToTheShopInALevel) {
    ASSERT_TRUE(scene.StartLevel());
    scene.SetMoney(100);
    // Uses up the hint so that the refill has something to give back; the purchase then brings the
    // count to 4 and costs 100 - 60 = 40 coins.
    level().UseHint();
    scene.OpenShop();
    ASSERT_TRUE(scene.Enabled("refill_hint"));
    Click("refill_hint");
    EXPECT_EQ(level().Result().hints, 4);
    EXPECT_EQ(scene.Money(), 60);
    EXPECT_EQ(scene.Player().GetItemCount("refill_hint"), 1);
    EXPECT_FALSE(scene.Item("refill_hint")->IsAvailable()) << "once per visit";
    scene.CloseShop();
    // The count goes back to 0 when the shop closes, so the limit holds for one visit and not for
    // the whole level.
    EXPECT_EQ(scene.Player().GetItemCount("refill_hint"), 0);
}

TEST_F(ShopTest, OverThePauseMenuClosingLeavesTheLevelPaused) {
    // A bare window under the pause menu's name is enough, because the test needs only a window of
    // that name to be shown.
    scene.Runtime().windowManager.AddWindow(
        testkit::LoadTestWindow("<w _name=\"GP_Menu\" _typeOpen=\"SH_MOMENTAL\"/>"));
    ASSERT_TRUE(scene.StartLevel());
    scene.game->ExecuteCommand("gameplay::pause");
    scene.Runtime().windowManager.Show("GP_Menu", true);
    scene.OpenShop();
    // Cleared after the shop has opened, so only the events of closing are judged.
    log.events.clear();
    scene.CloseShop();
    EXPECT_TRUE(level().IsPaused());
    // The level was paused before the shop came, so closing must not resume it, and it sends no
    // "closed" either.
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ShopTest, InTheMenusTheShopNeitherPausesNorResumes) {
    scene.OpenShop();
    EXPECT_NE(scene.Runtime().windowManager.FindActiveWindow("Shop"), nullptr);
    // Without a level there is no "paused" between the two events, and closing sends nothing at
    // all.
    EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "opened"}));
    log.events.clear();
    scene.CloseShop();
    EXPECT_EQ(scene.Runtime().windowManager.FindActiveWindow("Shop"), nullptr);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(level().IsRunning());
}

TEST_F(ShopTest, TheOfferWallButtonOpensTheOfferWallOverTheShop) {
    scene.OpenShop();
    scene.shop->OnButton(gcWindow_Shop::kOfferwallId);
    scene.Run(40);
    const auto& active = scene.Runtime().windowManager.ActiveWindows();
    // The fatal check guards the front() below, which must not be called on an empty list.
    ASSERT_GE(active.size(), 2u);
    EXPECT_EQ(active.front()->name, "Offerwall") << "on top";
    EXPECT_NE(scene.Runtime().windowManager.FindActiveWindow("Shop"), nullptr);
}

TEST_F(ShopTest, AShopOfItsOwnLendsItsGridToItsInputBotsAndTakesItBack) {
    // Reads the shipped description itself, so this window is built from the same data as the
    // game's shop but stands outside the window manager.
    std::ifstream file(scene.resources.Resources() / "data/share/main/windows/shop.xml");
    const std::string description{std::istreambuf_iterator<char>(file), {}};
    auto own = testkit::LoadTestWindow<gcWindow_Shop>(description);
    ASSERT_EQ(own->Pages().Items().size(), 6u);
    ASSERT_TRUE(own->HasPagesInInputBots());
    ASSERT_EQ(own->InputBots().Count(), 1u);
    // The input bots hold the address of the window's own grid, so it is lent to them and not
    // copied.
    EXPECT_EQ(own->InputBots().ObjectAt(0), &own->Pages());
    // Activated first, so that the deletion below is tested on a window in use.
    own->Activate();
    own.reset();  // the grid is deleted once, by the window
}

}  // namespace
