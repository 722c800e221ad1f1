// Matching production frames to a fit: the setups of frames whose best choice is clear from the geometry, the tie
// rules, the order, and the rows that are no frame.
#include "fit/frame_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

QVariantMap Row(const char* size, double stack, double reach, double headAngle, double seatAngle, double upperStack,
                double maxSpacers) {
    return {{QStringLiteral("Brand"), QStringLiteral("Tarnwell")},
            {QStringLiteral("Model"), QStringLiteral("Sill")},
            {QStringLiteral("Size"), QString::fromLatin1(size)},
            {QStringLiteral("Stack"), stack},
            {QStringLiteral("Reach"), reach},
            {QStringLiteral("HeadTubeAngle"), headAngle},
            {QStringLiteral("SeatTubeAngle"), seatAngle},
            {QStringLiteral("HeadsetUpperStack"), upperStack},
            {QStringLiteral("MaxSpacers"), maxSpacers}};
}

FitCoordinates Handlebar(double reach, double stack) {
    FitCoordinates fit;
    fit.HandlebarReach = reach;
    fit.HandlebarStack = stack;
    fit.SaddleHeight = 700;
    fit.SaddleSetback = 204.66;  // 700·cos 73°: on a 73° seat tube's line
    return fit;
}

struct SetupCase {
    const char* what;
    QVariantMap frame;
    FitCoordinates fit;
    double spacers;
    int stemLength;
    int stemAngle;
    double error;  // mm, to 1e-6
};
void PrintTo(const SetupCase& c, std::ostream* out) {
    *out << c.what;
}

class FrameSetup : public testing::TestWithParam<SetupCase> {};

// With a 90° head tube the steerer stands upright: X = Reach + L·cos a, Y = Stack + d + L·sin a, d = 20 mm over the
// spacers and the headset. The 73° and 73.5° frames aim at the handlebar one setup gives (worked out with
// d·cos HTA, d·sin HTA and the stem at (90° − HTA) + a), so that setup is found again with no error.
TEST_P(FrameSetup, ChoosesTheClosestHandlebar) {
    const SetupCase& c = GetParam();
    const auto frame = ReadProductionFrame(c.frame);
    ASSERT_TRUE(frame);
    const FrameMatch match = MatchFrame(*frame, c.fit);
    EXPECT_EQ(match.Spacers, c.spacers);
    EXPECT_EQ(match.StemLength, c.stemLength);
    EXPECT_EQ(match.StemAngle, c.stemAngle);
    EXPECT_NEAR(match.HandlebarError, c.error, 1e-6);
    EXPECT_NEAR(std::hypot(match.HandlebarX - c.fit.HandlebarReach, match.HandlebarY - c.fit.HandlebarStack),
                match.HandlebarError, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Geometry, FrameSetup,
                         testing::Values(SetupCase{"UprightSteererShortFlatStem", Row("A", 500, 400, 90, 73, 0, 40),
                                                   Handlebar(460, 520), 0, 60, 0, 0},
                                         SetupCase{"SpacersRaiseTheBar", Row("B", 500, 400, 90, 73, 0, 40),
                                                   Handlebar(480, 545), 25, 80, 0, 0},
                                         // d = 5 + 10 + 20 = 35, stem at 17° − 6° = 11°: X = 380 − 35·cos 73° + 100·cos
                                         // 11° = 467.9297, Y = 550 + 35·sin 73° + 100·sin 11° = 602.5516.
                                         SetupCase{"RaisedHeadsetNegativeStem", Row("C", 550, 380, 73, 73, 5, 40),
                                                   Handlebar(467.9297086794706, 602.5515659963606), 10, 100, -6, 0},
                                         // d = 20, stem at 16.5° − 17° = −0.5°: X = 390 − 20·cos 73.5° + 120·cos 0.5° =
                                         // 504.3151, Y = 540 + 20·sin 73.5° + 120·sin(−0.5°) = 558.1292.
                                         SetupCase{"SlammedLongStem", Row("D", 540, 390, 73.5, 73, 0, 40),
                                                   Handlebar(504.3151238736221, 558.129210437559), 0, 120, -17, 0},
                                         // The bar wants 40 mm of spacers the steerer does not take: all 10 and the
                                         // steepest stem that still reaches forward, 70 mm at 17° (X 466.94, Y 550.47).
                                         SetupCase{"MaxSpacersHonoured", Row("E", 500, 400, 90, 73, 0, 10),
                                                   Handlebar(460, 560), 10, 70, 17, 11.79317133238581}));

// Setups equally close: fewer spacers, then the shorter stem, then the smaller stem angle.
INSTANTIATE_TEST_SUITE_P(
    Ties, FrameSetup,
    testing::Values(
        // Far ahead, half way between 0 and 5 mm of spacers under a flat 140 mm stem (X 540, Y 520 and 525).
        SetupCase{"FewerSpacers", Row("F", 500, 400, 90, 73, 0, 40), Handlebar(700, 522.5), 0, 140, 0,
                  160.0195300580526},
        // Half way between a flat 60 and 70 mm stem, no spacers allowed.
        SetupCase{"ShorterStem", Row("G", 500, 400, 90, 73, 0, 0), Handlebar(465, 520), 0, 60, 0, 5},
        // Half way between a flat 60 mm stem (460, 520) and the 6° one (459.67, 526.27).
        SetupCase{"FlatterStem", Row("H", 500, 400, 90, 73, 0, 0), Handlebar(459.83565686104816, 523.1358538980296), 0,
                  60, 0, 3.1401573745766336},
        // Half way between the 6° and the 10° 60 mm stem (459.09, 530.42).
        SetupCase{"SixDegreesBeforeTen", Row("I", 500, 400, 90, 73, 0, 0),
                  Handlebar(459.37988945141444, 528.3452992280374), 0, 60, 6, 2.09396980214998}));

TEST(FrameMatch, SaddleMoveIsTheSetbackBehindTheSeatTubeLine) {
    FitCoordinates fit = Handlebar(460, 520);
    fit.SaddleSetback = 200;
    // 200 − 700·cos 73° = 200 − 204.6602 = −4.6602: 4.7 mm ahead of the line, in range.
    const FrameMatch steep = MatchFrame(*ReadProductionFrame(Row("A", 500, 400, 90, 73, 0, 40)), fit);
    EXPECT_NEAR(steep.SaddleMove, -4.66019330591573, 1e-9);
    EXPECT_TRUE(steep.SaddleInRange);
    // 200 − 700·cos 78° = 54.46: further back than a seat post reaches.
    const FrameMatch steeper = MatchFrame(*ReadProductionFrame(Row("A", 500, 400, 90, 78, 0, 40)), fit);
    EXPECT_NEAR(steeper.SaddleMove, 54.46181642756838, 1e-9);
    EXPECT_FALSE(steeper.SaddleInRange);
}

TEST(FrameMatch, OrdersSaddleInRangeFirstThenByHandlebarError) {
    const FitCoordinates fit = Handlebar(460, 520);
    // "Far" and "Near" have the saddle in range (73°), "Exact" sits the handlebar exactly but its 78° seat tube
    // puts the saddle 59 mm off.
    const std::vector<QVariantMap> rows{Row("Exact", 500, 400, 90, 78, 0, 40), Row("Far", 500, 383, 90, 73, 0, 40),
                                        Row("Near", 500, 401, 90, 73, 0, 40)};
    const FrameMatches matches = MatchFrames(rows, fit);
    ASSERT_EQ(matches.matches.size(), 3u);
    EXPECT_EQ(matches.matches[0].frame.Size, QStringLiteral("Near"));
    EXPECT_EQ(matches.matches[1].frame.Size, QStringLiteral("Far"));
    EXPECT_EQ(matches.matches[2].frame.Size, QStringLiteral("Exact"));
    EXPECT_NEAR(matches.matches[2].HandlebarError, 0, 1e-9);
    EXPECT_TRUE(matches.skipped.isEmpty());
}

TEST(FrameMatch, SkipsRowsWithAValueMissingOrNoNumberAndNamesThem) {
    QVariantMap missing = Row("M", 500, 400, 90, 73, 0, 40);
    missing.remove(QStringLiteral("Stack"));
    QVariantMap empty = Row("E", 500, 400, 90, 73, 0, 40);
    empty.insert(QStringLiteral("HeadTubeAngle"), QVariant());
    QVariantMap text = Row("T", 500, 400, 90, 73, 0, 40);
    text.insert(QStringLiteral("Reach"), QStringLiteral("long"));
    // Without the headset and the spacer limit the defaults stand: none and 40 mm.
    QVariantMap defaults = Row("D", 500, 400, 90, 73, 0, 40);
    defaults.remove(QStringLiteral("HeadsetUpperStack"));
    defaults.insert(QStringLiteral("MaxSpacers"), QVariant());
    const FrameMatches matches = MatchFrames({missing, empty, text, defaults}, Handlebar(460, 560));
    EXPECT_EQ(matches.skipped, (QStringList{QStringLiteral("Tarnwell Sill M"), QStringLiteral("Tarnwell Sill E"),
                                            QStringLiteral("Tarnwell Sill T")}));
    ASSERT_EQ(matches.matches.size(), 1u);
    EXPECT_EQ(matches.matches[0].frame.HeadsetUpperStack, 0);
    EXPECT_EQ(matches.matches[0].Spacers, 40);
    EXPECT_NE(FrameMatchesNote(matches).indexOf(QStringLiteral("Tarnwell Sill T")), -1);
}

TEST(FrameMatch, AnEmptyCatalogueSaysSo) {
    const FrameMatches none = MatchFrames({}, Handlebar(460, 520));
    EXPECT_TRUE(none.matches.empty());
    EXPECT_NE(FrameMatchesNote(none).indexOf(QStringLiteral("holds no production frames")), -1);
}

}  // namespace
