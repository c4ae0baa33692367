#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "engine/text/WideFormat.h"

namespace ZAR {

struct ZS_TEXTURE;
struct ZS_QUAD;

// A glyph of the small font, its texture rectangle over the texture's size.
struct ZS_GUI_GLYPH {
    int32_t id = 0;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    int32_t width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

// The small bitmap font of the text-input line and the drop-down list: draws glyph by glyph
// through one shared quad, falls back to "?" for a missing character, and has letter spacing
// and scaling (the quad transform's scale). The texture is not owned.
class ZC_GUI_FONT {
public:
    static constexpr int kBufferCapacity = 600;

    ZC_GUI_FONT(const pugi::xml_node& descriptor, ZS_TEXTURE* texture);
    ~ZC_GUI_FONT();
    ZC_GUI_FONT(const ZC_GUI_FONT&) = delete;
    ZC_GUI_FONT& operator=(const ZC_GUI_FONT&) = delete;

    // 1, or -1 when no glyph could be read (no descriptor, no texture or a texture of no size).
    int Load(const pugi::xml_node& descriptor, ZS_TEXTURE* texture);

    // Draws one glyph (or "?") with its offsets; its advance, or 0 when neither exists.
    int DrawGlyph(uint32_t code, int x, int y);
    // Draws a text as it stands.
    void DrawText(int x, int y, std::wstring_view text);
    // Formats with typed arguments into the 600-character buffer (a longer text is cut) and
    // draws what was written.
    void DrawFormat(int x, int y, const wchar_t* format,
                    std::initializer_list<FormatArg> args = {});

    float MeasureLine(std::wstring_view text) const;
    int GlyphAdvance(uint32_t code) const;
    int AlignOffsetX(std::wstring_view text) const;
    int AlignOffsetY(std::wstring_view text) const;

    const ZS_GUI_GLYPH* FindGlyph(uint32_t code) const;
    ZS_QUAD* Quad() const { return quad_.get(); }
    int GlyphCount() const { return glyphCount_; }

    float letterSpacing = 0.0f;
    int32_t lineGap = 0;
    int32_t lineHeight = 0;
    int32_t boxHeight = 0;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t alignment = 0;

private:
    float ScaleX() const;
    float ScaleY() const;

    std::unique_ptr<ZS_QUAD> quad_;
    int glyphCount_ = 0;
    std::map<uint32_t, ZS_GUI_GLYPH> glyphs_;
    std::vector<wchar_t> buffer_;
};

}  // namespace ZAR
