#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/ZCPropertyMap.h"
#include "game/screens/LabelFormat.h"
#include "game/screens/ScreenWindow.h"

// The index of the tip to show for a clock stamp. The process's random state is reseeded with
// the stamp; with one tip the index is 0 and the state stays; with more, the state advances
// once and the index is its value modulo one less than the count, so the last tip never comes
// up. None without tips.
std::optional<uint32_t> ChooseTipIndex(uint32_t stamp, uint32_t tipCount);

// The level intro ("GP_Start"): shown as a level starts, it pauses the level and shows the
// level's number (label 2, its own text the format of one integer) and a tip (label 3); button
// 1 closes it, and once it has closed the level resumes and the level's tutorial, if it has
// one, shows its first step.
class gcWindow_GameStart : public ScreenWindow {
public:
    static constexpr const char* kType = "TWindow_GameStart";
    static constexpr int32_t kNumberLabel = 2;
    static constexpr int32_t kTipLabel = 3;
    static constexpr int32_t kCloseButton = 1;
    static constexpr size_t kNumberCapacity = 512;

    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    // The tips: "settings" properties keyed "0", "1" ..., each a string-table key.
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnShowBegin() override;
    void OnHideEnd() override;
    void OnButton(int32_t widgetId) override;

    const ZAR::ZCPropertyMap& Tips() const { return tips_; }
    const LabelFormat& NumberFormat() const { return number_; }

private:
    void ShowTip();

    LabelFormat number_{kNumberCapacity};
    ZAR::ZCPropertyMap tips_;
};
