#pragma once

#include <memory>
#include <pugixml.hpp>
#include <span>

namespace ZAR {

class ZC_GUI_OBJECT;
class ZC_GUI_SCENE;
class ZC_STRING_TABLE;

// The deepest "CONTEXT" nesting read; deeper widgets are skipped with a message.
constexpr int kMaxGuiDepth = 64;

// Reads one widget element of a kind. Checks the kind's required attributes, constructs the
// widget, applies its own settings and the shared ones (ApplyCommonGuiAttributes); none, with
// one stderr line naming the element, when something required is missing.
using GuiReaderFunction = std::unique_ptr<ZC_GUI_OBJECT> (*)(const pugi::xml_node& element);

// One row of the reader table: an element name (compared without case) and its reader; a row
// without a reader is a kind this engine does not build yet, skipped with a message.
struct GuiReaderRow {
    const char* element;
    GuiReaderFunction read;
};

// The widget of one description element, owned by the caller; none for an unknown kind, a
// kind without a reader or a missing required attribute (each with one stderr line).
std::unique_ptr<ZC_GUI_OBJECT> LoadGuiObject(const pugi::xml_node& element);

// The settings every kind shares, in this order: "TRANSFORM", "SIZE", "POSITION", "CONTEXT"
// (each child element that gives a widget is attached under this one), then "ENABLE" and
// "VISIBLE", which so reach the widgets "CONTEXT" built too.
void ApplyCommonGuiAttributes(ZC_GUI_OBJECT& widget, const pugi::xml_node& element);

// Builds every child element of the element under the scene's root, in document order (the
// root's former children are deleted; elements that give no widget are skipped), then
// rebuilds the scene's levels.
void LoadGuiScene(ZC_GUI_SCENE& scene, const pugi::xml_node& element);

// Gives every text label of the tree, the widget included, pre-order, the string table's text
// for its present text (a text that is no key stays). Nothing when either is missing. The one
// localisation of widget trees: windows, the window manager and page items all call it.
void LocalizeLabels(ZC_GUI_OBJECT* widget, const ZC_STRING_TABLE* table);

// The reader table, in the order the names are compared.
std::span<const GuiReaderRow> GuiReaderTable();

}  // namespace ZAR
