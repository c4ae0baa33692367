/*
 * Moves a one-page bitmap font between memory and its XML descriptor, looks up glyphs and kerning,
 * and checks the font for problems. ReadXml fills the vectors and calls Index itself; code that
 * fills them by hand must call Index before Find or Kerning, because Find is a binary search over
 * glyphs sorted by id and Kerning reads only the map that Index builds. WriteXml and Check work on
 * the vectors directly, and WriteXml keeps their present order.
 */
#include "tools/fontbake/BitmapFont.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>

namespace fontbake {

const BitmapGlyph* BitmapFont::Find(uint32_t id) const {
    // Yields the first glyph whose id is not below the wanted one, so the id is compared again:
    // with glyphs 65 and 67, a search for 66 lands on 67 and returns null. The pointer refers into
    // `glyphs` and goes stale when that vector grows or is sorted again.
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), id,
                               [](const BitmapGlyph& g, uint32_t v) { return g.id < v; });
    return it != glyphs.end() && it->id == id ? &*it : nullptr;
}

int BitmapFont::Kerning(uint32_t first, uint32_t second) const {
    // The pair is ordered, so 65 before 86 and 86 before 65 are separate entries. Changes to
    // `kernings` do not show here until Index runs again.
    auto it = kerningIndex_.find({first, second});
    return it == kerningIndex_.end() ? 0 : it->second;
}

void BitmapFont::Index() {
    // The sort is stable, so among glyphs of equal id the one listed first stays first and is the
    // one Find returns. For repeated kerning pairs it is the reverse: the last amount overwrites
    // the others in the map.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const BitmapGlyph& a, const BitmapGlyph& b) { return a.id < b.id; });
    // Without clearing, pairs since removed from `kernings` would still be found.
    kerningIndex_.clear();
    for (const KerningPair& k : kernings) kerningIndex_[{k.first, k.second}] = k.amount;
}

bool BitmapFont::WriteXml(const std::string& path, std::string& error) const {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node font = doc.append_child("font");

    pugi::xml_node info = font.append_child("info");
    info.append_attribute("face") = face.c_str();
    info.append_attribute("size") = size;
    info.append_attribute("bold") = bold ? 1 : 0;
    info.append_attribute("italic") = 0;
    info.append_attribute("charset") = "";
    info.append_attribute("unicode") = 1;
    info.append_attribute("stretchH") = 100;
    info.append_attribute("smooth") = 1;
    info.append_attribute("aa") = 1;
    std::string pad = std::to_string(padding);
    // The format has one padding value per side and one spacing value per direction; the single
    // numbers held here are repeated, so padding 2 becomes "2,2,2,2".
    info.append_attribute("padding") = (pad + "," + pad + "," + pad + "," + pad).c_str();
    std::string gap = std::to_string(spacing);
    info.append_attribute("spacing") = (gap + "," + gap).c_str();
    info.append_attribute("outline") = 0;

    pugi::xml_node common = font.append_child("common");
    common.append_attribute("lineHeight") = lineHeight;
    common.append_attribute("base") = base;
    common.append_attribute("scaleW") = scaleW;
    common.append_attribute("scaleH") = scaleH;
    common.append_attribute("pages") = 1;
    common.append_attribute("packed") = 0;
    // Glyph coverage in alpha, colour channels all one: white glyphs that the engine tints.
    common.append_attribute("alphaChnl") = 0;
    // In this format 4 is the code for a channel set to one and 0 the code for a channel that
    // holds the glyph.
    common.append_attribute("redChnl") = 4;
    common.append_attribute("greenChnl") = 4;
    common.append_attribute("blueChnl") = 4;

    pugi::xml_node page = font.append_child("pages").append_child("page");
    page.append_attribute("id") = 0;
    page.append_attribute("file") = pageFile.c_str();

    pugi::xml_node chars = font.append_child("chars");
    chars.append_attribute("count") = static_cast<unsigned>(glyphs.size());
    for (const BitmapGlyph& g : glyphs) {
        pugi::xml_node c = chars.append_child("char");
        c.append_attribute("id") = g.id;
        c.append_attribute("x") = g.x;
        c.append_attribute("y") = g.y;
        c.append_attribute("width") = g.width;
        c.append_attribute("height") = g.height;
        c.append_attribute("xoffset") = g.xoffset;
        c.append_attribute("yoffset") = g.yoffset;
        c.append_attribute("xadvance") = g.xadvance;
        c.append_attribute("page") = 0;
        // A bit mask of the channels holding the glyph: blue 1, green 2, red 4 and alpha 8 add up
        // to 15, meaning all of them.
        c.append_attribute("chnl") = 15;
    }

    pugi::xml_node kerns = font.append_child("kernings");
    kerns.append_attribute("count") = static_cast<unsigned>(kernings.size());
    for (const KerningPair& k : kernings) {
        pugi::xml_node e = kerns.append_child("kerning");
        e.append_attribute("first") = k.first;
        e.append_attribute("second") = k.second;
        e.append_attribute("amount") = k.amount;
    }

    if (!doc.save_file(path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

bool BitmapFont::ReadXml(const std::string& path, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description();
        return false;
    }
    // Skips the XML declaration that WriteXml puts ahead of the root. Both error exits come before
    // the reset below, so a failed read leaves the previous font untouched.
    pugi::xml_node font = doc.document_element();
    if (std::string(font.name()) != "font") {
        error = path + ": root element is not \"font\"";
        return false;
    }
    *this = BitmapFont();
    pugi::xml_node info = font.child("info");
    face = info.attribute("face").as_string();
    size = info.attribute("size").as_int();
    bold = info.attribute("bold").as_int() != 0;
    // The conversion stops at the comma, so "2,2,2,2" reads as 2. A file with unequal sides, such
    // as "1,2,3,4", keeps just the first value.
    padding = info.attribute("padding").as_int();
    spacing = info.attribute("spacing").as_int();
    pugi::xml_node common = font.child("common");
    lineHeight = common.attribute("lineHeight").as_int();
    base = common.attribute("base").as_int();
    scaleW = common.attribute("scaleW").as_int();
    scaleH = common.attribute("scaleH").as_int();
    // Only the first page is taken. A missing element gives a null node whose attributes read as
    // empty, which Check then reports as "no page file".
    pageFile = font.child("pages").first_child().attribute("file").as_string();
    for (pugi::xml_node c : font.child("chars").children()) {
        BitmapGlyph g;
        g.id = c.attribute("id").as_uint();
        g.x = c.attribute("x").as_int();
        g.y = c.attribute("y").as_int();
        g.width = c.attribute("width").as_int();
        g.height = c.attribute("height").as_int();
        g.xoffset = c.attribute("xoffset").as_int();
        g.yoffset = c.attribute("yoffset").as_int();
        g.xadvance = c.attribute("xadvance").as_int();
        glyphs.push_back(g);
    }
    for (pugi::xml_node k : font.child("kernings").children()) {
        kernings.push_back({k.attribute("first").as_uint(), k.attribute("second").as_uint(),
                            k.attribute("amount").as_int()});
    }
    // The file may list its glyphs in any order; Find depends on this sort.
    Index();
    return true;
}

// Gathers the problems instead of stopping at the first; an empty result means none was found.
// BakeAll shows only the front entry, so the order of the tests decides which message is seen.
std::vector<std::string> BitmapFont::Check() const {
    std::vector<std::string> problems;
    if (lineHeight <= 0 || base <= 0 || scaleW <= 0 || scaleH <= 0) {
        problems.push_back("common lineHeight, base, scaleW and scaleH must be positive");
    }
    // The base is measured from the top of the line down to the baseline, so base 20 in a line of
    // 18 would put the baseline outside it.
    if (base > lineHeight) problems.push_back("base below the line");
    if (pageFile.empty()) problems.push_back("no page file");
    if (glyphs.empty()) problems.push_back("no glyphs");
    // Filled by the glyph loop and used again by the kerning loop, which must therefore come
    // later.
    std::set<uint32_t> ids;
    for (const BitmapGlyph& g : glyphs) {
        std::string name = "glyph " + std::to_string(g.id);
        if (!ids.insert(g.id).second) problems.push_back(name + " repeated");
        // Touching the border is allowed: on a page 256 wide, x 250 with width 6 ends at 256 and
        // passes, while width 7 fails.
        if (g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0 || g.x + g.width > scaleW ||
            g.y + g.height > scaleH) {
            problems.push_back(name + " lies outside the page");
        }
        if (g.xadvance < 0) problems.push_back(name + " has a negative advance");
    }
    // Cells must not share pixels, or one glyph shows part of another.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const BitmapGlyph& a = glyphs[i];
        // A cell without area, as a space may have, covers no pixels and may lie anywhere.
        if (a.width == 0 || a.height == 0) continue;
        // Starting after i tests each pair once; the work still grows with the square of the glyph
        // count.
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const BitmapGlyph& b = glyphs[j];
            if (b.width == 0 || b.height == 0) continue;
            // The strict comparisons let cells share a border: one at x 0 with width 10 and one at
            // x 10 do not overlap, since 10 < 10 is false.
            if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                b.y < a.y + a.height) {
                problems.push_back("glyphs " + std::to_string(a.id) + " and " +
                                   std::to_string(b.id) + " overlap");
            }
        }
    }
    for (const KerningPair& k : kernings) {
        if (!ids.count(k.first) || !ids.count(k.second)) {
            problems.push_back("kerning " + std::to_string(k.first) + "," +
                               std::to_string(k.second) + " names a missing glyph");
        }
        // Kerning returns 0 for an unlisted pair anyway, so such an entry has no effect.
        if (k.amount == 0) problems.push_back("kerning with amount 0");
    }
    return problems;
}

}  // namespace fontbake
