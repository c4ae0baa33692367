#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "game/screens/LabelFormat.h"
#include "game/screens/ScreenWindow.h"
#include "game/shell/ScreenInterfaces.h"

// The level result ("GP_Finish", and "Tutorial_Finish" for the tutorial packs): the level's
// time, hints, errors and coins, the best time, the level's number (label 9, its own text the
// format of one integer) and the player's coins; one to three stars by the errors, which pop
// in one after another once the window is in place; next level (1), play again (2, after a
// confirmation) and the level list (3). The win hands it the level's counters before it shows.
class gcWindow_GameFinish : public ScreenWindow, public LevelResultWindow {
public:
    static constexpr const char* kType = "TWindow_GameFinish";
    static constexpr const char* kRestartConfirm = "Confirm_Restart_In_Finish";
    enum Label : int32_t {
        kTimeLabel = 4,
        kHintsLabel = 5,
        kErrorsLabel = 6,
        kCoinsLabel = 7,
        kBestLabel = 8,
        kNumberLabel = 9,
        kMoneyLabel = 10,
    };
    enum Button : int32_t { kNext = 1, kRestart = 2, kLevels = 3 };
    static constexpr size_t kNumberCapacity = 512;

    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    // The settings; the animated stars are the images "star_one", "star_two", "star_three"
    // name, up to the first that names none.
    void OnLoadSettings(const pugi::xml_node& settings) override;
    // Fills the labels, hides the animated stars and shows the star image of the result.
    void SetResult(const gcLevelResult* result) override;
    void OnShowBegin() override;
    // Starts each star's pulse and show, "star_time" apart.
    void OnShowEnd() override;
    void OnButton(int32_t widgetId) override;
    void OnRestartAnswer(int32_t result);

    // The stars of the result: 3 without errors, 2 for one, else 1; 0 without a result.
    int32_t StarCount() const;
    const std::vector<ZAR::ZC_GUI_IMAGE*>& Stars() const { return stars_; }
    const ZAR::ZCPropertyMap& Settings() const { return settings_; }
    const LabelFormat& NumberFormat() const { return number_; }

private:
    void FillEarnings();
    void ShowStarImage(int32_t stars);
    // Through the fade: this window hides, then `next` runs.
    void LeaveThroughFade(void (*next)(gcGame& game));

    const gcLevelResult* result_ = nullptr;
    LabelFormat number_{kNumberCapacity};
    ZAR::ZCPropertyMap settings_;
    std::vector<ZAR::ZC_GUI_IMAGE*> stars_;
};
