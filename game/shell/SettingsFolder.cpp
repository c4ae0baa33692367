#include "game/shell/SettingsFolder.h"

#include <cstdlib>

#include "engine/resources/DirectoryListing.h"

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The base folder of user data; empty when the environment names none.
std::string DataHome() {
    // A relative XDG_DATA_HOME is not to be used, like an empty one.
    const std::string xdg = Variable("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg;
    const std::string home = Variable("HOME");
    if (home.empty()) return "";
    return home + "/.local/share";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

SettingsFolder FindSettingsFolder(const std::string& company, const std::string& product) {
    if (!ZAR::IsPathComponent(company))
        return {"", "the option \"company\" (" + Quoted(company) + ") is not one folder name"};
    if (!ZAR::IsPathComponent(product))
        return {"", "the option \"product\" (" + Quoted(product) + ") is not one folder name"};
    std::string base = DataHome();
    if (base.empty()) return {"", "neither XDG_DATA_HOME nor HOME is set"};
    if (base.back() != '/') base += '/';
    return {base + company + "/" + product + "/", ""};
}
