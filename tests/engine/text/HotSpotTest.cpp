/*
 * Checks with one table how the nine hot spot codes split into a column and a row, and how those
 * become zero, half or all of a box's size.
 */
#include <gtest/gtest.h>

#include "engine/text/HotSpot.h"

using namespace ZAR;

TEST(HotSpot, ColumnsRowsAndTheirPartsOfABox) {
    struct Row {
        int32_t code;
        int column, row;
        float x, y;  // in a box of 10 by 6
        int intX;    // in a box 7 wide: halves truncate
    };
    // The first and last rows lie just outside the valid codes: they have no column or row, and
    // their offsets are 0.
    const Row rows[] = {
        {-1, -1, -1, 0.0f, 0.0f, 0},
        {kHotSpotUpperLeft, 0, 0, 0.0f, 0.0f, 0},
        {kHotSpotUpperMiddle, 1, 0, 5.0f, 0.0f, 3},
        {kHotSpotUpperRight, 2, 0, 10.0f, 0.0f, 7},
        {kHotSpotMiddleLeft, 0, 1, 0.0f, 3.0f, 0},
        {kHotSpotCentre, 1, 1, 5.0f, 3.0f, 3},
        {kHotSpotMiddleRight, 2, 1, 10.0f, 3.0f, 7},
        {kHotSpotLowerLeft, 0, 2, 0.0f, 6.0f, 0},
        {kHotSpotLowerMiddle, 1, 2, 5.0f, 6.0f, 3},
        {kHotSpotLowerRight, 2, 2, 10.0f, 6.0f, 7},
        {9, -1, -1, 0.0f, 0.0f, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(HotSpotColumn(r.code), r.column) << r.code;
        EXPECT_EQ(HotSpotRow(r.code), r.row) << r.code;
        // Exact comparison is fine for floats here, as halves of 10 and 6 have no rounding error.
        EXPECT_EQ(HotSpotX(r.code, 10.0f), r.x) << r.code;
        EXPECT_EQ(HotSpotY(r.code, 6.0f), r.y) << r.code;
        EXPECT_EQ(HotSpotX(r.code, 7), r.intX) << r.code;
    }
}
