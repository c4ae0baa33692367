/*
 * Gives screens short calls for changing widgets and windows that may be absent: each lookup
 * result is tested before use, and a miss ends the call quietly.
 */
#include "game/screens/ScreenWidgets.h"

#include <iostream>

#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/Utf8.h"

void ReportWidgetKind(const ZAR::ZCWindow& window, int32_t id, const char* expected) {
    std::cerr << "window \"" << window.name << "\": widget " << id << " is not " << expected
              << "; it is left alone\n";
}

ZAR::ZCWindow* ShowWindow(ZAR::ZCWindowManager* manager, const std::string& name,
                          bool immediate) {
    return manager ? manager->Show(name, immediate) : nullptr;
}

void HideShownWindow(ZAR::ZCWindowManager* manager, const std::string& name, bool immediate) {
    if (!manager) return;
    // Only the active windows are searched, so a window that is loaded but not shown gets no Hide
    // call.
    if (ZAR::ZCWindow* window = manager->FindActiveWindow(name)) window->Hide(immediate);
}

bool IsWindowShown(const ZAR::ZCWindowManager* manager, const std::string& name) {
    return manager && manager->FindActiveWindow(name) != nullptr;
}

void SetLabelText(const ZAR::ZC_GUI_OBJECT* root, int32_t id, const std::wstring& text) {
    // Labels take UTF-8, so wide text is converted and passed to the other overload.
    SetLabelText(root, id, ZAR::WideToUtf8(text));
}

void SetLabelText(const ZAR::ZC_GUI_OBJECT* root, int32_t id, const std::string& utf8) {
    // This lookup by root is silent when the widget is of another class, unlike the one that takes
    // a window.
    if (auto* label = FindWidget<ZAR::ZC_GUI_WLABEL>(root, id)) label->SetText(utf8);
}

void SetWidgetEnabled(const ZAR::ZC_GUI_OBJECT* root, int32_t id, bool enabled) {
    // No cast is made here, so a widget of any class can be switched.
    if (root)
        if (ZAR::ZC_GUI_OBJECT* widget = root->FindById(id)) widget->SetEnabled(enabled);
}
