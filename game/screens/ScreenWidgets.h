#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {
class ZC_GUI_WLABEL;
}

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
