#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/ZCWindow.h"
#include "engine/scene/Closure.h"

namespace ZAR {

class ZC_GUI_BUTTON5;
class ZC_GUI_LINEBOX;
class ZC_GUI_WLABEL;

// A one-line text entry (widget 2, a line box) with OK (3) and cancel (4) buttons and an
// error label (5). The text is checked after every key: OK takes no click while the text is
// empty or the validator refuses it, and a refused text turns to the error colour and shows
// the label. The line box keeps the keyboard focus from the end of the show on, whatever is
// pressed. Answering hides the window when it was shown through the manager.
class ZCWindow_Editbox : public ZCWindow {
public:
    static constexpr const char* kType = "G_WINDOW_EDITBOX";
    static constexpr int32_t kLineBoxId = 2;
    static constexpr int32_t kOkId = 3;
    static constexpr int32_t kCancelId = 4;
    static constexpr int32_t kErrorLabelId = 5;
    // Characters a name may not hold.
    static constexpr const wchar_t* kForbiddenCharacters = L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:";

    // Both keep the keyboard focus on the line box: it is the dialog's one input.
    intptr_t OnMouseDown(int32_t button) override;
    ZS_GUI_EVENT* OnMouseUp(int32_t button) override;
    void OnLoadGui(const pugi::xml_node& gui) override;
    // "text_color", "text_color_error": hexadecimal ARGB without prefix (0 when malformed).
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnShowBegin() override;
    void OnShowEnd() override;
    void OnButton(int32_t widgetId) override;

    // The line box's text; the caret after what it kept.
    void SetText(const std::wstring& text);
    std::wstring GetText() const;
    // The OK button's normal picture, or its disabled one (state 4, no click); the error
    // label only for a refused text that is not empty.
    void SetInputValid(bool valid);
    // Whether the present text may be confirmed: not empty and not refused.
    bool IsInputValid() const;

    ZC_GUI_LINEBOX* LineBox() const { return lineBox_; }
    ZC_GUI_BUTTON5* OkButton() const { return ok_; }
    ZC_GUI_BUTTON5* CancelButton() const { return cancel_; }
    ZC_GUI_WLABEL* ErrorLabel() const { return errorLabel_; }

    uint32_t textColor = 0xFFFFFFFFu;
    uint32_t errorTextColor = 0xFFFF0000u;
    // 1 for OK, 0 for cancel, with the text.
    Closure<void(int32_t result, const std::wstring& text)> resultDelegate;
    // Optional: whether a (non-empty) text is accepted.
    Closure<bool(const std::wstring& text)> validator;

private:
    void CheckText();
    void KeepFocus();

    ZC_GUI_LINEBOX* lineBox_ = nullptr;
    ZC_GUI_BUTTON5* ok_ = nullptr;
    ZC_GUI_BUTTON5* cancel_ = nullptr;
    ZC_GUI_WLABEL* errorLabel_ = nullptr;
};

}  // namespace ZAR
