#include "game/screens/ScreenWidgets.h"

#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/Utf8.h"

void SetLabelText(const ZAR::ZC_GUI_OBJECT* root, int32_t id, const std::wstring& text) {
    SetLabelText(root, id, ZAR::WideToUtf8(text));
}

void SetLabelText(const ZAR::ZC_GUI_OBJECT* root, int32_t id, const std::string& utf8) {
    if (auto* label = FindWidget<ZAR::ZC_GUI_WLABEL>(root, id)) label->SetText(utf8);
}

void SetWidgetEnabled(const ZAR::ZC_GUI_OBJECT* root, int32_t id, bool enabled) {
    if (root)
        if (ZAR::ZC_GUI_OBJECT* widget = root->FindById(id)) widget->SetEnabled(enabled);
}
