#pragma once

#include <memory>
#include <pugixml.hpp>

#include "engine/gui/ZC_GUI_BUTTON5.h"

namespace ZAR {
class ZC_STRING_TABLE;
struct ZS_TRANSFORM3;
}  // namespace ZAR

namespace gameplay {

// The button of a control's description: its "BUTTON5" child, placed under the control's
// transform, its labels given their texts from the string table. None, with one stderr line
// naming the control, when the child is missing or gives no button.
std::unique_ptr<ZAR::ZC_GUI_BUTTON5> LoadControlButton(const pugi::xml_node& root,
                                                       ZAR::ZS_TRANSFORM3& parent,
                                                       const ZAR::ZC_STRING_TABLE* strings);

}  // namespace gameplay
