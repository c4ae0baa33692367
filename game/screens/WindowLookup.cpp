/*
 * Writes the diagnostic for Checked when a window exists but its cast fails.
 */
#include "game/screens/WindowLookup.h"

#include <iostream>

void window_lookup::ReportWrongClass(const std::string& name, const char* type) {
    std::cerr << "windows: \"" << name << "\" is not a window of type " << type << "; not used\n";
}
