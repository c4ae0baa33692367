#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/ZS_TEXT_STYLE.h"
#include "engine/gui/ZCWindow.h"
#include "engine/math/Vector.h"

// The title bar ("GG_WINDOW_TITLE_TOP", shown with the title screen): greets the current
// player by name and, under the greeting, offers a change-profile line that takes the
// highlight colour while the pointer is over it; a left release there opens the profiles
// window, or the profile-name dialog when there is no profile. The texts start at widget 1
// moved by "shift".
class gcWindow_TitleTop : public ZAR::ZCWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_TITLE_TOP";
    static constexpr int32_t kAnchorId = 1;
    static constexpr int32_t kChangeProfileId = 2;
    static constexpr const char* kHelloKey = "title_txt_hello";
    static constexpr const char* kHelloProfileKey = "title_txt_hello_profile";
    static constexpr const char* kChangeKey = "title_txt_profile_change";

    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    void Render() override;
    ZAR::ZS_GUI_EVENT* OnMouseUp(int32_t button) override;
    // Always none, so that the move reaches the windows below too.
    ZAR::ZS_GUI_EVENT* OnMouseMove() override;
    void OnLoadGui(const pugi::xml_node& gui) override;
    // "text_color_highlight" (hexadecimal ARGB), "shift" ("x y"), and the text styles
    // "font_med" (the change line) and "font_big" (the greeting).
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnDisable() override;
    // The greeting and the player's name, from the current player.
    void Refresh() override;
    // The change text and its box.
    void OnActivate() override;
    void OnButton(int32_t widgetId) override;

    // The profiles window, or the profile-name dialog without a profile.
    void ChangeProfile();
    // Whether a point lies in the change line's box.
    bool IsOverChangeLine(float px, float py) const;

    const ZAR::ZS_TEXT_STYLE& MediumStyle() const { return medium_; }
    const ZAR::ZS_TEXT_STYLE& BigStyle() const { return big_; }
    uint32_t HighlightColor() const { return highlight_; }
    uint32_t NormalColor() const { return normal_; }
    uint32_t CurrentColor() const { return current_; }
    const std::wstring& Greeting() const { return greeting_; }
    const std::wstring& PlayerName() const { return playerName_; }
    const std::wstring& ChangeText() const { return changeText_; }
    // Where the texts start: widget 1's world position moved by the shift.
    void TextOrigin(float& x, float& y) const;

private:
    void SetHover(bool hovering);
    void OnProfileName(int32_t result, const std::wstring& name);
    float BigLineHeight() const;

    ZAR::ZS_TEXT_STYLE medium_;
    ZAR::ZS_TEXT_STYLE big_;
    uint32_t highlight_ = 0xFFFFFFFFu;
    uint32_t normal_ = 0xFFFFFFFFu;
    ZAR::ZS_VECTOR2 shift_;
    ZAR::ZS_TRANSFORM3* anchor_ = nullptr;
    std::wstring greeting_;
    std::wstring playerName_;
    std::wstring changeText_;
    uint32_t current_ = 0xFFFFFFFFu;
    float halfWidth_ = 0.0f;
    float halfLine_ = 0.0f;
    bool hovering_ = false;
};
