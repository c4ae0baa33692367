#pragma once

#include <vector>

namespace fontbake {

struct PackRect {
    int width = 0;
    int height = 0;
    int x = 0;  // set by PackRects
    int y = 0;
};

// Places every rectangle on the smallest power-of-two page (width >= height, each side at most
// maxSide) with `spacing` free pixels between neighbours and from the page's left and top edges.
// Empty rectangles take no room and are placed at (0, 0). Returns false when they do not fit.
bool PackRects(std::vector<PackRect>& rects, int spacing, int maxSide, int& pageWidth,
               int& pageHeight);

}  // namespace fontbake
