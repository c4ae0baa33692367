/*
 * Writes and reads the XML list that ties a font name to its texture and descriptor, and splits
 * the resource names used there. Both directions use the attributes "name", "texture" and "xml" on
 * the children of a "fonts" root, so a change to one function needs the same change in the other.
 * Errors come back as false with a message that starts with the path.
 */
#include "tools/fontbake/FontsList.h"

#include <pugixml.hpp>

namespace fontbake {

bool WriteFontsList(const std::string& path, const std::vector<FontsListEntry>& entries,
                    std::string& error) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node fonts = doc.append_child("fonts");
    for (const FontsListEntry& entry : entries) {
        pugi::xml_node font = fonts.append_child("font");
        font.append_attribute("name") = entry.name.c_str();
        font.append_attribute("texture") = entry.texture.c_str();
        font.append_attribute("xml") = entry.xml.c_str();
    }
    if (!doc.save_file(path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

bool ReadFontsList(const std::string& path, std::vector<FontsListEntry>& entries,
                   std::string& error) {
    pugi::xml_document doc;
    // The parse result converts to false both when the file cannot be opened and when its XML is
    // malformed; description() tells which.
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description();
        return false;
    }
    pugi::xml_node fonts = doc.child("fonts");
    if (!fonts) {
        error = path + ": no \"fonts\" element";
        return false;
    }
    // Cleared only once the document has proved usable, so a failed read leaves the caller's
    // entries as they were.
    entries.clear();
    for (pugi::xml_node font : fonts.children()) {
        // Skips nodes such as stray text. The element's own name is not checked, so any child
        // element counts as an entry.
        if (font.type() != pugi::node_element) continue;
        entries.push_back({font.attribute("name").as_string(),
                           font.attribute("texture").as_string(),
                           font.attribute("xml").as_string()});
    }
    return true;
}

// Splits at the first blank, so a file name may contain further blanks but a folder may not: "a b
// c.png" gives "b c.png".
std::string EntryFileName(const std::string& resourceName) {
    size_t blank = resourceName.find(' ');
    return blank == std::string::npos ? resourceName : resourceName.substr(blank + 1);
}

std::string EntryFolder(const std::string& resourceName) {
    size_t blank = resourceName.find(' ');
    return blank == std::string::npos ? "" : resourceName.substr(0, blank);
}

}  // namespace fontbake
