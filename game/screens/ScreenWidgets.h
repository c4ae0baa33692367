#pragma once

// What the screens share to reach their widgets and other windows: a widget by id is used
// only when it is of the class the screen expects, a window by name only while it is shown.

#include <cstdint>
#include <string>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {
class ZCWindowManager;
class ZC_GUI_WLABEL;
}  // namespace ZAR

// The widget of that id below the root when it is of class W; none otherwise.
template <class W>
W* FindWidget(const ZAR::ZC_GUI_OBJECT* root, int32_t id) {
    return root ? dynamic_cast<W*>(root->FindById(id)) : nullptr;
}

// The text of the label of that id, drawn as it stands; nothing when there is no such label.
void SetLabelText(const ZAR::ZC_GUI_OBJECT* root, int32_t id, const std::wstring& text);
void SetLabelText(const ZAR::ZC_GUI_OBJECT* root, int32_t id, const std::string& utf8);
// The enabled flag of the widget of that id and of its subtree.
void SetWidgetEnabled(const ZAR::ZC_GUI_OBJECT* root, int32_t id, bool enabled);

// One line on stderr: the window's widget of that id is not the kind the screen needs.
void ReportWidgetKind(const ZAR::ZCWindow& window, int32_t id, const char* expected);

// The widget of that id below the window's root when it is a W; none otherwise, with one line
// on stderr when there is a widget of that id of another class.
template <class W>
W* FindWidget(const ZAR::ZCWindow& window, int32_t id, const char* expected) {
    ZAR::ZC_GUI_OBJECT* root = window.Root();
    ZAR::ZC_GUI_OBJECT* widget = root ? root->FindById(id) : nullptr;
    if (!widget) return nullptr;
    W* typed = dynamic_cast<W*>(widget);
    if (!typed) ReportWidgetKind(window, id, expected);
    return typed;
}

// Shows the window of that name through the manager; nothing without a manager or a window.
ZAR::ZCWindow* ShowWindow(ZAR::ZCWindowManager* manager, const std::string& name,
                          bool immediate = false);
// Hides the shown window of that name; nothing when it is not shown.
void HideShownWindow(ZAR::ZCWindowManager* manager, const std::string& name, bool immediate);
// Whether the window of that name is shown (in the manager's active stack).
bool IsWindowShown(const ZAR::ZCWindowManager* manager, const std::string& name);
