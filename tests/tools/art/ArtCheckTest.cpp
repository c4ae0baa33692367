#include <gtest/gtest.h>

#include "tools/art/ArtCheck.h"

namespace arttool {
namespace {

// A strip of frames of w by h pixels, clear but for the inked pixels.
RgbaPixels Strip(unsigned frames, unsigned w, unsigned h,
                 const std::vector<std::pair<unsigned, unsigned>>& ink) {
    RgbaPixels picture;
    picture.width = frames * w;
    picture.height = h;
    picture.bytes.assign(size_t(picture.width) * h * 4, 0);
    for (auto [x, y] : ink) picture.bytes[(size_t(y) * picture.width + x) * 4 + 3] = 1;
    return picture;
}

TEST(ArtCheckTest, FindsInkOnFrameEdgesExceptWhereAFrameJoinsItsNeighbour) {
    FrameGrid grid;
    ASSERT_TRUE(ParseFrameGrid("board/hint.png 3 1 3 2:lt", grid));
    EXPECT_EQ(grid.file, "board/hint.png");
    EXPECT_EQ(grid.joins, (std::map<int, std::string>{{2, "lt"}}));

    // Frames of 4 x 4: ink inside frame 0, on frame 1's right and bottom edges, on frame 2's
    // left and top edges, which join.
    const RgbaPixels picture = Strip(3, 4, 4, {{1, 1}, {2, 2}, {7, 1}, {5, 3}, {8, 1}, {10, 0}});
    EXPECT_EQ(FrameFaults(picture, grid),
              (std::vector<std::string>{"frame 1 has ink on its right edge",
                                        "frame 1 has ink on its bottom edge"}));
    grid.joins.clear();
    EXPECT_EQ(FrameFaults(picture, grid).size(), 4u);

    // A frame past the frame count is not looked at; a size off the grid is one fault.
    ASSERT_TRUE(ParseFrameGrid("hint.png 3 1 1", grid));
    EXPECT_TRUE(FrameFaults(picture, grid).empty());
    ASSERT_TRUE(ParseFrameGrid("hint.png 5 1 5", grid));
    EXPECT_EQ(FrameFaults(picture, grid),
              (std::vector<std::string>{"12x4 does not split into its grid"}));
}

TEST(ArtCheckTest, RefusesMalformedFrameListLines) {
    for (const char* line :
         {"hint.png", "hint.png 8 1", "hint.png 0 1 1", "hint.png 2 1 3", "hint.png 2 1 2 x",
          "hint.png 2 1 2 2:l", "hint.png 2 1 2 1:up", "hint.png 2 1 2 :l", "hint.png 2 1 2 1:"}) {
        FrameGrid grid;
        EXPECT_FALSE(ParseFrameGrid(line, grid)) << line;
    }
}

}  // namespace
}  // namespace arttool
