/*
 * Checks how a holder hands out either a transform of its own or a borrowed one. Use takes the
 * pointer in use and the wanted one; the caller passes the returned pointer to the next call, and
 * Owns tells which kind it is.
 */
#include <gtest/gtest.h>

#include "engine/math/TransformHolder.h"

using namespace ZAR;

TEST(TransformHolder, OwnsWithoutABorrowedTransformAndKeepsTheOneInUse) {
    TransformHolder holder;
    ZS_TRANSFORM3* own = holder.Use(nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(holder.Owns());
    own->posX = 7.0f;
    EXPECT_EQ(holder.Use(own, own), own) << "asking for the one in use keeps it";
    EXPECT_EQ(own->posX, 7.0f);

    ZS_TRANSFORM3 widget;
    EXPECT_EQ(holder.Use(own, &widget), &widget);
    EXPECT_FALSE(holder.Owns());
    ZS_TRANSFORM3* again = holder.Use(&widget, nullptr);
    EXPECT_NE(again, &widget);
    EXPECT_TRUE(holder.Owns());
}

TEST(TransformHolder, ACopyCopiesAnOwnTransformAndSharesABorrowedOne) {
    TransformHolder owner;
    ZS_TRANSFORM3* own = owner.Own();
    own->posY = 3.0f;
    TransformHolder copy;
    ZS_TRANSFORM3* copied = copy.CopyOf(owner, own);
    EXPECT_NE(copied, own);
    EXPECT_EQ(copied->posY, 3.0f);
    EXPECT_TRUE(copy.Owns());

    ZS_TRANSFORM3 widget;
    TransformHolder borrower;
    ZS_TRANSFORM3* borrowed = borrower.Use(nullptr, &widget);
    // The copy held a transform of its own until now, so this also covers the change from owning
    // to borrowing.
    EXPECT_EQ(copy.CopyOf(borrower, borrowed), &widget);
    EXPECT_FALSE(copy.Owns());
}
