/*
 * Turns a control's "BUTTON5" element into an owned button, hung under the control's transform and
 * labelled from the string table.
 */
#include "game/gameplay/ControlButton.h"

#include <cstdio>

#include "engine/gui/GuiReader.h"

namespace gameplay {

std::unique_ptr<ZAR::ZC_GUI_BUTTON5> LoadControlButton(const pugi::xml_node& root,
                                                       ZAR::ZS_TRANSFORM3& parent,
                                                       const ZAR::ZC_STRING_TABLE* strings) {
    std::unique_ptr<ZAR::ZC_GUI_OBJECT> widget;
    if (const pugi::xml_node element = root.child("BUTTON5")) widget = ZAR::LoadGuiObject(element);
    auto* button = dynamic_cast<ZAR::ZC_GUI_BUTTON5*>(widget.get());
    if (!button) {
        std::fprintf(stderr, "control file \"%s\": no \"BUTTON5\" button\n", root.name());
        return nullptr;
    }
    // Released only once the cast has succeeded; on the failure path `widget` still owns the
    // object and deletes it.
    widget.release();
    std::unique_ptr<ZAR::ZC_GUI_BUTTON5> owned(button);
    // A bare pointer, so `parent` has to outlive the button.
    owned->transform.parent = &parent;
    ZAR::LocalizeLabels(owned.get(), strings);
    return owned;
}

}  // namespace gameplay
