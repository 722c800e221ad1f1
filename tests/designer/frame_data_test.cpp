// The frame data report's rows as shown: lengths in the linear unit, angles decimal or degrees:minutes:seconds,
// numbers that keep their millimetres, and the values that cannot be computed.
#include "designer/frame_data.h"
#include "designer/handling.h"
#include "session/session.h"
#include "tests/designer/road_frame.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace {

// Finds a report row by its key, the tab name and the label joined by a slash; the tab name is
// needed because a label such as "Top Tube Height" stands on more than one tab. An unknown key
// records a failure without ending the test, and the first row is returned so that the caller
// still has a row to read. The reference points into what FrameDataRows() returns, so those rows
// must outlive this call.
const FrameDataRow& Row(const char* key) {
    const auto rows = FrameDataRows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [key](const FrameDataRow& r) { return FrameDataKey(r) == QLatin1String(key); });
    if (found == rows.end()) {
        ADD_FAILURE() << "no report row " << key;
        return rows.front();
    }
    return *found;
}

// The road frame with its handling chosen in the lists: "Optimal", and a 73 degree head tube.
Session ReportSession() {
    Session s = RoadFrameSession();
    // RoadFrameSession() sets the caster and head tube angles in radians only. These two choices
    // also fill the angles in degrees and the stability, which the report and its "no handling"
    // message depend on.
    SelectStability(s, kDefaultStabilityPosition);
    SelectManeuverability(s, kDefaultManeuverabilityPosition);
    return s;
}

// Sets the two unit lists in the session, then formats one row as the report would. The positions
// stay in the session afterwards, so a later call on the same session sees the last ones used.
// Linear positions are 0 millimetres, 1 centimetres, 2 inches; angular ones are 0 decimal, 1
// degrees:minutes:seconds.
QString Shown(Session& s, const DesignEntries& d, const char* key, int units = 0, int angles = 0) {
    s.FrameDataUnitsIndex = static_cast<std::int16_t>(units);
    s.FrameDataAngleIndex = static_cast<std::int16_t>(angles);
    return FrameDataText(s, d, Row(key));
}

TEST(FrameDataRows, FiveTabsInScreenOrderWithTheirLabelsAsSpelled) {
    const auto rows = FrameDataRows();
    struct TabCase {
        int rows;
        const char* first;
        const char* last;
    };
    // One entry per tab, in the order of kFrameDataTabs. A row added to or taken from a tab
    // changes its count here, and a new first or last row changes its label too.
    const TabCase tabs[] = {{13, "Top Tube Height", "WheelBase"},
                            {10, "Top Tube Height", "Design Input Units"},
                            {26, "Front Wheel", "Brake Size"},
                            {15, "Top Tube Slope", "Seat Lug Height"},
                            {22, "Head Tube Angle", "Reach"}};
    for (int tab = 0; tab < 5; ++tab) {
        std::vector<const FrameDataRow*> inTab;
        for (const FrameDataRow& row : rows) {
            if (row.tab == tab) {
                inTab.push_back(&row);
            }
        }
        // Must be an ASSERT: front() and back() below are undefined on an empty list, which is
        // what a tab without rows would give.
        ASSERT_EQ(static_cast<int>(inTab.size()), tabs[tab].rows) << kFrameDataTabs[tab];
        EXPECT_STREQ(inTab.front()->label, tabs[tab].first);
        EXPECT_STREQ(inTab.back()->label, tabs[tab].last);
    }
    // The key is matched against the label exactly as spelled, so a changed spelling in the table
    // makes this lookup fail.
    EXPECT_EQ(Row("Customer Data/Seat Sube Angle").kind, FrameDataKind::Angle);
    EXPECT_STREQ(Row("Machine Shop Data/Seat Lug Height").toolTip,
                 "Height of Top Tube Center Line at Intersection with Seat Tube Center Line");
    // The trailing space belongs to the text and is compared with it.
    EXPECT_STREQ(kUnitRows[0].reportText, "Millimeters ");
}

// One row of the report under one pair of unit choices. The description serves twice, as the
// source of the test's name and as the text printed on failure, so it has to differ from case to
// case.
struct ShownCase {
    const char* what;
    const char* key;
    int units;   // linear list position
    int angles;  // angular list position
    const char* shown;
};

// Named in a failure by what the case shows.
void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.what;
}

class FrameDataShown : public ::testing::TestWithParam<ShownCase> {};

// All cases share one session and one set of entries, so a value changed here for one case can
// alter what another shows.
TEST_P(FrameDataShown, AsTheReportShowsIt) {
    const ShownCase& c = GetParam();
    Session s = ReportSession();
    // 254 mm is exactly 10 inches, so the three linear units give 254.0, 25.40 and 10.000 and show
    // the different number of decimals each one uses.
    s.FrontWheelRadius = 254;
    s.DesignSlopeIndex = 30;  // -5 degrees, the front lower
    DesignEntries d = kRoadFrame;
    // Chosen to tell truncating from rounding: 0.999 x 60 = 59.94 gives 59 minutes, and 0.94 x 60
    // = 56.4 gives 56 seconds. Rounding the minutes would give 60.
    d.SeatTubeAngle = QStringLiteral("73.999");
    EXPECT_EQ(Shown(s, d, c.key, c.units, c.angles), QString::fromLatin1(c.shown));
}

// The brake reach of 49 mm becomes 49 / 25.4 = 1.92913385826772 and keeps all its digits, while
// hub width and crank stay in millimetres even with inches chosen. The design units factor follows
// the design screen's own unit, not the report's list, so it stays 1. The same -5 degree slope (25
// - 30) has its sign on one tab and loses it on another.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDataShown,
    ::testing::Values(ShownCase{"254 mm in millimetres", "Hardware Data/Front Wheel Radius", 0, 0, "254.0"},
                      ShownCase{"254 mm in centimetres", "Hardware Data/Front Wheel Radius", 1, 0, "25.40"},
                      ShownCase{"254 mm in inches", "Hardware Data/Front Wheel Radius", 2, 0, "10.000"},
                      ShownCase{"hub width stays in mm", "Hardware Data/Rear Hub Width", 2, 0, "130"},
                      ShownCase{"crank stays in mm", "Hardware Data/Crank Length", 2, 0, "170"},
                      ShownCase{"brake size converted, not rounded", "Hardware Data/Brake Size", 2, 0,
                                "1.92913385826772"},
                      ShownCase{"design units factor", "Input Data/Design Input Units", 2, 0, "1"},
                      ShownCase{"73.999 degrees decimal", "Input Data/Seat Tube Angle", 0, 0, "73.999"},
                      ShownCase{"73.999 degrees truncated", "Input Data/Seat Tube Angle", 0, 1, "73:59:56"},
                      ShownCase{"head tube 73 degrees", "Machine Shop Data/Head Tube Angle", 0, 1, "73:0:0"},
                      ShownCase{"-5 degree slope with sign", "Machine Shop Data/Top Tube Slope", 0, 0, "-5.000"},
                      ShownCase{"-5 degree slope without sign", "Fixture Data/Top Tube Angle", 0, 1, "5:0:0"},
                      ShownCase{"angles ignore the linear unit", "Customer Data/Seat Sube Angle", 2, 0, "73.999"},
                      ShownCase{"stability for Optimal", "Customer Data/Stability", 0, 0, "2"},
                      ShownCase{"a text as stored", "Hardware Data/Front Wheel", 0, 0, ""}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(FrameDataShown, SplittingAnAngleKeepsItsPartsInTheSession) {
    Session s;
    // The sign is dropped and 0.5 x 60 gives 30 minutes. The parts come back through the session's
    // Dms fields, so the next split overwrites them.
    SplitDegreesMinutesSeconds(s, -73.5);
    EXPECT_EQ(s.DmsDegrees, 73);
    EXPECT_EQ(s.DmsMinutes, 30);
    EXPECT_EQ(s.DmsSeconds, 0);
}

TEST(FrameDataShown, TheLastStabilityEntryShowsMinusFour) {
    Session s = ReportSession();
    // The last position is 10, whose item data is 30 - 5 x 10 = -20, five times the index of -4
    // that the report shows.
    SelectStability(s, static_cast<int>(kStabilityItems.size()) - 1);
    EXPECT_EQ(Shown(s, kRoadFrame, "Customer Data/Stability"), QStringLiteral("-4"));
}

// A change that makes one report value impossible to compute, the row that must then be empty, and
// a part of the reason given. The change is a plain function pointer, so the lambdas below cannot
// capture anything.
struct UndefinedCase {
    const char* what;
    void (*change)(Session& s, DesignEntries& d);
    const char* emptyKey;
    const char* reason;
};

class FrameDataUndefined : public ::testing::TestWithParam<UndefinedCase> {};

TEST_P(FrameDataUndefined, LeavesTheFieldEmptyAndSaysWhy) {
    const UndefinedCase& c = GetParam();
    Session s = ReportSession();
    DesignEntries d = kRoadFrame;
    c.change(s, d);
    // The field has to be empty in all six unit combinations, since each linear or angular format
    // could otherwise print a value that is not finite.
    for (int units = 0; units < 3; ++units) {
        for (int angles = 0; angles < 2; ++angles) {
            const QString shown = Shown(s, d, c.emptyKey, units, angles);
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
        }
    }
    // The loop has left inches and degrees:minutes:seconds chosen, yet the reasons are still
    // expected in millimetres, as in "80 mm".
    const QString line = UndefinedFrameDataLine(s, d);
    EXPECT_TRUE(line.startsWith(QStringLiteral("Cannot be computed: "))) << line.toStdString();
    EXPECT_TRUE(line.contains(QString::fromLatin1(Row(c.emptyKey).label))) << line.toStdString();
    // Read as UTF-8 because one reason holds a degree sign, which Latin-1 would turn into two
    // characters.
    EXPECT_TRUE(line.contains(QString::fromUtf8(c.reason), Qt::CaseInsensitive)) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDataUndefined,
    ::testing::Values(UndefinedCase{"seat tube angle of 0",
                                    [](Session&, DesignEntries& d) { d.SeatTubeAngle = QStringLiteral("0"); },
                                    "Machine Shop Data/Seat Tube Length", "a seat tube angle of 0\u00b0"},
                      UndefinedCase{"small front wheel", [](Session& s, DesignEntries&) { s.FrontWheelRadius = 80; },
                                    "Customer Data/Toe Clip Clearance", "front wheel radius of 80 mm is below"},
                      UndefinedCase{"no hardware",
                                    [](Session& s, DesignEntries&) {
                                        // A new session also loses the handling, so it is chosen
                                        // again to leave the hardware as the only thing lacking.
                                        // Position 10 stands for 780 - 5 x 10 = 730, a head tube
                                        // of 73 degrees.
                                        s = Session{};
                                        SelectStability(s, 4);
                                        SelectManeuverability(s, 10);
                                    },
                                    "Customer Data/Toe Clip Clearance", "no hardware has been selected"},
                      UndefinedCase{"entry not a number",
                                    [](Session&, DesignEntries& d) { d.TopTubeLength = QStringLiteral("5x"); },
                                    "Customer Data/WheelBase", "the Top Tube Length \"5x\" is not a number"},
                      UndefinedCase{"no handling",
                                    [](Session& s, DesignEntries&) {
                                        // The head tube angle is held in radians and in degrees;
                                        // both are cleared so that neither still speaks for a
                                        // choice.
                                        s.HeadTubeAngleR = 0;
                                        s.HeadTubeAngle = 0;
                                    },
                                    "Customer Data/Front Center", "no handling has been chosen"}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(FrameDataUndefined, NothingToSayWhenEveryValueIsDefined) {
    Session s = ReportSession();
    EXPECT_TRUE(UndefinedFrameDataLine(s, kRoadFrame).isEmpty());
    // A hub as wide as the chain stay sockets: the stays lie in the frame's plane, an angle of 0.
    s.RearHubWidth = s.ChainStaySocketSpacing;
    // Zero is a defined value and must be shown as a number; an empty field is kept for what
    // cannot be computed.
    EXPECT_EQ(Shown(s, kRoadFrame, "Machine Shop Data/Chain Stay Angle"), QStringLiteral("0.000"));
    EXPECT_TRUE(UndefinedFrameDataLine(s, kRoadFrame).isEmpty());
}

}  // namespace
