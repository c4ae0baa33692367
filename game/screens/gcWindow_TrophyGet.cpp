/*
 * Announces one queued trophy at each showing. AddTrophy only queues; OnShowBegin takes a trophy,
 * fills the texts, icon and bonus label and pauses the game, and OnHideEnd resumes it. The title
 * and description are drawn by hand after the widgets, so they need the styles from
 * OnLoadSettings.
 */
#include "game/screens/gcWindow_TrophyGet.h"

#include "engine/graphics/ZC_FONT.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "game/screens/StyledFont.h"
#include "game/shell/G_TROPHY.h"
#include "game/shell/WindowNames.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcRuntime.h"

namespace {

const WindowTypeRegistrar kTrophyGetType{gcWindow_TrophyGet::kType,
                                         &MakeWindow<gcWindow_TrophyGet>};

void LoadStyle(const pugi::xml_node& element, const ZAR::ZC_FONT_LIBRARY* fonts,
               ZAR::ZS_TEXT_STYLE& style, ZAR::ZS_VECTOR2& shift) {
    // An absent element leaves style and shift as they were, and an absent "shift" attribute
    // leaves just the shift.
    if (!element) return;
    style.Load(element, fonts);
    if (pugi::xml_attribute at = element.attribute("shift")) shift.Parse(at.value());
}

}  // namespace

void gcWindow_TrophyGet::AddTrophy(ZAR::G_TROPHY* trophy) {
    // The queue holds bare pointers and owns nothing, so a trophy must outlive its place in it.
    // One added twice is announced twice.
    if (trophy) pending_.push_back(trophy);
}

void gcWindow_TrophyGet::OnLoadSettings(const pugi::xml_node& settings) {
    const gcRuntime* runtime = Runtime();
    const ZAR::ZC_FONT_LIBRARY* fonts = runtime ? &runtime->fontLibrary : nullptr;
    LoadStyle(settings.child("fontTitle"), fonts, titleStyle_, titleShift_);
    LoadStyle(settings.child("fontDescription"), fonts, descriptionStyle_, descriptionShift_);
}

void gcWindow_TrophyGet::OnLoadGui(const pugi::xml_node&) {
    icon_ = FindImage(kIcon);
    bonusLabel_ = FindLabel(kBonusLabel);
}

void gcWindow_TrophyGet::OnShowBegin() {
    // With nothing pending, the earlier texts stay and no pause is sent.
    if (pending_.empty()) return;
    // Taken from the back: after A and then B are queued, this showing announces B and the next
    // one A.
    const ZAR::G_TROPHY* trophy = pending_.back();
    pending_.pop_back();
    title_ = Localized(trophy->name);
    description_ = Localized(trophy->desc);
    if (icon_) icon_->SetTexture(trophy->openIcon.TextureName());
    bonus_.Fill(bonusLabel_, {trophy->bonus});
    Command("gameplay::pause");
}

void gcWindow_TrophyGet::DrawText(const ZAR::ZS_TEXT_STYLE& style, const ZAR::ZS_VECTOR2& shift,
                                  const std::wstring& text) const {
    if (!style.font) return;
    StyledFont font(*style.font, style.color, style.alignment);
    // A window at (300, 200) with a shift of (20, -10) draws its text at (320, 190).
    font->DrawText(placement.posX + shift.x, placement.posY + shift.y, text);
}

void gcWindow_TrophyGet::OnAfterRender() {
    DrawText(titleStyle_, titleShift_, title_);
    DrawText(descriptionStyle_, descriptionShift_, description_);
}

void gcWindow_TrophyGet::OnButton(int32_t widgetId) {
    if (widgetId != kCloseButton || !manager) return;
    if (ZAR::ZCWindow* shown = manager->FindActiveWindow(window_names::kTrophyGet))
        shown->Hide(false);
}

void gcWindow_TrophyGet::OnHideEnd() {
    const gcGame* game = Game();
    // The pause at showing is sent with or without a level, but the resume needs a running one. A
    // paused level still counts as running.
    if (game && game->Gameplay().IsRunning()) Command("gameplay::resume");
}
