#pragma once

#include <memory>
#include <pugixml.hpp>

namespace ZAR {

class ZC_GUI_OBJECT;

// The reader table's rows for the text-input line, the drop-down list, the progress bar and
// the two sliders: each checks its required attributes, builds the widget, applies its own
// settings and the shared ones; none, with one stderr line, when something required is
// missing.
std::unique_ptr<ZC_GUI_OBJECT> ReadLineBox(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> ReadListBox(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> ReadProgressBar(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> ReadSlider13(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> ReadSimpleSlider(const pugi::xml_node& element);

}  // namespace ZAR
