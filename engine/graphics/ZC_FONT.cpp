/*
 * Turns a BMFont descriptor into a map of glyphs and draws a whole text as one batch of textured
 * quads. Load has to succeed before anything is laid out or drawn. Walk is the one place that
 * moves the pen, and LayoutRects and LayoutQuads both run on it, so the rectangles handed out
 * match what is drawn. A draw goes from a length check through LayoutQuads, which fills the shared
 * vertex buffer from its start, to a single DrawVertices call. The layout is relative to the
 * origin; the font's transform moves it to the draw position.
 */
#include "engine/graphics/ZC_FONT.h"

#include <algorithm>

#include "engine/core/Instances.h"
#include "engine/graphics/SceneResources.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/text/HotSpot.h"

namespace ZAR {
namespace {

size_t CountNewlines(std::wstring_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), L'\n'));
}

}  // namespace

// Needs `font` set and its scale already read, because the texture rectangle is divided by it.
// With a scale width of 256, x 64 and width 16 give u0 0.25 and u1 0.3125.
void ZS_GLYPH::Load(const pugi::xml_node& charNode) {
    const uint32_t x = charNode.attribute("x").as_uint(0);
    const uint32_t y = charNode.attribute("y").as_uint(0);
    width = charNode.attribute("width").as_uint(0);
    height = charNode.attribute("height").as_uint(0);
    xoffset = charNode.attribute("xoffset").as_int(0);
    yoffset = charNode.attribute("yoffset").as_int(0);
    xadvance = charNode.attribute("xadvance").as_uint(0);
    const float sw = font ? static_cast<float>(font->scaleWidth) : 1.0f;
    const float sh = font ? static_cast<float>(font->scaleHeight) : 1.0f;
    u0 = static_cast<float>(x) / sw;
    v0 = static_cast<float>(y) / sh;
    u1 = static_cast<float>(x + width) / sw;
    v1 = static_cast<float>(y + height) / sh;
}

// A `previous` of 0 means no kerning. Kerning shifts this rectangle alone, since Walk advances the
// pen by xadvance only: pen 100, kerning -2, xoffset 1 and width 10 give x0 99 and x1 109.
GlyphRect ZS_GLYPH::Place(float penX, float penY, uint32_t previous) const {
    float kern = 0.0f;
    if (previous) {
        auto it = kerning.find(previous);
        if (it != kerning.end()) kern = static_cast<float>(it->second);
    }
    GlyphRect r;
    r.x0 = penX + kern + static_cast<float>(xoffset);
    r.y0 = penY + static_cast<float>(yoffset);
    r.x1 = r.x0 + static_cast<float>(width);
    r.y1 = r.y0 + static_cast<float>(height);
    r.u0 = u0, r.v0 = v0, r.u1 = u1, r.v1 = v1;
    return r;
}

void ZS_GLYPH::BuildQuad(float penX, float penY, ZS_VERTEX* slot, uint32_t previous) const {
    const GlyphRect r = Place(penX, penY, previous);
    // The corners run around the quad from (x0, y0), the order that the index pattern 0 1 2, 0 2 3
    // built in Reserve expects. The colour is left to DrawLaidOut.
    const float xs[4] = {r.x0, r.x1, r.x1, r.x0};
    const float ys[4] = {r.y0, r.y0, r.y1, r.y1};
    const float us[4] = {r.u0, r.u1, r.u1, r.u0};
    const float vs[4] = {r.v0, r.v0, r.v1, r.v1};
    for (int i = 0; i < 4; ++i) {
        slot[i].x = xs[i];
        slot[i].y = ys[i];
        slot[i].z = 0.0f;
        slot[i].u = us[i];
        slot[i].v = vs[i];
    }
}

ZC_FONT::ZC_FONT() = default;

ZC_FONT::~ZC_FONT() {
    Clear();
}

void ZC_FONT::Clear() {
    glyphs_.clear();
    color = 0xFFFFFFFF;
    alignment = 4;
    loaded_ = false;
}

bool ZC_FONT::Load(const pugi::xml_node& descriptor, ZS_TEXTURE* fontTexture, int capacity) {
    if (!descriptor || !fontTexture) return false;
    // The owner's colour and alignment outlive a reload.
    const uint32_t keptColor = color;
    const int32_t keptAlignment = alignment;
    Clear();
    color = keptColor;
    alignment = keptAlignment;
    texture_ = fontTexture;
    // The order matters: glyphs divide by the scale read here, so a scale of 0 has to stop the
    // load first, and kernings attach only to glyphs already in the map.
    LoadInfo(descriptor);
    if (scaleWidth == 0 || scaleHeight == 0) return false;
    LoadChars(descriptor);
    if (glyphs_.empty()) return false;
    LoadKernings(descriptor);
    Reserve(capacity);
    loaded_ = true;
    return true;
}

void ZC_FONT::LoadInfo(const pugi::xml_node& descriptor) {
    face = descriptor.child("info").attribute("face").as_string();
    const pugi::xml_node common = descriptor.child("common");
    lineHeight = common.attribute("lineHeight").as_uint(0);
    base = common.attribute("base").as_uint(0);
    scaleWidth = common.attribute("scaleW").as_uint(0);
    scaleHeight = common.attribute("scaleH").as_uint(0);
}

void ZC_FONT::LoadChars(const pugi::xml_node& descriptor) {
    for (pugi::xml_node c : descriptor.child("chars").children()) {
        if (c.type() != pugi::node_element) continue;
        auto glyph = std::make_unique<ZS_GLYPH>();
        glyph->font = this;
        glyph->Load(c);
        // A repeated id replaces the earlier glyph.
        glyphs_[c.attribute("id").as_uint(0)] = std::move(glyph);
    }
}

void ZC_FONT::LoadKernings(const pugi::xml_node& descriptor) {
    for (pugi::xml_node k : descriptor.child("kernings").children()) {
        if (k.type() != pugi::node_element) continue;
        // A pair is kept with its second character under the code of the first, the way Place
        // looks it up. A pair whose second character has no glyph is dropped.
        auto it = glyphs_.find(k.attribute("second").as_uint(0));
        if (it == glyphs_.end()) continue;
        it->second->kerning[k.attribute("first").as_uint(0)] = k.attribute("amount").as_int(0);
    }
}

void ZC_FONT::Reserve(int capacity) {
    capacity_ = std::clamp(capacity, 0, kMaxCapacity);
    // One quad more than the capacity. At the limit of 16383 that makes 16384 quads, whose last
    // vertex index is 4 * 16383 + 3 = 65535, the highest a uint16_t holds.
    const size_t quads = static_cast<size_t>(capacity_) + 1;
    vertices_.assign(quads * 4, ZS_VERTEX{});
    indices_.resize(quads * 6);
    for (size_t k = 0; k < quads; ++k) {
        const uint16_t b = static_cast<uint16_t>(4 * k);
        uint16_t* out = &indices_[6 * k];
        out[0] = b, out[1] = b + 1, out[2] = b + 2;
        out[3] = b, out[4] = b + 2, out[5] = b + 3;
    }
    // One character more than fits, so that a text cut at the end of the buffer shows.
    textBuffer_.assign(quads + 1, L'\0');
}

const ZS_GLYPH* ZC_FONT::FindGlyph(uint32_t code) const {
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : it->second.get();
}

uint32_t ZC_FONT::MeasureLine(std::wstring_view text) const {
    if (!loaded_) return 0;
    uint32_t width = 0;
    for (wchar_t c : text) {
        if (c == L'\n') break;
        if (const ZS_GLYPH* g = FindGlyph(static_cast<uint32_t>(c))) width += g->xadvance;
    }
    return width;
}

float ZC_FONT::AlignOffsetX(std::wstring_view text) const {
    // 0 - x keeps a plain zero for the left column.
    return 0.0f - HotSpotX(alignment, static_cast<float>(MeasureLine(text)));
}

float ZC_FONT::AlignOffsetY(std::wstring_view text) const {
    // The height is that of the whole block: a line height of 20 and two newlines give 3 * 20 =
    // 60.
    const float h = static_cast<float>(lineHeight) * static_cast<float>(1 + CountNewlines(text));
    return 0.0f - HotSpotY(alignment, h);
}

// The x alignment is measured afresh for each line, the y alignment once for the whole text.
template <class Emit>
void ZC_FONT::Walk(std::wstring_view text, Emit&& emit) const {
    float penX = AlignOffsetX(text);
    float penY = AlignOffsetY(text);
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        if (c == L'\n') {
            penY += static_cast<float>(lineHeight);
            penX = AlignOffsetX(text.substr(i + 1));
            previous = 0;  // no kerning across lines
            continue;
        }
        const ZS_GLYPH* glyph = FindGlyph(c);
        // A character without a glyph neither moves the pen nor changes `previous`, so its
        // neighbours are kerned as if they stood side by side.
        if (!glyph) continue;
        emit(*glyph, penX, penY, previous);
        penX += static_cast<float>(glyph->xadvance);
        previous = c;
    }
}

std::vector<GlyphRect> ZC_FONT::LayoutRects(std::wstring_view text) const {
    std::vector<GlyphRect> rects;
    if (!loaded_) return rects;
    Walk(text, [&](const ZS_GLYPH& g, float penX, float penY, uint32_t previous) {
        rects.push_back(g.Place(penX, penY, previous));
    });
    return rects;
}

int ZC_FONT::LayoutQuads(std::wstring_view text) {
    if (!loaded_) return 0;
    const int slots = capacity_ + 1;
    int quads = 0;
    Walk(text, [&](const ZS_GLYPH& g, float penX, float penY, uint32_t previous) {
        // This leaves only the lambda: the walk runs on, but nothing is written past the vertex
        // buffer.
        if (quads >= slots) return;
        g.BuildQuad(penX, penY, &vertices_[4 * static_cast<size_t>(quads)], previous);
        ++quads;
    });
    return quads;
}

void ZC_FONT::DrawLaidOut(float x, float y, std::wstring_view text) {
    const int quads = LayoutQuads(text);
    if (quads == 0 || !g_RenderDevice) return;
    SetVertexColor(vertices_.data(), 4 * quads, color);
    // Only the position is set, so a scale or rotation the owner gave the transform stays in
    // force.
    transform.posX = x;
    transform.posY = y;
    transform.posZ = 0.0f;
    SetWorldTransform(&transform);
    g_RenderDevice->DrawVertices(vertices_.data(), texture_, renderState, 4 * quads,
                                 indices_.data(), 6 * quads);
}

void ZC_FONT::DrawText(float x, float y, std::wstring_view text) {
    // Newlines and characters without a glyph count towards the length too.
    if (!loaded_ || text.size() > static_cast<size_t>(capacity_)) return;
    DrawLaidOut(x, y, text);
}

void ZC_FONT::DrawFormat(float x, float y, const wchar_t* format,
                         std::initializer_list<FormatArg> args) {
    if (!loaded_ || textBuffer_.empty()) return;
    // With a capacity of 600 the buffer has 602 elements, enough for 601 characters and the
    // terminator, so a text one too long is seen by the check below.
    const int written =
        FormatWideV(textBuffer_.data(), textBuffer_.size(), format, args.begin(), args.size());
    // 0: nothing written or a conversion failed (the text before it is not drawn either).
    if (written <= 0 || written > capacity_) return;
    DrawLaidOut(x, y, std::wstring_view(textBuffer_.data()));
}

}  // namespace ZAR
