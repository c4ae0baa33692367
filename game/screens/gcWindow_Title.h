#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/ZCWindow.h"

// The title screen ("GG_WINDOW_TITLE"): play (button 1), options (2) and exit (3), with the
// title bar ("Title_Top") shown and hidden along with it. Play and options first make a
// profile through the profile-name dialog when there is none.
class gcWindow_Title : public ZAR::ZCWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_TITLE";
    static constexpr int32_t kPlayId = 1;
    static constexpr int32_t kOptionsId = 2;
    static constexpr int32_t kExitId = 3;

    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    void OnShowBegin() override;
    void OnHideBegin() override;
    void OnButton(int32_t widgetId) override;

    void OnPlay();
    void OnOptions();
    void OnExit();
    // True ends the main loop.
    void OnExitAnswer(bool yes);
    // The pack screen behind the fade; this window hides once the fade covers it.
    void StartFade();

private:
    enum class FollowUp { kPlay, kOptions };

    void AskForProfile(FollowUp followUp);
    void OnProfileName(int32_t result, const std::wstring& name);

    FollowUp followUp_ = FollowUp::kPlay;
};
