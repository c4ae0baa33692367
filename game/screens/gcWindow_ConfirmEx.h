#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/ZCWindow_Confirm.h"

namespace ZAR {
class ZC_FONT;
}

// A confirmation ("GG_WINDOW_CONFIRM_EX") that also draws one extra line, such as the name of
// the profile it asks about, centred on the window's placement in a font of the fonts list
// ("font_extra_text" of the settings; "extra_text_color", hexadecimal ARGB, gives its colour,
// else the font's own). The line is drawn as it stands, never read as a format.
class gcWindow_ConfirmEx : public ZAR::ZCWindow_Confirm {
public:
    static constexpr const char* kType = "GG_WINDOW_CONFIRM_EX";

    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    void Render() override;
    void OnLoadSettings(const pugi::xml_node& settings) override;
    // Finds the font by name.
    void OnActivate() override;

    void SetExtraText(const std::wstring& text) { extraText_ = text; }
    const std::wstring& ExtraText() const { return extraText_; }
    const std::string& FontName() const { return fontName_; }
    ZAR::ZC_FONT* Font() const { return font_; }
    // Where the line is drawn.
    void ExtraTextOrigin(float& x, float& y) const;

private:
    std::wstring extraText_;
    std::string fontName_;
    ZAR::ZC_FONT* font_ = nullptr;
    bool hasColor_ = false;
    uint32_t color_ = 0xFFFFFFFFu;
};
