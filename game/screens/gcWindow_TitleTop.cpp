/*
 * Draws two lines of text straight from fonts and does its own hit test for the lower one, which
 * is not a widget. Loading the settings supplies fonts, colours and shift, activation measures the
 * change line, and Refresh fetches the greeting for the current player. Render and the hit test
 * both start from TextOrigin, so the box follows the text when the anchor moves. Mouse moves set
 * hovering_, and a release acts on it.
 */
#include "game/screens/gcWindow_TitleTop.h"

#include <cmath>

#include "engine/graphics/ZC_FONT.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/math/Color.h"
#include "game/screens/ProfileNameDialog.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/StyledFont.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcRuntime.h"

namespace {

const bool kRegistered = (gcWindow_TitleTop::Register(), true);

// Cuts towards zero, so 12.9 becomes 12 and -12.9 becomes -12; the box edges are thus whole
// numbers.
int32_t Truncated(float value) {
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace

void gcWindow_TitleTop::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_TitleTop::Create() {
    return std::make_unique<gcWindow_TitleTop>();
}

void gcWindow_TitleTop::OnLoadGui(const pugi::xml_node&) {
    ZAR::ZC_GUI_OBJECT* widget = Root() ? Root()->FindById(kAnchorId) : nullptr;
    // Points into the widget's own transform, so it is valid only while that widget lives. It is
    // null without widget 1, and the shift alone then places the texts.
    anchor_ = widget ? &widget->transform : nullptr;
}

void gcWindow_TitleTop::OnLoadSettings(const pugi::xml_node& settings) {
    if (pugi::xml_attribute color = settings.attribute("text_color_highlight"))
        highlight_ = ZAR::ParseHexColor(color.as_string());
    if (pugi::xml_attribute shift = settings.attribute("shift")) shift_.Parse(shift.as_string());
    const gcRuntime* runtime = ScreenRuntime();
    const ZAR::ZC_FONT_LIBRARY* fonts = runtime ? &runtime->fontLibrary : nullptr;
    medium_.Load(settings.child("font_med"), fonts);
    big_.Load(settings.child("font_big"), fonts);
    // The resting colour is the medium style's own, so this must follow its Load. An absent
    // highlight attribute leaves the highlight opaque white.
    normal_ = medium_.color;
    current_ = normal_;
}

// The box size is measured here and not at each mouse move, so a new font or text fits its box
// only after another activation.
void gcWindow_TitleTop::OnActivate() {
    if (const gcRuntime* runtime = ScreenRuntime())
        changeText_ = runtime->stringTable.LookupWide(kChangeKey);
    // Without the medium font there is no change line, and so no box to hover.
    halfWidth_ = medium_.font ? static_cast<float>(medium_.font->MeasureLine(changeText_) / 2) : 0;
    halfLine_ = medium_.font ? static_cast<float>(medium_.font->lineHeight / 2) : 0;
}

void gcWindow_TitleTop::Refresh() {
    const gcRuntime* runtime = ScreenRuntime();
    if (!runtime) return;
    const ZCPlayer* player = runtime->playerManager.GetCurrentPlayer();
    // With a player the text is a format into which Render puts playerName_; without one that name
    // is empty.
    greeting_ = runtime->stringTable.LookupWide(player ? kHelloProfileKey : kHelloKey);
    playerName_ = player ? player->name : std::wstring();
}

void gcWindow_TitleTop::TextOrigin(float& x, float& y) const {
    x = shift_.x;
    y = shift_.y;
    if (!anchor_) return;
    // Only the world position is used, not rotation or scale: a shift of (10, 20) and an anchor at
    // (400, 50) give (410, 70).
    const ZAR::ZS_TRANSFORM3 world = anchor_->GetWorld();
    x += world.posX;
    y += world.posY;
}

// Zero without the big font, which moves the change line up to where the greeting would start.
float gcWindow_TitleTop::BigLineHeight() const {
    return big_.font ? static_cast<float>(big_.font->lineHeight) : 0.0f;
}

void gcWindow_TitleTop::Render() {
    // The base class draws first, so the texts lie over the window's widgets.
    ZCWindow::Render();
    float x = 0, y = 0;
    TextOrigin(x, y);
    if (big_.font) {
        StyledFont font(*big_.font, big_.color, big_.alignment);
        font->DrawFormat(x, y, greeting_.c_str(), {playerName_});
    }
    if (medium_.font && !changeText_.empty()) {
        StyledFont font(*medium_.font, current_, medium_.alignment);
        font->DrawText(x, y + BigLineHeight(), changeText_);
    }
}

bool gcWindow_TitleTop::IsOverChangeLine(float px, float py) const {
    if (!medium_.font) return false;
    float x = 0, y = 0;
    TextOrigin(x, y);
    const float centre = y + 0.7f * halfLine_;
    return Truncated(x - halfWidth_) < px && px < Truncated(x + halfWidth_) &&
           Truncated(centre - halfLine_) < py &&
           py < Truncated(centre + halfLine_ + BigLineHeight());
}

void gcWindow_TitleTop::SetHover(bool hovering) {
    hovering_ = hovering;
    current_ = hovering ? highlight_ : normal_;
}

ZAR::ZS_GUI_EVENT* gcWindow_TitleTop::OnMouseMove() {
    ZCWindow::OnMouseMove();
    float px = 0, py = 0;
    ZAR::PointerPosition(px, py);
    SetHover(IsOverChangeLine(px, py));
    return nullptr;
}

ZAR::ZS_GUI_EVENT* gcWindow_TitleTop::OnMouseUp(int32_t button) {
    ZAR::ZS_GUI_EVENT* event = ZCWindow::OnMouseUp(button);
    // Relies on the hover state of the last mouse move and does not test the position again.
    if (button == 1 && hovering_) OnButton(kChangeProfileId);
    return event;
}

void gcWindow_TitleTop::OnDisable() {
    // A window disabled under the pointer would otherwise keep its highlight and go on counting as
    // hovered.
    SetHover(false);
}

void gcWindow_TitleTop::OnButton(int32_t widgetId) {
    // The hover test is repeated here, so an event from a widget with the same id does nothing
    // while the pointer is off the line.
    if (widgetId == kChangeProfileId && hovering_) ChangeProfile();
}

void gcWindow_TitleTop::ChangeProfile() {
    gcRuntime* runtime = ScreenRuntime();
    if (!runtime || !manager) return;
    if (runtime->playerManager.GetCurrentPlayer())
        manager->Show(window_names::kPlayers, false);
    else
        profile_dialog::Show(*manager, *runtime,
                             ZAR::MakeClosure<&gcWindow_TitleTop::OnProfileName>(this));
}

void gcWindow_TitleTop::OnProfileName(int32_t result, const std::wstring& name) {
    gcGame* game = ScreenGame();
    // A dismissed dialog or a profile that could not be created leaves the screen as it is.
    if (result != 1 || !game || !profile_dialog::CreateCurrentProfile(*game, name)) return;
    if (manager) manager->Show(window_names::kPlayers, false);
}
