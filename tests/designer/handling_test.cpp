// The handling choice: the two lists, the session variables a choice sets, the front end geometry shown and the
// values handed back to the design parameters screen.
#include "designer/handling.h"
#include "designer/frame_geometry.h"
#include "session/angles.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Session OpenedWithA340MillimetreWheel() {
    Session s;
    s.FrontWheelRadius = 340;
    SelectStability(s, kDefaultStabilityPosition);
    SelectManeuverability(s, kDefaultManeuverabilityPosition);
    return s;
}

TEST(Handling, OpeningChoosesOptimalStabilityAndRoadPointsClub) {
    const Session s = OpenedWithA340MillimetreWheel();
    EXPECT_EQ(s.StabilityOffset, 1);
    EXPECT_EQ(s.CasterAngle, 81);
    EXPECT_EQ(s.HeadTubeAngle, 73);
    EXPECT_DOUBLE_EQ(s.HeadTubeAngleR, Radians(73));
    const FrontEndTexts shown = CalculateFrontEndGeometry(s);
    EXPECT_EQ(shown.headTubeAngle, QStringLiteral("73"));
    EXPECT_TRUE(shown.trail.startsWith(QStringLiteral("53.85"))) << shown.trail.toStdString();
    EXPECT_EQ(shown.rake, QStringLiteral("47.909"));  // 47.9086 mm
}

TEST(Handling, TheListsReadAsTheyAlwaysHave) {
    EXPECT_STREQ(kStabilityItems[0].text, "    6\t    Overly Stable");
    EXPECT_STREQ(kStabilityItems[7].text, "   -1 \t    Unstable Avoid");
    EXPECT_STREQ(kStabilityItems[10].text, "   -4\t    Unstable Avoid");
    EXPECT_STREQ(kManeuverabilityItems[20].text, "10\tLeast Maneuverable");
    for (std::size_t i = 0; i < kStabilityItems.size(); ++i) {
        EXPECT_EQ(kStabilityItems[i].itemData, 30 - 5 * static_cast<int>(i));  // 5 x the index shown
    }
    for (std::size_t i = 0; i < kManeuverabilityItems.size(); ++i) {
        EXPECT_EQ(kManeuverabilityItems[i].itemData, 780 - 5 * static_cast<int>(i));  // half a degree a step
    }
}

// Stability -4 with maneuverability 0.0: caster and head tube angle meet at 78 degrees and the rake vanishes.
TEST(Handling, EqualCasterAndHeadTubeAnglesGiveNoRake) {
    Session s = OpenedWithA340MillimetreWheel();
    SelectStability(s, 10);
    SelectManeuverability(s, 0);
    EXPECT_EQ(s.CasterAngle, s.HeadTubeAngle);
    EXPECT_NEAR(Trail(s), 340 * std::tan(Radians(12)), 1e-9);
    EXPECT_EQ(CalculateFrontEndGeometry(s).rake, QStringLiteral("0"));
}

TEST(Handling, TheRakeIsHandedBackInDesignUnits) {
    Session s = OpenedWithA340MillimetreWheel();
    // The wheel that gives exactly 45 mm of rake at 81 / 73 degrees.
    s.FrontWheelRadius = 45 / ForkRake(s) * 340;
    ASSERT_NEAR(ForkRake(s), 45, 1e-9);
    s.DesignUnitsIndex = 2;
    EXPECT_DOUBLE_EQ(OutputDesignUnits(s), 1 / 25.4);
    const HandlingHandBack back = HandBackToDesign(s);
    EXPECT_EQ(back.forkRake, QStringLiteral("1.772"));
    EXPECT_EQ(back.headTubeAngle, QStringLiteral("73"));
    s.DesignUnitsIndex = 1;
    EXPECT_EQ(HandBackToDesign(s).forkRake, QStringLiteral("4.5"));
    EXPECT_EQ(OutputDesignUnits(s), 0.1);
}

}  // namespace
