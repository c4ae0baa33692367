#include "engine/gui/ZCWindow_Editbox.h"

#include "engine/gui/GuiValues.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/math/Color.h"

namespace ZAR {

namespace {

// The widget of that id when it is of the kind asked for; a widget of another kind counts as
// missing.
template <class Widget>
Widget* Bind(ZC_GUI_OBJECT* root, int32_t id, int32_t type) {
    ZC_GUI_OBJECT* widget = root ? root->FindById(id) : nullptr;
    return widget && widget->Type() == type ? dynamic_cast<Widget*>(widget) : nullptr;
}

}  // namespace

void ZCWindow_Editbox::OnLoadGui(const pugi::xml_node&) {
    lineBox_ = Bind<ZC_GUI_LINEBOX>(Root(), kLineBoxId, GUI_TYPE_LINEBOX);
    ok_ = Bind<ZC_GUI_BUTTON5>(Root(), kOkId, GUI_TYPE_BUTTON5);
    cancel_ = Bind<ZC_GUI_BUTTON5>(Root(), kCancelId, GUI_TYPE_BUTTON5);
    errorLabel_ = Bind<ZC_GUI_WLABEL>(Root(), kErrorLabelId, GUI_TYPE_WLABEL);
    if (lineBox_) {
        lineBox_->ignoreClicks = true;
        lineBox_->forbiddenCharacters = kForbiddenCharacters;
    }
}

void ZCWindow_Editbox::OnLoadSettings(const pugi::xml_node& settings) {
    if (settings.attribute("text_color"))
        textColor = ParseHexColor(settings.attribute("text_color").value());
    if (settings.attribute("text_color_error"))
        errorTextColor = ParseHexColor(settings.attribute("text_color_error").value());
}

void ZCWindow_Editbox::OnShowBegin() {
    if (lineBox_) {
        lineBox_->SetTextColor(textColor);
        lineBox_->SetText(L"");
    }
    SetInputValid(false);
}

void ZCWindow_Editbox::OnShowEnd() {
    if (lineBox_) lineBox_->SetFocus(true);
}

intptr_t ZCWindow_Editbox::OnMouseDown(int32_t button) {
    const intptr_t result = ZCWindow::OnMouseDown(button);
    KeepFocus();
    return result;
}

ZS_GUI_EVENT* ZCWindow_Editbox::OnMouseUp(int32_t button) {
    ZS_GUI_EVENT* event = ZCWindow::OnMouseUp(button);
    CheckText();
    KeepFocus();
    return event;
}

void ZCWindow_Editbox::KeepFocus() {
    // A press or click on a button takes the focus from its siblings, and the line box ignores
    // clicks: it is given the focus back after every press and release of a shown dialog.
    if (lineBox_ && IsShown() && !IsInTransition()) lineBox_->SetFocus(true);
}

void ZCWindow_Editbox::CheckText() {
    if (!lineBox_) return;
    const std::wstring text = lineBox_->GetText();
    if (text.empty()) {
        SetInputValid(false);
        return;
    }
    const bool accepted = !validator.IsSet() || validator(text);
    SetInputValid(accepted);
    if (validator.IsSet()) lineBox_->SetTextColor(accepted ? textColor : errorTextColor);
    if (cancel_) cancel_->ResetState();
}

bool ZCWindow_Editbox::IsInputValid() const {
    if (!lineBox_) return false;
    const std::wstring text = lineBox_->GetText();
    return !text.empty() && (!validator.IsSet() || validator(text));
}

void ZCWindow_Editbox::OnButton(int32_t widgetId) {
    if (widgetId == kOkId) {
        // Checked again at the click: the text or what the validator knows may have changed.
        if (!IsInputValid()) {
            SetInputValid(false);
            return;
        }
        resultDelegate(1, GetText());
    } else if (widgetId == kCancelId) {
        resultDelegate(0, GetText());
    } else {
        return;
    }
    HideThroughManager();
}

void ZCWindow_Editbox::SetText(const std::wstring& text) {
    if (!lineBox_) return;
    lineBox_->SetText(text);
    lineBox_->SetCaret(lineBox_->GetText().size());
}

std::wstring ZCWindow_Editbox::GetText() const {
    return lineBox_ ? lineBox_->GetText() : std::wstring();
}

void ZCWindow_Editbox::SetInputValid(bool valid) {
    if (!ok_) return;
    if (errorLabel_) errorLabel_->SetVisible(false);
    if (valid) {
        ok_->ResetState();
        return;
    }
    ok_->SetState(ZC_GUI_BUTTON5::kDisabled);
    if (errorLabel_ && !GetText().empty()) errorLabel_->SetVisible(true);
}

}  // namespace ZAR
