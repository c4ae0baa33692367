#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace ZAR {
class ZCWindow;
}

// The game's creator of windows by "_type", for the types the window factory does not know:
// one table from type name (compared exactly) to the class's creator. The engine's simple
// window and edit box are rows from the start; each screen adds its own row with a
// WindowTypeRegistrar at static initialisation (the game is an object library, so no
// registrar is lost in linking).
using WindowTypeCreator = std::unique_ptr<ZAR::ZCWindow> (*)();

// Adds or replaces the row of a type.
void RegisterWindowType(const std::string& type, WindowTypeCreator creator);
bool IsWindowTypeRegistered(const std::string& type);

// The window manager's fallback creator: a new window of the document's first element's
// "_type" that has read the element and computed its placements. None without "_type",
// without "_name" (the creator makes no window without a name) or for a type not in the table.
std::unique_ptr<ZAR::ZCWindow> CreateWindowByType(const pugi::xml_document& document);

// A new window of class W, for the table's rows.
template <class W>
std::unique_ptr<ZAR::ZCWindow> MakeWindow() {
    return std::make_unique<W>();
}

// Registers a row when constructed; a screen keeps one as a static object:
//   const WindowTypeRegistrar kShopType{"GG_WINDOW_SHOP", &MakeWindow<gcWindow_Shop>};
struct WindowTypeRegistrar {
    WindowTypeRegistrar(const char* type, WindowTypeCreator creator) {
        RegisterWindowType(type, creator);
    }
};
