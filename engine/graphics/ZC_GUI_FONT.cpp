/*
 * Draws text glyph by glyph through one ZS_QUAD that Load creates for the texture. DrawFormat
 * writes into buffer_ and passes the result to DrawText, which works out a whole-pixel position
 * for each character and leaves the quad to DrawGlyph, moving the pen by the advance it returns.
 * The scale of the quad's transform feeds measuring as well as drawing, so changing it through
 * Quad() affects both. Alignment is worked out for each line across and once for the whole text
 * down.
 */
#include "engine/graphics/ZC_GUI_FONT.h"

#include <algorithm>
#include <limits>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/text/HotSpot.h"

namespace ZAR {
namespace {

// Descriptor numbers may be anything: sums and products are taken in 64 bits.
int ClampToInt(int64_t value) {
    // The lower limit is -max, not the type's minimum, so that a result can be negated without
    // overflow.
    return static_cast<int>(std::clamp<int64_t>(value, -std::numeric_limits<int>::max(),
                                                std::numeric_limits<int>::max()));
}

// A pen position truncated to whole pixels, held at the limits (NaN gives 0).
int TruncateToInt(float value) {
    if (!(value == value)) return 0;
    // 2147483520 is the largest float below 2^31. Casting a float outside the int range is
    // undefined, so the limits are handled before the cast.
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483520.0f) return -std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

ZC_GUI_FONT::ZC_GUI_FONT(const pugi::xml_node& descriptor, ZS_TEXTURE* texture)
    : buffer_(kBufferCapacity, L'\0') {
    // A failed load shows afterwards as a GlyphCount of 0.
    Load(descriptor, texture);
    letterSpacing = 0.0f;
    lineGap = 0;
}

ZC_GUI_FONT::~ZC_GUI_FONT() = default;

int ZC_GUI_FONT::Load(const pugi::xml_node& descriptor, ZS_TEXTURE* texture) {
    glyphs_.clear();
    glyphCount_ = 0;
    if (!descriptor || !texture || texture->width <= 0 || texture->height <= 0) return -1;
    lineHeight = descriptor.child("common").attribute("lineHeight").as_int(0);
    // The page's file is named in the descriptor, but the texture is handed in.
    (void)descriptor.child("pages").first_child().attribute("file");
    // The divisor is the texture's real size, not the descriptor's scale as in ZC_FONT: x 128 in a
    // texture 512 wide gives u0 0.25.
    const float tw = static_cast<float>(texture->width);
    const float th = static_cast<float>(texture->height);
    for (pugi::xml_node c : descriptor.child("chars").children()) {
        if (c.type() != pugi::node_element) continue;
        ZS_GUI_GLYPH g;
        g.id = c.attribute("id").as_int(0);
        const int32_t x = c.attribute("x").as_int(0);
        const int32_t y = c.attribute("y").as_int(0);
        g.width = c.attribute("width").as_int(0);
        g.height = c.attribute("height").as_int(0);
        g.xoffset = c.attribute("xoffset").as_int(0);
        g.yoffset = c.attribute("yoffset").as_int(0);
        g.xadvance = c.attribute("xadvance").as_int(0);
        g.u0 = static_cast<float>(x) / tw;
        g.v0 = static_cast<float>(y) / th;
        g.u1 = static_cast<float>(int64_t{x} + g.width) / tw;
        g.v1 = static_cast<float>(int64_t{y} + g.height) / th;
        glyphs_[static_cast<uint32_t>(g.id)] = g;
    }
    glyphCount_ = static_cast<int>(glyphs_.size());
    // A reload replaces the quad, so a pointer taken from Quad() earlier is no longer valid.
    quad_ = std::make_unique<ZS_QUAD>(texture, nullptr);
    textureWidth = texture->width;
    textureHeight = texture->height;
    boxHeight = 20;
    quad_->AlignPivot(0.0f, 0.0f, 4);
    // Each successful load puts this back to 0, so an owner sets its alignment afterwards.
    alignment = 0;
    return glyphs_.empty() ? -1 : 1;
}

const ZS_GUI_GLYPH* ZC_GUI_FONT::FindGlyph(uint32_t code) const {
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float ZC_GUI_FONT::ScaleX() const {
    return quad_ && quad_->transform ? quad_->transform->scaleX : 1.0f;
}

float ZC_GUI_FONT::ScaleY() const {
    return quad_ && quad_->transform ? quad_->transform->scaleY : 1.0f;
}

int ZC_GUI_FONT::DrawGlyph(uint32_t code, int x, int y) {
    const ZS_GUI_GLYPH* g = FindGlyph(code);
    if (!g) g = FindGlyph(63);
    if (!g || !quad_) return 0;
    // The y offset grows with the scale: y 100, yoffset 4 and a y scale of 2 place the glyph at
    // 108.
    quad_->DrawRegion(static_cast<float>(int64_t{x} + g->xoffset),
                      static_cast<float>(y) + static_cast<float>(g->yoffset) * ScaleY(), g->u0,
                      g->v0, g->u1, g->v1, g->width, g->height);
    return g->xadvance;
}

void ZC_GUI_FONT::DrawText(int x, int y, std::wstring_view text) {
    int columnOffset = AlignOffsetX(text);
    const int verticalOffset = AlignOffsetY(text);
    float pen = 0.0f;
    int line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\n') {
            ++line;
            pen = 0.0f;
            columnOffset = AlignOffsetX(text.substr(i + 1));
            continue;
        }
        // The pen stays a float and is truncated only for placing, so fractions are not lost along
        // the line. An advance of 7 at scale 1.5 gives pens 0, 10.5 and 21, placed at 0, 10 and
        // 21; truncating each step would end at 20.
        const int gx =
            TruncateToInt(static_cast<float>(x) + pen + static_cast<float>(columnOffset));
        const int gy =
            ClampToInt(int64_t{y} + verticalOffset + (int64_t{lineHeight} + lineGap) * line);
        const int advance = DrawGlyph(static_cast<uint32_t>(c), gx, gy);
        // A glyph without an advance gets no letter spacing either.
        if (advance != 0) pen += (static_cast<float>(advance) + letterSpacing) * ScaleX();
    }
}

void ZC_GUI_FONT::DrawFormat(int x, int y, const wchar_t* format,
                             std::initializer_list<FormatArg> args) {
    // 0: a conversion failed, or nothing was written; -1: the text was cut to the buffer.
    const int written =
        FormatWideV(buffer_.data(), buffer_.size(), format, args.begin(), args.size());
    if (written != 0 && buffer_[0] != L'\0') DrawText(x, y, std::wstring_view(buffer_.data()));
}

// The spacing after the last glyph is included: advances 8 and 10 with spacing 1 at scale 2 give
// (9 + 11) * 2 = 40.
float ZC_GUI_FONT::MeasureLine(std::wstring_view text) const {
    float width = 0.0f;
    for (wchar_t c : text) {
        if (c == L'\n') break;
        const ZS_GUI_GLYPH* g = FindGlyph(static_cast<uint32_t>(c));
        if (g && g->xadvance >= 1)
            width += (static_cast<float>(g->xadvance) + letterSpacing) * ScaleX();
    }
    return width;
}

// There is no fallback to "?" here; an unknown code gives 0.
int ZC_GUI_FONT::GlyphAdvance(uint32_t code) const {
    const ZS_GUI_GLYPH* g = FindGlyph(code);
    return g ? g->xadvance : 0;
}

int ZC_GUI_FONT::AlignOffsetX(std::wstring_view text) const {
    return -HotSpotX(alignment, TruncateToInt(MeasureLine(text)));
}

int ZC_GUI_FONT::AlignOffsetY(std::wstring_view text) const {
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), L'\n'));
    // The owners never align to the bottom row; they sit the text on its last line like ZC_FONT.
    return -HotSpotY(alignment, ClampToInt(int64_t{lineHeight} * lines));
}

}  // namespace ZAR
