#pragma once

#include <cstdint>
#include <string>

#include "game/screens/ScreenWindow.h"

// The lives bar ("Heart") of the menu screens: the current player's lives (label 1) and the
// time to the next life, or the full-lives text while no life is due (label 2, whose own text
// is the key of that text). Refreshed as it shows and once a second; any button shows the
// feedback "FeedBack_Heart", which hides again once it has appeared.
class gcWindow_BarHealth : public ScreenWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_HEALTH";
    static constexpr const char* kFeedback = "FeedBack_Heart";
    static constexpr int32_t kLivesLabel = 1;
    static constexpr int32_t kCountdownLabel = 2;

    void OnLoadGui(const pugi::xml_node& gui) override;
    void OnShowBegin() override;
    void OnUpdate() override;
    void OnButton(int32_t widgetId) override;

    // The labels from the current player's lives; nothing without a player.
    void RefreshLives();
    float Accumulator() const { return accumulator_; }
    const std::wstring& FullLivesText() const { return fullText_; }

private:
    static void OnFeedbackShown(void* feedback);

    float accumulator_ = 0.0f;
    std::wstring fullText_;
    ZAR::ZC_GUI_WLABEL* countdown_ = nullptr;
    ZAR::ZC_GUI_WLABEL* lives_ = nullptr;
};
