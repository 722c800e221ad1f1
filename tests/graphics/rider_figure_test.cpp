// The rider figure: its points for the worked example, the scale's effects, and drawing and erasing on the
// persistent picture, pixel for pixel.
#include "graphics/rider_figure.h"
#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "graphics/rider_points.h"
#include "graphics/surface.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

// Checks figure points against fixed twip values and plain geometry, then paints the figure on a
// Surface and compares whole pictures. Each test starts from the fitted worked example; the
// anchors, X 5275 and ground Y 6080, are set here because the point tests never call DrawRider,
// which sets them too. Draw and Erase both go through DrawRider with a different pen colour, so an
// erase must come while the session still holds the scale of the figure on the picture.
Session FittedRider(double scale) {
    Session s = WorkedExampleSession();
    EXPECT_TRUE(CalculateFit(s));
    s.RiderScale = scale;
    s.RiderOriginX = 5275;
    s.RiderGroundY = 6080;
    return s;
}

struct PointCase {
    const char* what;
    double (*x)(const Session&);
    double (*y)(const Session&);
    double expectedX;
    double expectedY;
};

// Named in a failure by what the case shows.
void PrintTo(const PointCase& c, std::ostream* out) {
    *out << c.what;
}

class WorkedExamplePoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(WorkedExamplePoints, StandWhereTheFitPutsThemToAHundredthOfATwip) {
    const PointCase& c = GetParam();
    const Session s = FittedRider(3.5);
    // The expected values are written to two decimals, so rounding accounts for at most half of
    // the last digit.
    EXPECT_NEAR(c.x(s), c.expectedX, 0.005) << c.what;
    EXPECT_NEAR(c.y(s), c.expectedY, 0.005) << c.what;
}

// Y counts downwards, so the bottom bracket at 5117.5 stands (6080 - 5117.5) / 3.5 = 275 mm above
// the ground. The steerer top and the handlebar share a Y and lie 3953.16 - 3638.16 = 315 twips,
// or 90 mm, apart.
INSTANTIATE_TEST_SUITE_P(
    Slider7, WorkedExamplePoints,
    ::testing::Values(PointCase{"bottom bracket", RiderBottomBracketX, RiderBottomBracketY, 5275, 5117.5},
                      PointCase{"seat tube top", RiderSeatTubeTopX, RiderSeatTubeTopY, 5855.29, 3219.45},
                      PointCase{"top tube front", RiderTopTubeFrontX, RiderTopTubeFrontY, 3827.22, 3219.45},
                      PointCase{"steerer top", RiderSteererTopX, RiderSteererTopY, 3953.16, 2851.95},
                      PointCase{"handlebar", RiderHandlebarX, RiderHandlebarY, 3638.16, 2851.95},
                      PointCase{"hip", RiderHipX, RiderHipY, 6022.01, 2674.14},
                      PointCase{"foot at maximum stroke", RiderMaxStrokeFootX, RiderMaxStrokeFootY, 5101.04, 5686.50}),
    NameFromWhat());

TEST(RiderPoints, TheStraightLegEndsOnTheCrankCircleInLineWithTheSeatTube) {
    const Session s = FittedRider(3.5);
    const double dx = RiderMaxStrokeFootX(s) - RiderBottomBracketX(s);
    const double dy = RiderMaxStrokeFootY(s) - RiderBottomBracketY(s);
    // At 3.5 twips per mm the 170 mm crank spans 595 twips.
    EXPECT_NEAR(std::hypot(dx, dy), 3.5 * 170, 1e-9);
    // 73 degrees: 49.7 mm in front of and 162.6 mm below the bottom bracket.
    EXPECT_NEAR(-dx / 3.5, 170 * std::cos(73 * M_PI / 180), 1e-9);
    EXPECT_NEAR(dy / 3.5, 170 * std::sin(73 * M_PI / 180), 1e-9);
}

TEST(RiderPoints, ScaleZeroCollapsesOntoTheAnchorsAndDoublingDoublesEveryDistance) {
    const Session none = FittedRider(0);
    const Session single = FittedRider(3.5);
    const Session twice = FittedRider(7);
    // X functions stand at even indexes and Y functions right after them, so a step of two takes
    // one point. Distances count from the anchors: the bottom bracket's 962.5 twips above the
    // ground at 3.5 become 1925 at 7.
    for (int i = 0; i < 30; i += 2) {
        const auto& x = kRiderPointFunctions[i];
        const auto& y = kRiderPointFunctions[i + 1];
        EXPECT_EQ(x.function(none), 5275) << x.name;
        EXPECT_EQ(y.function(none), 6080) << y.name;
        EXPECT_NEAR(x.function(twice) - 5275, 2 * (x.function(single) - 5275), 1e-9) << x.name;
        EXPECT_NEAR(y.function(twice) - 6080, 2 * (y.function(single) - 6080), 1e-9) << y.name;
    }
}

TEST(RiderPoints, TheHandStandsOverTheHandlebar) {
    const Session s = FittedRider(3.5);
    EXPECT_NEAR(RiderHandX(s), RiderHandlebarX(s), 1e-9);
    EXPECT_LT(std::abs(RiderHandY(s) - RiderHandlebarY(s)), 3.5 * 5);
}

void Draw(Session& s, Surface& surface, double scale) {
    surface.setForeColor(Qt::black);
    s.RiderScale = scale;
    QString status;
    DrawRider(s, surface, status);
    EXPECT_EQ(status, QStringLiteral("Pedal Positions in Static Mode are at Minimum and Maximum Stroke"));
}

// Keeps the session's RiderScale and leaves the pen in the background colour; the next Draw sets
// it back to black.
void Erase(Session& s, Surface& surface) {
    surface.setForeColor(surface.backColor());
    QString status;
    DrawRider(s, surface, status);
}

TEST(RiderFigure, DrawingTwiceAtTheSameScaleChangesNothing) {
    Session s = FittedRider(3.5);
    Surface surface;
    Draw(s, surface, 3.5);
    // copy() takes its own pixels, so the second drawing cannot alter the picture it is compared
    // with.
    const QImage once = surface.image().copy();
    EXPECT_FALSE(surface.isBlank());
    Draw(s, surface, 3.5);
    EXPECT_EQ(surface.image(), once);
}

TEST(RiderFigure, ErasingAtTheOldScaleLeavesNoPixelOfTheOldFigure) {
    Session s = FittedRider(3.5);
    Surface moved;
    Draw(s, moved, 3.5);
    Erase(s, moved);
    Draw(s, moved, 4.5);
    // This surface never held the smaller figure, so a leftover pixel or a gap made by erasing
    // would show as a difference.
    Surface fresh;
    Draw(s, fresh, 4.5);
    EXPECT_EQ(moved.image(), fresh.image());
}

TEST(RiderFigure, ClearGraphicsLeavesABlankPictureAndStatusLine) {
    for (double scale : {0.5, 3.5, 6.5}) {
        Session s = FittedRider(scale);
        Surface surface;
        Draw(s, surface, scale);
        // Filled beforehand, so that an empty status afterwards proves ClearGraphics emptied it.
        QString status = QStringLiteral("drawn");
        ClearGraphics(s, surface, status, nullptr);
        EXPECT_TRUE(surface.isBlank()) << scale;
        EXPECT_TRUE(status.isEmpty());
        EXPECT_EQ(s.FitComputed, 1);  // a following slider click draws again
    }
}

TEST(RiderFigure, DrawingSetsTheFlagAndTheAnchors) {
    Session s = FittedRider(3.5);
    // Zeroed so that the values expected of these two below can only come from the drawing.
    s.FitComputed = 0;
    s.RiderOriginX = 0;
    Surface surface;
    Draw(s, surface, 3.5);
    EXPECT_EQ(s.FitComputed, 1);
    EXPECT_EQ(s.RiderOriginX, 5275);
    EXPECT_EQ(s.RiderGroundY, 6080);
    EXPECT_EQ(s.RiderGroundLeftX, 50);
    EXPECT_EQ(s.RiderGroundRightX, 10420);
}

}  // namespace
