#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fontbake {

// One glyph cell of a BMFont page.
struct BitmapGlyph {
    uint32_t id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
};

struct KerningPair {
    uint32_t first = 0;
    uint32_t second = 0;
    int amount = 0;
};

// A BMFont descriptor with one page, in the AngelCode XML layout.
struct BitmapFont {
    std::string face;
    int size = 0;
    bool bold = false;
    int padding = 0;
    int spacing = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    std::string pageFile;
    std::vector<BitmapGlyph> glyphs;  // ordered by id
    std::vector<KerningPair> kernings;

    const BitmapGlyph* Find(uint32_t id) const;
    // The amount to add before `second` when it follows `first`; 0 without a pair.
    int Kerning(uint32_t first, uint32_t second) const;

    bool WriteXml(const std::string& path, std::string& error) const;
    // Reads the elements the engine reads; missing attributes read as 0.
    bool ReadXml(const std::string& path, std::string& error);
    // Every problem that would make the engine read the descriptor wrongly.
    std::vector<std::string> Check() const;
    // Sorts the glyphs by id and indexes the kerning pairs; call after filling them by hand.
    void Index();

private:
    std::map<std::pair<uint32_t, uint32_t>, int> kerningIndex_;
};

}  // namespace fontbake
