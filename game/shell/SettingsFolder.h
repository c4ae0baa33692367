#pragma once

#include <string>

// Where the user's saves go: $XDG_DATA_HOME (an absolute path), else $HOME/.local/share, then
// the company's folder and the product's, with a "/" at the end. Without a usable base, or when
// company or product is not one folder name, the path is empty and problem says why.
struct SettingsFolder {
    std::string path;
    std::string problem;
};

SettingsFolder FindSettingsFolder(const std::string& company, const std::string& product);
