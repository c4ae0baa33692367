#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/gListener.h"
#include "game/screens/ScreenWindow.h"

namespace ZAR {
class gBroadcaster;
class ZCProperty;
}  // namespace ZAR

// The money bar ("Sumie") of the menu screens: the stars of the regular packs (label 1) and
// the current player's coins (label 2), which follow every change of the statistic "money"
// for the window's whole life, shown or not.
class gcWindow_BarMoney : public ScreenWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_SUNIME";
    static constexpr int32_t kStarsLabel = 1;
    static constexpr int32_t kMoneyLabel = 2;

    // Listens to the application's event hub (statistic changes) until destroyed.
    gcWindow_BarMoney();
    ~gcWindow_BarMoney() override;

    void OnLoadGui(const pugi::xml_node& gui) override;
    void OnShowBegin() override;
    void OnButton(int32_t) override {}
    void OnStatisticChanged(std::string key, const ZAR::ZCProperty* value);

    const ZAR::gListener& Listener() const { return listener_; }

private:
    ZAR::gListener listener_;
    ZAR::gBroadcaster* hub_ = nullptr;
    ZAR::ZC_GUI_WLABEL* money_ = nullptr;
    ZAR::ZC_GUI_WLABEL* stars_ = nullptr;
};
