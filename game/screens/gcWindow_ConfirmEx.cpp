/*
 * Draws one line of text over a confirmation window. OnLoadSettings keeps the font's name and
 * colour, OnActivate turns the name into a font, and Render uses both, so no line appears before
 * activation. Each of these calls the base class first.
 */
#include "game/screens/gcWindow_ConfirmEx.h"

#include "engine/graphics/ZC_FONT.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/math/Color.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/StyledFont.h"
#include "game/shell/gcRuntime.h"

namespace {

const bool kRegistered = (gcWindow_ConfirmEx::Register(), true);

}  // namespace

void gcWindow_ConfirmEx::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_ConfirmEx::Create() {
    return std::make_unique<gcWindow_ConfirmEx>();
}

void gcWindow_ConfirmEx::OnLoadSettings(const pugi::xml_node& settings) {
    ZCWindow_Confirm::OnLoadSettings(settings);
    fontName_ = settings.attribute("font_extra_text").as_string();
    // The attribute's presence sets the flag, since no value of color_ could itself mean "no
    // colour given".
    if (pugi::xml_attribute color = settings.attribute("extra_text_color")) {
        hasColor_ = true;
        color_ = ZAR::ParseHexColor(color.as_string());
    }
}

void gcWindow_ConfirmEx::OnActivate() {
    ZCWindow_Confirm::OnActivate();
    const gcRuntime* runtime = ScreenRuntime();
    // The font is borrowed from the runtime's library; without a runtime it is null and Render
    // skips the line.
    font_ = runtime ? runtime->fontLibrary.Find(fontName_) : nullptr;
}

void gcWindow_ConfirmEx::ExtraTextOrigin(float& x, float& y) const {
    const ZAR::ZS_TRANSFORM3 world = placement.GetWorld();
    x = world.posX;
    y = world.posY;
}

void gcWindow_ConfirmEx::Render() {
    // The base draws first so that the line lies on top of the window.
    ZCWindow_Confirm::Render();
    if (!font_ || extraText_.empty()) return;
    StyledFont font(*font_, hasColor_ ? color_ : font_->color, 4);
    float x = 0, y = 0;
    ExtraTextOrigin(x, y);
    font->DrawText(x, y, extraText_);
}
