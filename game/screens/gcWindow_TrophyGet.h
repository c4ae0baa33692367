#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/ZS_TEXT_STYLE.h"
#include "engine/math/Vector.h"
#include "game/screens/LabelFormat.h"
#include "game/screens/ScreenWindow.h"
#include "game/shell/ScreenInterfaces.h"

// The trophy pop-up ("Trophy_Get"): announces a trophy just earned, the newest queued first:
// its title and description drawn in the window's two text styles, its icon (widget 2) and
// its coin bonus (label 3, its own text the format of one integer). It pauses a running level
// while it shows; button 1 closes it.
class gcWindow_TrophyGet : public ScreenWindow, public TrophyShowcase {
public:
    static constexpr const char* kType = "GG_WINDOW_TROPHY_GET";
    static constexpr int32_t kIcon = 2;
    static constexpr int32_t kBonusLabel = 3;
    static constexpr int32_t kCloseButton = 1;
    static constexpr size_t kBonusCapacity = 200;

    void AddTrophy(ZAR::G_TROPHY* trophy) override;

    // "fontTitle" and "fontDescription": a text style with a "shift" from the window's place.
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnLoadGui(const pugi::xml_node& gui) override;
    // Takes the newest pending trophy; nothing without one.
    void OnShowBegin() override;
    // The title and the description, drawn as they stand.
    void OnAfterRender() override;
    void OnButton(int32_t widgetId) override;
    void OnHideEnd() override;

    const std::vector<ZAR::G_TROPHY*>& Pending() const { return pending_; }
    const std::wstring& Title() const { return title_; }
    const std::wstring& Description() const { return description_; }
    const ZAR::ZS_TEXT_STYLE& TitleStyle() const { return titleStyle_; }
    const ZAR::ZS_TEXT_STYLE& DescriptionStyle() const { return descriptionStyle_; }
    const LabelFormat& BonusFormat() const { return bonus_; }

private:
    void DrawText(const ZAR::ZS_TEXT_STYLE& style, const ZAR::ZS_VECTOR2& shift,
                  const std::wstring& text) const;

    std::wstring title_;
    std::wstring description_;
    LabelFormat bonus_{kBonusCapacity};
    ZAR::ZS_TEXT_STYLE titleStyle_;
    ZAR::ZS_TEXT_STYLE descriptionStyle_;
    ZAR::ZS_VECTOR2 titleShift_;
    ZAR::ZS_VECTOR2 descriptionShift_;
    ZAR::ZC_GUI_WLABEL* bonusLabel_ = nullptr;
    ZAR::ZC_GUI_IMAGE* icon_ = nullptr;
    std::vector<ZAR::G_TROPHY*> pending_;
};
