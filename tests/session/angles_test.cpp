// Angle helpers: the arctangent forms, their limits at +-1 and NaN beyond.
#include "session/angles.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the angle helpers, which work in radians, against known fractions of pi.
TEST(Angles, ArcFunctionsReachTheirLimitsAtPlusMinusOne) {
    EXPECT_DOUBLE_EQ(ArcSin(1), Pi() / 2);
    EXPECT_DOUBLE_EQ(ArcSin(-1), -Pi() / 2);
    // Four ULPs around zero leave almost no room, so even a 1e-17 residue fails here.
    EXPECT_DOUBLE_EQ(ArcCos(1), 0);
    EXPECT_DOUBLE_EQ(ArcCos(-1), Pi());
    EXPECT_NEAR(ArcSin(0.5), Pi() / 6, 1e-15);
    EXPECT_NEAR(ArcCos(0.5), Pi() / 3, 1e-15);
}

TEST(Angles, ArcFunctionsAreNaNBeyondOne) {
    // NaN equals nothing, itself included, so only isnan can test for it.
    EXPECT_TRUE(std::isnan(ArcSin(1.0001)));
    EXPECT_TRUE(std::isnan(ArcCos(-1.0001)));
}

TEST(Angles, ConversionsAndCotangent) {
    EXPECT_DOUBLE_EQ(Pi(), 3.14159265358979323846);
    EXPECT_DOUBLE_EQ(Degrees(Pi()), 180);
    EXPECT_DOUBLE_EQ(Radians(90), Pi() / 2);
    // Pi()/4 is rounded, hence a tolerance.
    EXPECT_NEAR(Cot(Pi() / 4), 1, 1e-15);
}
