/*
 * Keeps a table from type name to creator function, filled by registration and searched when a
 * window is built from XML. The creator makes a bare window, which then reads the element it was
 * chosen by.
 */
#include "game/shell/WindowTypes.h"

#include <map>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZCWindow_Simple.h"

namespace {

using TypeTable = std::map<std::string, WindowTypeCreator>;

// Built on first use, which may come from another file's static initialisation.
TypeTable& Table() {
    static TypeTable table = {
        {ZAR::ZCWindow_Simple::kType, &MakeWindow<ZAR::ZCWindow_Simple>},
        {ZAR::ZCWindow_Editbox::kType, &MakeWindow<ZAR::ZCWindow_Editbox>},
    };
    return table;
}

// Passes over comments and declarations. Without an element it returns a null node, whose
// attributes are null too, so CreateWindowByType then gives none.
pugi::xml_node FirstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace

void RegisterWindowType(const std::string& type, WindowTypeCreator creator) {
    // A null creator is dropped, which lets CreateWindowByType call any row it finds unchecked.
    if (creator) Table()[type] = creator;
}

bool IsWindowTypeRegistered(const std::string& type) {
    return Table().count(type) != 0;
}

std::unique_ptr<ZAR::ZCWindow> CreateWindowByType(const pugi::xml_document& document) {
    const pugi::xml_node element = FirstElement(document);
    const pugi::xml_attribute type = element.attribute("_type");
    if (!type || !element.attribute("_name")) return nullptr;
    const auto found = Table().find(type.value());
    if (found == Table().end()) return nullptr;
    std::unique_ptr<ZAR::ZCWindow> window = found->second();
    window->Load(element);
    window->ComputeTransforms();
    return window;
}
