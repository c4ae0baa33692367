/*
 * Pins the generator's sequence from seed 0: the last output is the whole state, so seeding with
 * it continues the sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using namespace ZAR;

TEST(Random, OneSharedStateAdvancedByTheLinearCongruence) {
    RandomSeed(0);
    EXPECT_EQ(RandomNext(), 1013904223u);
    EXPECT_EQ(RandomNext(), 1196435762u);
    EXPECT_EQ(RandomState(), 1196435762u);
    EXPECT_EQ(RandomNext(), 3519870697u);
    RandomSeed(1196435762u);
    EXPECT_EQ(RandomNext(), 3519870697u);
}
