/*
 * Runs a shop cell whose content follows the store item tier found for the player. The constructor
 * saves the layout's annotation and picture as fallbacks, then ReadTier fills the fields, writes
 * the widgets and sets the buy button. Refresh repeats that and reloads the scene's resources if
 * they were loaded. Activate and Deactivate pair loads with unloads through loaded_. No purchase
 * is made here; HitTest only reports a release on the buy button.
 */
#include "game/screens/gcPagesItem_Shop.h"

#include "engine/gui/GuiValues.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/scene/ZC_BASE.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/ScreenWidgets.h"
#include "game/shell/ZCStoreItem.h"
#include "game/shell/gcGame.h"

namespace {

constexpr const char* kRefillHint = "refill_hint";
constexpr const char* kLifeRefill = "life_refill";

}  // namespace

// Each test can only refuse. For example, an allowed and available "refill_hint" item that is not
// limited to gameplay passes the first two tests but fails the third when canRefillHints is false.
// Types other than the two named skip the last two tests.
bool IsShopItemBuyable(const std::string& type, bool allowed, bool available, bool gameplayOnly,
                       const ShopConditions& conditions) {
    if (!allowed || !available) return false;
    if (gameplayOnly && !conditions.levelRunning) return false;
    if (type == kRefillHint && !conditions.canRefillHints) return false;
    if (type == kLifeRefill && !conditions.livesRefilling) return false;
    return true;
}

ShopConditions CurrentShopConditions(gcPlayer& player) {
    ShopConditions conditions;
    if (gcGame* game = ScreenGame()) {
        conditions.levelRunning = game->Gameplay().IsRunning();
        conditions.canRefillHints = game->Gameplay().CanRefillHints();
    }
    // Update runs before the flag is read, so the answer is as of this call. Asking for the
    // conditions can therefore change the player's health state.
    player.health.Update();
    conditions.livesRefilling = player.health.refilling;
    return conditions;
}

gcPagesItem_Shop::gcPagesItem_Shop(const pugi::xml_node& node, int32_t index,
                                   const ZAR::ZC_STRING_TABLE* strings)
    : ZCPagesItem(node, index, strings), strings_(strings) {
    type_ = node.attribute("type").value();
    gameplayOnly_ = ZAR::GuiBool(node, "gameplayonly");
    if (ZAR::ZC_GUI_OBJECT* root = Root()) {
        // The defaults must be read before ReadTier, which overwrites these widgets.
        if (auto* label = FindWidget<ZAR::ZC_GUI_WLABEL>(root, kAnnotationId))
            defaultAnnotation_ = label->Text();
        if (auto* picture = FindWidget<ZAR::ZC_GUI_IMAGE>(root, kPictureId))
            defaultImage_ = picture->animation.TextureName();
    }
    ReadTier();
}

gcPagesItem_Shop::~gcPagesItem_Shop() = default;

void gcPagesItem_Shop::ReadTier() {
    const gcRuntime* runtime = ScreenRuntime();
    const ZCStoreItem* tier = runtime ? FindStoreItemForPlayer(*runtime, type_) : nullptr;
    if (tier) {
        annotation_ = strings_ ? strings_->LookupWide(tier->GetString("annotation"))
                               : std::wstring();
        price_ = tier->GetInt("price");
        priceText_ = std::to_string(price_);
        image_ = tier->GetString("image");
    } else {
        // With no tier the cell goes back to the layout's own texts and picture, with no price.
        annotation_ = defaultAnnotation_;
        price_ = 0;
        priceText_.clear();
        image_ = defaultImage_;
    }
    available_ = tier != nullptr;
    ShowTexts();
    SetChildVisible(kSoldOutId, !available_);
    SetChildVisible(kPictureId, true);
    SetChildVisible(kBuyId, available_);
    // available_ has to be set by now, because CanBuy reads it.
    UpdateEnabled(available_);
}

void gcPagesItem_Shop::ShowTexts() {
    ZAR::ZC_GUI_OBJECT* root = Root();
    if (!root) return;
    if (strings_) SetLabelText(root, kTitleId, strings_->LookupWide(type_));
    // An empty annotation or image name leaves the widget unchanged, whereas an empty price is
    // written so that the old one disappears.
    if (!annotation_.empty()) SetLabelText(root, kAnnotationId, annotation_);
    SetLabelText(root, kPriceId, priceText_);
    if (!image_.empty())
        if (auto* picture = FindWidget<ZAR::ZC_GUI_IMAGE>(root, kPictureId))
            picture->SetTexture(image_);
}

bool gcPagesItem_Shop::CanBuy(bool allowed) const {
    gcPlayer* player = ScreenPlayer();
    if (!player) return false;
    return IsShopItemBuyable(type_, allowed, available_, gameplayOnly_,
                             CurrentShopConditions(*player));
}

void gcPagesItem_Shop::UpdateEnabled(bool allowed) {
    // Without a player the button keeps its present state.
    if (!Root() || !ScreenPlayer()) return;
    SetWidgetEnabled(Root(), kBuyId, CanBuy(allowed));
}

void gcPagesItem_Shop::Refresh() {
    ReadTier();
    if (loaded_) {
        // Activate returns early while loaded_ is set, so Deactivate must clear it first.
        Deactivate();
        Activate();
    }
}

void gcPagesItem_Shop::Activate() {
    if (!scene || loaded_) return;
    // The texture name is set before the load so that the resources loaded match the current tier.
    ShowTexts();
    scene->LoadResources();
    loaded_ = true;
}

void gcPagesItem_Shop::Deactivate() {
    if (!loaded_) return;
    // loaded_ becomes true only past Activate's scene test, so the scene is not tested again.
    scene->UnloadResources();
    loaded_ = false;
}

int32_t gcPagesItem_Shop::HitTest(int32_t) {
    if (!scene) return 0;
    const ZAR::ZS_GUI_EVENT* event = scene->root->DispatchMouseUp();
    // A release on another widget, or on none, gives 0.
    return event && event->id == kBuyId ? ZAR::kBotStop : 0;
}
