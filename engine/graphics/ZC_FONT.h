#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Transform.h"
#include "engine/math/ZS_VERTEX.h"
#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/text/WideFormat.h"

namespace ZAR {

struct ZS_TEXTURE;
class ZC_FONT;

// One glyph of a laid-out text: its rectangle in pixels relative to the pen's start and its
// texture rectangle.
struct GlyphRect {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// A glyph of a ZC_FONT, read from a BMFont "char" element.
struct ZS_GLYPH {
    const ZC_FONT* font = nullptr;
    uint32_t width = 10;
    uint32_t height = 10;
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    uint32_t xadvance = 0;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    // Previous character's code to the amount added to this glyph's x after it.
    std::map<uint32_t, int32_t> kerning;

    // Missing attributes read as 0; the texture rectangle is the cell over the font's scale.
    void Load(const pugi::xml_node& charNode);
    // The glyph's rectangle at the pen, kerned against the previous character.
    GlyphRect Place(float penX, float penY, uint32_t previous) const;
    // Writes the four vertices of the glyph's quad (z 0) into the slot.
    void BuildQuad(float penX, float penY, ZS_VERTEX* slot, uint32_t previous) const;
};

// The bitmap font of labels and text styles: lays a whole text out with kerning, colour and
// 3 by 3 alignment into one vertex buffer and draws it in one call. The texture is not owned.
class ZC_FONT {
public:
    static constexpr int kMaxCapacity = 16383;  // 4 vertices per glyph in 16-bit indices

    ZC_FONT();
    ~ZC_FONT();
    ZC_FONT(const ZC_FONT&) = delete;
    ZC_FONT& operator=(const ZC_FONT&) = delete;

    // Reads a BMFont descriptor (the children of its root element) for a texture, with room
    // for `capacity` glyphs per draw. False, and an empty font, without a node or a texture,
    // with a "common" scale of 0, or without any glyph. The colour and alignment are kept.
    bool Load(const pugi::xml_node& descriptor, ZS_TEXTURE* fontTexture, int capacity);
    // Deletes every glyph; colour back to white, alignment to 4, not loaded.
    void Clear();
    void Reserve(int capacity);

    // Draws a text as it stands. Nothing while not loaded or when it is longer than the
    // capacity.
    void DrawText(float x, float y, std::wstring_view text);
    // Formats with typed arguments, then draws; nothing when nothing was written or the
    // text does not fit.
    void DrawFormat(float x, float y, const wchar_t* format,
                    std::initializer_list<FormatArg> args = {});

    // The sum of the advances up to the first newline; kerning and missing glyphs add 0.
    uint32_t MeasureLine(std::wstring_view text) const;
    float AlignOffsetX(std::wstring_view text) const;
    float AlignOffsetY(std::wstring_view text) const;

    // The glyphs of a text as the draw lays them out, relative to the draw position.
    std::vector<GlyphRect> LayoutRects(std::wstring_view text) const;
    // Lays a text out into the vertex buffer; the number of quads written.
    int LayoutQuads(std::wstring_view text);

    const ZS_GLYPH* FindGlyph(uint32_t code) const;
    size_t GlyphCount() const { return glyphs_.size(); }
    bool IsLoaded() const { return loaded_; }
    int Capacity() const { return capacity_; }
    ZS_TEXTURE* Texture() const { return texture_; }
    // Draws with another texture from now on (not owned; the glyphs stay as they are), such as
    // the default texture while the font's own is released, and the font's own again later.
    void SetTexture(ZS_TEXTURE* texture) { texture_ = texture; }
    const std::vector<ZS_VERTEX>& Vertices() const { return vertices_; }

    std::string face;
    uint32_t lineHeight = 0;
    uint32_t base = 0;
    uint32_t scaleWidth = 0;
    uint32_t scaleHeight = 0;
    uint32_t color = 0xFFFFFFFF;
    int32_t alignment = 4;
    uint32_t renderState = ZS_RENDER_STATE::kTexturedTriangles;
    ZS_TRANSFORM3 transform;

private:
    void LoadInfo(const pugi::xml_node& descriptor);
    void LoadChars(const pugi::xml_node& descriptor);
    void LoadKernings(const pugi::xml_node& descriptor);
    void DrawLaidOut(float x, float y, std::wstring_view text);

    // Walks the text as the draw lays it out, handing each drawn glyph and its pen position
    // to emit(glyph, penX, penY, previous).
    template <class Emit>
    void Walk(std::wstring_view text, Emit&& emit) const;

    ZS_TEXTURE* texture_ = nullptr;
    std::map<uint32_t, std::unique_ptr<ZS_GLYPH>> glyphs_;
    bool loaded_ = false;
    int capacity_ = 0;
    std::vector<ZS_VERTEX> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<wchar_t> textBuffer_;
};

}  // namespace ZAR
