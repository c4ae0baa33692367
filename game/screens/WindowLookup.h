#pragma once

#include <string>

#include "engine/gui/ZCWindowManager.h"

namespace window_lookup {

// One line on stderr: the window of that name is not of the type the screen needs.
void ReportWrongClass(const std::string& name, const char* type);

template <class W>
W* Checked(ZAR::ZCWindow* window, const std::string& name) {
    if (!window) return nullptr;
    auto* typed = dynamic_cast<W*>(window);
    if (!typed) ReportWrongClass(name, W::kType);
    return typed;
}

}  // namespace window_lookup

// The loaded window of that name when it is of class W (a class with its "_type" as kType);
// none when there is none, and none with one line on stderr when it is of another class.
template <class W>
W* FindWindowAs(const ZAR::ZCWindowManager& windows, const std::string& name) {
    return window_lookup::Checked<W>(windows.FindWindow(name), name);
}

// The same among the shown windows.
template <class W>
W* FindActiveWindowAs(const ZAR::ZCWindowManager& windows, const std::string& name) {
    return window_lookup::Checked<W>(windows.FindActiveWindow(name), name);
}
