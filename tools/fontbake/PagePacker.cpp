/*
 * Finds a small page for a set of rectangles by trial. PackRects fixes one placing order, then
 * tries pages of growing size, and PackShelves attempts the whole set on each until one fits. A
 * failed attempt leaves stale positions in the rectangles, which the next attempt overwrites, so
 * positions count only after PackRects returns true.
 */
#include "tools/fontbake/PagePacker.h"

#include <algorithm>
#include <numeric>

namespace fontbake {
namespace {

// Shelf packing, tallest first: rows of rectangles left to right, rows top to bottom.
bool PackShelves(std::vector<PackRect>& rects, const std::vector<size_t>& order, int spacing,
                 int width, int height) {
    int x = spacing;
    int y = spacing;
    int rowHeight = 0;
    for (size_t index : order) {
        PackRect& r = rects[index];
        if (r.width == 0 || r.height == 0) {
            r.x = 0;
            r.y = 0;
            continue;
        }
        // Starts a new row when the right-hand gap would not fit. With width 16 and spacing 1,
        // cells 6 wide go to x = 1 and 8; the third would need 15 + 6 + 1 = 22 and wraps to x = 1.
        if (x + r.width + spacing > width) {
            x = spacing;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        // Tests the width again because a rectangle wider than the page does not fit on a fresh
        // row either.
        if (x + r.width + spacing > width || y + r.height + spacing > height) return false;
        r.x = x;
        r.y = y;
        x += r.width + spacing;
        rowHeight = std::max(rowHeight, r.height);
    }
    return true;
}

}  // namespace

bool PackRects(std::vector<PackRect>& rects, int spacing, int maxSide, int& pageWidth,
               int& pageHeight) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indices rather than the rectangles, so callers can keep matching them by position.
    // Equal heights go widest first, and full ties keep the input order, which makes the result
    // repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rects[a].height != rects[b].height) return rects[a].height > rects[b].height;
        return rects[a].width > rects[b].width;
    });
    // Candidate pages by growing area: 16x16, 32x16, 32x32, 64x32, ...
    for (int height = 16; height <= maxSide; height *= 2) {
        // The width is the height or twice it. A maxSide of 100 stops at 64x64, and one below 16
        // tries nothing and fails.
        for (int width = height; width <= std::min(height * 2, maxSide); width *= 2) {
            if (PackShelves(rects, order, spacing, width, height)) {
                pageWidth = width;
                pageHeight = height;
                return true;
            }
        }
    }
    return false;
}

}  // namespace fontbake
