/*
 * Checks how ZC_WINDOW fits the 1024 by 768 game area into a desktop: SetMode works out a scale
 * and centring offsets, and ClientToGame uses them to turn client points back into game points.
 */
#include <gtest/gtest.h>

#include "engine/render/ZC_WINDOW.h"

using namespace ZAR;

namespace {

// The smaller ratio wins and the rest is split into two bars. For 1280 by 1024 the scale is 1280 /
// 1024 = 1.25, the height 768 * 1.25 = 960, and the offset (1024 - 960) / 2 = 32.
TEST(WindowLetterbox, ScalesTheGameAreaOntoTheDesktop) {
    struct Case {
        int desktopWidth, desktopHeight;
        float scale, offsetX, offsetY;
    };
    for (const Case& c :
         {Case{1920, 1080, 1.40625f, 240.0f, 0.0f}, Case{1280, 1024, 1.25f, 0.0f, 32.0f},
          Case{1024, 768, 1.0f, 0.0f, 0.0f}, Case{800, 600, 0.78125f, 0.0f, 0.0f}}) {
        ZC_WINDOW window(1024, 768);
        window.desktopWidth = c.desktopWidth;
        window.desktopHeight = c.desktopHeight;
        window.SetMode(1024, 768, true, true);
        EXPECT_FLOAT_EQ(window.letterboxScale, c.scale) << c.desktopWidth;
        EXPECT_FLOAT_EQ(window.letterboxOffsetX, c.offsetX) << c.desktopWidth;
        EXPECT_FLOAT_EQ(window.letterboxOffsetY, c.offsetY) << c.desktopWidth;
    }
}

TEST(WindowLetterbox, MapsClientPointsOnlyInFullScreenWithKeepAspect) {
    ZC_WINDOW window(1024, 768);
    window.desktopWidth = 1920;
    window.desktopHeight = 1080;
    window.SetMode(1024, 768, true, true);
    int x = 0, y = 0;
    window.ClientToGame(240, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    window.ClientToGame(1680, 1080, x, y);
    EXPECT_EQ(x, 1024);
    EXPECT_EQ(y, 768);
    window.ClientToGame(100, 10, x, y);  // in the left bar: cut towards zero
    // (100 - 240) / 1.40625 is about -99.6, and 10 / 1.40625 about 7.1.
    EXPECT_EQ(x, -99);
    EXPECT_EQ(y, 7);
    window.SetMode(1024, 768, true, false);
    window.ClientToGame(1680, 1080, x, y);
    EXPECT_EQ(x, 1680);
    window.SetMode(1024, 768, false, true);
    window.ClientToGame(1680, 1080, x, y);
    EXPECT_EQ(x, 1680);
}

}  // namespace
