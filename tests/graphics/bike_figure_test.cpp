// The designed bicycle: its points on a level and a sloped top tube, the collapse at scale 0, and drawing and
// erasing on the persistent picture, where the green ground line stays.
#include "graphics/bike_figure.h"
#include "graphics/bike_points.h"
#include "graphics/surface.h"
#include "session/angles.h"
#include "tests/designer/road_frame.h"
#include "tests/graphics/picture_ink.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Session RoadBike(double scale, double slopePosition = 25) {
    Session s = RoadFrameSession();
    s.DesignSlopeIndex = slopePosition;
    s.BikeScale = scale;
    SetBikeAnchors(s);
    return s;
}

TEST(BikePoints, ALevelTopTubePutsTheHeadTubeTopLevelWithTheSeatTubeTopTheTubesLengthAhead) {
    const Session s = RoadBike(3.5);
    const DesignEntries& d = kRoadFrame;
    EXPECT_DOUBLE_EQ(BikeHeadTubeTopY(s, d), BikeSeatTubeTopY(s, d));
    EXPECT_NEAR(BikeSeatTubeTopX(s, d) - BikeHeadTubeTopX(s, d), 3.5 * 560, 1e-9);
    EXPECT_EQ(BikeBottomBracketX(s, d), 5275);
    EXPECT_DOUBLE_EQ(BikeBottomBracketY(s, d), 6080 - 3.5 * 275);
    // The fork bend lies on the steering axis through the head tube's ends.
    const double axis = std::atan2(BikeHeadTubeBottomY(s, d) - BikeHeadTubeTopY(s, d),
                                   BikeHeadTubeTopX(s, d) - BikeHeadTubeBottomX(s, d));
    const double bend =
        std::atan2(BikeForkBendY(s, d) - BikeHeadTubeTopY(s, d), BikeHeadTubeTopX(s, d) - BikeForkBendX(s, d));
    EXPECT_NEAR(axis, Radians(73), 1e-9);
    EXPECT_NEAR(bend, Radians(73), 1e-9);
}

TEST(BikePoints, ASlopingTopTubeRaisesTheFrontEnd) {
    const Session s = RoadBike(3.5, 20);  // 5 degrees, the front higher
    EXPECT_LT(BikeHeadTubeTopY(s, kRoadFrame), BikeSeatTubeTopY(s, kRoadFrame));
}

// The frame's stack and reach are the head tube top's height above and distance ahead of the bottom bracket centre,
// as the figure at scale 1 places the two points (its x grows rearward, its y downward).
struct StackReachDesign {
    const char* what;
    double slopePosition;  // 25 level; lower positions raise the front
    DesignEntries entries;
};
void PrintTo(const StackReachDesign& design, std::ostream* out) {
    *out << design.what;
}
class StackAndReachOf : public ::testing::TestWithParam<StackReachDesign> {};

TEST_P(StackAndReachOf, AreTheHeadTubeTopAsTheFigureDrawsIt) {
    const Session s = RoadBike(1, GetParam().slopePosition);
    const DesignEntries& d = GetParam().entries;
    EXPECT_NEAR(DesignStack(s, d), BikeBottomBracketY(s, d) - BikeHeadTubeTopY(s, d), 1e-9);
    EXPECT_NEAR(DesignReach(s, d), BikeBottomBracketX(s, d) - BikeHeadTubeTopX(s, d), 1e-9);
    EXPECT_GT(DesignStack(s, d), 0);
    EXPECT_GT(DesignReach(s, d), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, StackAndReachOf,
    ::testing::Values(StackReachDesign{"LevelRoad", 25, kRoadFrame},
                      StackReachDesign{"SlopingFiveDegrees", 20, kRoadFrame},
                      StackReachDesign{
                          "SlopingTwelveDegreesSmallFrame", 13, {"760", "270", "74.5", "520", "10", "165"}},
                      StackReachDesign{"SlackTallTouring", 25, {"900", "285", "71.5", "600", "25", "175"}}),
    [](const ::testing::TestParamInfo<StackReachDesign>& info) { return std::string(info.param.what); });

// A level top tube: the head tube top stands as high as the seat tube top, the top tube's length ahead of it.
TEST(StackAndReach, OfALevelTopTubeAreTheSeatTubeTopsHeightAndTheTopTubeLessTheSeatTubeOffset) {
    const Session s = RoadBike(1);
    EXPECT_NEAR(DesignStack(s, kRoadFrame), ActualSeatTubeLength(s, kRoadFrame) * std::sin(Radians(73)), 1e-9);
    EXPECT_NEAR(DesignReach(s, kRoadFrame), 560 - ActualSeatTubeOffset(s, kRoadFrame), 1e-9);
}

TEST(BikePoints, AtScaleZeroEveryPointLiesOnTheAnchor) {
    const Session s = RoadBike(0);
    for (const NamedBikePoint& point : kBikePointFunctions) {
        const bool isX = QByteArray(point.name).endsWith('X');
        EXPECT_EQ(point.function(s, kRoadFrame), isX ? 5275 : 6080) << point.name;
    }
    Surface surface;
    Session drawn = s;
    DrawBike(drawn, kRoadFrame, surface);
    EXPECT_EQ(InkOffTheGround(surface.image()), 0);
    EXPECT_FALSE(surface.isBlank());
}

TEST(BikeFigure, ErasingLeavesOnlyTheGreenGroundLine) {
    Session s = RoadBike(3.5);
    Surface surface;
    surface.setForeColor(Qt::black);
    DrawBike(s, kRoadFrame, surface);
    EXPECT_GT(InkOffTheGround(surface.image()), 0);
    surface.setForeColor(surface.backColor());
    DrawBike(s, kRoadFrame, surface);
    EXPECT_EQ(InkOffTheGround(surface.image()), 0);
    const QImage& image = surface.image();
    EXPECT_EQ(image.pixelColor(image.width() / 2, GroundRow(image)), kBikeGroundColor);
    EXPECT_EQ(s.BikeOriginX, 5275);
    EXPECT_EQ(s.BikeGroundLeftX, 50);
}

}  // namespace
