/*
 * Turns one font face into a bitmap font. BakeFont opens the face with FreeType, has Render copy
 * each character out as a coverage bitmap, lets PackRects choose a cell for each bitmap, and then
 * writes metrics, glyph entries and page pixels into the BakeResult. Two parallel vectors carry
 * the data between these steps: rendered[i] and rects[i] belong to the same character. The face
 * must stay open until the end, because the metrics and ReadKernings still query it after packing.
 */
#include "tools/fontbake/FontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>

#include "tools/fontbake/PagePacker.h"

namespace fontbake {
namespace {

struct LibraryCloser {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// Holds its own copy of what FreeType rendered, because the face has a single glyph slot that the
// next FT_Load_Glyph overwrites. left and top give the bitmap's offset from the pen position on
// the baseline, with top counted upwards.
struct RenderedGlyph {
    char32_t code = 0;
    FT_UInt index = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;  // width * height
};

// Light hinting snaps outlines vertically only and so keeps their horizontal shape; it is also the
// fallback for an unlisted value.
FT_Int32 LoadFlags(Hinting hinting) {
    switch (hinting) {
        case Hinting::None:
            return FT_LOAD_NO_HINTING;
        case Hinting::Full:
            return FT_LOAD_TARGET_NORMAL;
        case Hinting::Light:
        default:
            return FT_LOAD_TARGET_LIGHT;
    }
}

// FreeType's 26.6 values count 1/64 pixel. A value of 96 is 1.5 pixels and gives 2; -96 gives -2,
// since lround rounds halves away from zero.
int Round26_6(FT_Pos value) {
    return static_cast<int>(std::lround(value / 64.0));
}

// Returns false both when the face lacks the character and when loading or rendering fails;
// BakeFont lists either case as missing.
bool Render(FT_Face face, char32_t code, Hinting hinting, RenderedGlyph& out) {
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is the face's "missing glyph" box, which must not be baked as if it were the
    // character.
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, LoadFlags(hinting)) != 0) return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The copy below takes one byte per pixel, so other pixel modes are refused. A bitmap without
    // rows, such as a space, passes because there is nothing to copy.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return false;
    out.code = code;
    out.index = index;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.advance = Round26_6(face->glyph->advance.x);
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Rows are copied one by one because pitch, the byte step between rows, can differ from
        // the width; coverage itself has no gaps.
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + out.width,
                  out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
    }
    return true;
}

// Asks for every ordered pair, because the kerning of "AV" and "VA" is independent. The cost grows
// with the square of the glyph count: 500 glyphs mean 250,000 lookups.
void ReadKernings(FT_Face face, const std::vector<RenderedGlyph>& glyphs, BitmapFont& font) {
    if (!FT_HAS_KERNING(face)) return;
    for (const RenderedGlyph& first : glyphs) {
        for (const RenderedGlyph& second : glyphs) {
            FT_Vector delta;
            // Unfitted values are scaled but not snapped to whole pixels, so the rounding happens
            // just once, below. A delta of -40 becomes -1 pixel, while -20 becomes 0 and is
            // dropped.
            if (FT_Get_Kerning(face, first.index, second.index, FT_KERNING_UNFITTED, &delta) != 0) {
                continue;
            }
            int amount = Round26_6(delta.x);
            if (amount != 0) font.kernings.push_back({first.code, second.code, amount});
        }
    }
}

}  // namespace

// Expects codes without duplicates, since each occurrence gets its own cell and glyph entry. On
// failure result may be partly filled, for example with the missing list.
bool BakeFont(const BakeRequest& request, BakeResult& result, std::string& error) {
    result = BakeResult();
    if (request.pixelSize <= 0) {
        error = "pixel size must be positive";
        return false;
    }
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        error = "FreeType does not start";
        return false;
    }
    LibraryPtr library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), request.ttfPath.c_str(), 0, &rawFace) != 0) {
        error = request.ttfPath + ": not a readable font";
        return false;
    }
    // Declared after library so that it is destroyed first; FT_Done_FreeType also discards the
    // library's faces, and closing a face after that would be invalid.
    FacePtr face(rawFace);
    // A width of 0 means the same as the height. The size must be set before any glyph is loaded.
    if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(request.pixelSize)) != 0) {
        error = request.ttfPath + ": cannot be sized to " + std::to_string(request.pixelSize);
        return false;
    }

    std::vector<RenderedGlyph> rendered;
    for (char32_t code : request.codes) {
        RenderedGlyph glyph;
        if (Render(face.get(), code, request.hinting, glyph)) {
            rendered.push_back(std::move(glyph));
        } else {
            result.missing.push_back(code);
        }
    }
    if (rendered.empty()) {
        error = request.ttfPath + ": none of the characters has a glyph";
        return false;
    }

    const int pad = request.padding;
    std::vector<PackRect> rects;
    for (const RenderedGlyph& g : rendered) {
        bool blank = g.width == 0 || g.height == 0;
        // The padding is part of the cell: a 10x12 bitmap with padding 1 asks for 12x14. A blank
        // glyph asks for 0x0 and takes no room on the page.
        rects.push_back({blank ? 0 : g.width + 2 * pad, blank ? 0 : g.height + 2 * pad});
    }
    int pageWidth = 0;
    int pageHeight = 0;
    // PackRects fills in x and y without reordering rects, so the indices still match rendered.
    if (!PackRects(rects, request.spacing, request.maxPageSide, pageWidth, pageHeight)) {
        error =
            "the glyphs do not fit on a page of " + std::to_string(request.maxPageSide) + " pixels";
        return false;
    }

    BitmapFont& font = result.font;
    font.face = std::string(face->family_name ? face->family_name : "");
    font.size = request.pixelSize;
    font.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    font.padding = pad;
    font.spacing = request.spacing;
    font.lineHeight = Round26_6(face->size->metrics.height);
    font.base = Round26_6(face->size->metrics.ascender);
    font.scaleW = pageWidth;
    font.scaleH = pageHeight;
    font.pageFile = request.pageFile;

    // White pixels everywhere, so filtering at a cell's edge never darkens the glyph.
    result.page = RgbaImage(pageWidth, pageHeight, 0xFFFFFF00u);
    for (size_t i = 0; i < rendered.size(); ++i) {
        const RenderedGlyph& g = rendered[i];
        const PackRect& r = rects[i];
        BitmapGlyph out;
        out.id = static_cast<uint32_t>(g.code);
        out.xadvance = g.advance;
        // A blank glyph keeps only its id and advance, which is enough to move the pen.
        if (r.width > 0) {
            out.x = r.x;
            out.y = r.y;
            out.width = r.width;
            out.height = r.height;
            out.xoffset = g.left - pad;
            // Converts from the baseline, counted upwards, to the line's top, counted downwards.
            // With base 20, top 14 and padding 1 the cell starts at 5 and its first glyph row lies
            // at 6.
            out.yoffset = font.base - g.top - pad;
            for (int row = 0; row < g.height; ++row) {
                for (int col = 0; col < g.width; ++col) {
                    // Only alpha is written; the colour stays white and the padding around the
                    // bitmap stays transparent.
                    result.page.At(r.x + pad + col, r.y + pad + row)[3] =
                        g.coverage[static_cast<size_t>(row) * g.width + col];
                }
            }
        }
        font.glyphs.push_back(out);
    }
    // Runs after packing but reads only the codes and glyph indices, so a character without a
    // glyph never appears in a pair.
    if (request.kerning) ReadKernings(face.get(), rendered, font);
    font.Index();
    return true;
}

}  // namespace fontbake
