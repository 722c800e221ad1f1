// The frame geometry on a road frame with typical hardware: the sloped top tube, the rear triangle, the front end,
// the design units, and values that cannot be computed.
#include "designer/frame_geometry.h"
#include "session/angles.h"
#include "session/session.h"
#include "tests/designer/road_frame.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

struct SlopeCase {
    const char* what;
    double slopePosition;
    int riseSign;  // sign of HeadTubeSlopeRise and SeatTubeSlopeDrop
};

// Named in a failure by what the case shows.
void PrintTo(const SlopeCase& c, std::ostream* out) {
    *out << c.what;
}

class SlopedTopTube : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(SlopedTopTube, MovesTheJunctionsAlongTheHeadAndSeatTubes) {
    const SlopeCase& c = GetParam();
    Session s = RoadFrameSession();
    s.DesignSlopeIndex = c.slopePosition;
    const DesignEntries& d = kRoadFrame;
    const double rise = HeadTubeSlopeRise(s, d);
    const double drop = SeatTubeSlopeDrop(s, d);
    EXPECT_EQ(rise > 0 ? 1 : rise < 0 ? -1 : 0, c.riseSign);
    EXPECT_EQ(drop > 0 ? 1 : drop < 0 ? -1 : 0, c.riseSign);
    EXPECT_DOUBLE_EQ(ActualHeadTubeLength(s, d), HeadTubeLength(s, d) + rise);
    EXPECT_DOUBLE_EQ(ActualSeatTubeLength(s, d), SeatTubeLength(s, d) - drop);
    if (c.riseSign == 0) {
        EXPECT_DOUBLE_EQ(TopTubeFrontPart(s, d) + TopTubeRearPart(s, d), 560);
        EXPECT_EQ(TopHeadLugHeight(s, d), TopTubeAboveBottomBracket(s, d));
        EXPECT_EQ(SeatLugHeight(s, d), TopTubeAboveBottomBracket(s, d));
    } else {
        // The sloped junctions lie on the tube axes: the head lug rises as the seat lug falls.
        EXPECT_GT(c.riseSign * (TopHeadLugHeight(s, d) - SeatLugHeight(s, d)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(RoadFrame, SlopedTopTube,
                         ::testing::Values(SlopeCase{"level", 25, 0}, SlopeCase{"front up five degrees", 20, 1},
                                           SlopeCase{"front down five degrees", 30, -1}),
                         NameFromWhat());

TEST(RearTriangle, PlacesTheAxleBehindTheSeatTubeAndSpreadsTheStaysToTheHub) {
    Session s = RoadFrameSession();
    const DesignEntries& d = kRoadFrame;
    const double S = Radians(73);
    const double D = 10 + 340 + 28.6 / 2;  // clearance, wheel, half the seat tube
    EXPECT_NEAR(RearCenterHorizontal(s, d), D / std::sin(S) + RearDrop(s, d) / std::tan(S), 1e-9);
    EXPECT_DOUBLE_EQ(WheelBase(s, d), FrontCenterHorizontal(s, d) + RearCenterHorizontal(s, d));
    EXPECT_GT(ChainStayLength(s, d), RearCenter(s, d));
    EXPECT_GT(ChainStayAngle(s, d), 0);
    // A hub as wide as the sockets: straight stays, an angle of exactly 0 rather than an error.
    s.RearHubWidth = s.ChainStaySocketSpacing;
    EXPECT_EQ(ChainStayLength(s, d), RearCenter(s, d));
    EXPECT_EQ(ChainStayAngle(s, d), 0);
}

TEST(FrontEnd, TrailFollowsTheCasterAngleForA340MillimetreWheel) {
    Session s = RoadFrameSession();
    const std::pair<double, double> cases[] = {{83, 41.75}, {81, 53.85}, {78, 72.27}};
    for (const auto& [caster, trail] : cases) {
        s.CasterAngleR = Radians(caster);
        EXPECT_NEAR(Trail(s), trail, 0.005) << caster;
    }
}

// The head tube takes ForkRake / tan(C - H) in its equal form, which stays defined at C = H.
TEST(FrontEnd, TheHeadTubeLengthKeepsItsValueWhereBothFormsExistAndAtEqualAngles) {
    Session s = RoadFrameSession();
    const DesignEntries& d = kRoadFrame;
    for (const double caster : {83.0, 81.0, 79.0}) {
        s.CasterAngleR = Radians(caster);
        const double C = s.CasterAngleR;
        const double H = s.HeadTubeAngleR;
        const double rakeForm =
            (830 - 25.4 / 2) / std::sin(H) - ForkRake(s) / std::tan(C - H) - ForkLength(s) - 12 - 13 + 10;
        EXPECT_NEAR(HeadTubeLength(s, d), rakeForm, 1e-9) << caster;
    }
    s.CasterAngleR = s.HeadTubeAngleR = Radians(78);
    EXPECT_TRUE(std::isfinite(HeadTubeLength(s, d)));
}

TEST(DesignUnits, ScaleTheLengthsButNeverTheCrankOrTheSeatTubeAngle) {
    Session s = RoadFrameSession();
    s.DesignUnitsIndex = 2;  // inches
    const DesignEntries inches{"32.7", "10.8", "73", "22", "0.4", "170"};
    EXPECT_DOUBLE_EQ(DesignUnitFactor(s), 25.4);
    EXPECT_DOUBLE_EQ(DesignTopTubeHeight(s, inches), 32.7 * 25.4);
    EXPECT_DOUBLE_EQ(DesignRearWheelClearance(s, inches), 0.4 * 25.4);
    EXPECT_EQ(DesignCrankLength(s, inches), 170);
    EXPECT_EQ(DesignSeatTubeAngle(s, inches), 73);
    s.DesignSlopeIndex = 0;
    EXPECT_EQ(DesignTopTubeSlope(s), 25);
    s.DesignSlopeIndex = 50;
    EXPECT_EQ(DesignTopTubeSlope(s), -25);
}

TEST(Undefined, AnEntryThatIsNoNumberOrAFlatSeatTubeLeavesValuesThatCannotBeComputed) {
    const Session s = RoadFrameSession();
    EXPECT_FALSE(std::isfinite(SeatTubeLength(s, DesignEntries{"830", "275", "0", "560", "10", "170"})));
    EXPECT_TRUE(std::isnan(DownTubeLength(s, DesignEntries{"830", "abc", "73", "560", "10", "170"})));
    Session noHardware;
    noHardware.HeadTubeAngleR = Radians(73);
    noHardware.CasterAngleR = Radians(81);
    EXPECT_TRUE(std::isnan(ToeClipChord(noHardware)));  // no wheel chosen: no chord at the toe's height
    int undefined = 0;
    for (const FrameValue& value : FrameValues(RoadFrameSession(), kRoadFrame)) {
        undefined += std::isfinite(value.value) ? 0 : 1;
    }
    EXPECT_EQ(undefined, 0);
}

}  // namespace
