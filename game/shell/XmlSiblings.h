#pragma once

#include <pugixml.hpp>

// The lists of the game's data files start at the first child element of one name and go on
// with every element after it, whatever its name; other nodes (text) are passed over.
template <class Visit>
void ForEachFromFirst(const pugi::xml_node& parent, const char* name, Visit&& visit) {
    for (pugi::xml_node node = parent.child(name); node; node = node.next_sibling())
        if (node.type() == pugi::node_element) visit(node);
}

// Every child element, whatever its name.
template <class Visit>
void ForEachChildElement(const pugi::xml_node& parent, Visit&& visit) {
    for (pugi::xml_node node : parent.children())
        if (node.type() == pugi::node_element) visit(node);
}
