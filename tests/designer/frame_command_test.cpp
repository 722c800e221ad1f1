// velmora-cli frame run as a program: every dimension at full precision, the report in three units and in
// degrees:minutes:seconds, the handling texts, and the exit statuses of bad and undefined designs.
#include "designer/frame_data.h"
#include "designer/handling.h"
#include "session/numbers.h"
#include "tests/designer/road_frame.h"
#include "tests/test_support.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Sends frame designs to the built program and compares its JSON with values worked out in this
// process by the functions the windows use. A request is built from the road frame, changed where
// a case asks for it, made compact here and sent through RunFrame. Beside it a Session is set to
// the same choices, and FrameValues and FrameDataText give the expected numbers and texts from it.
// A change made to the request must therefore be made to the session or the entries too, or the
// two sides describe different designs.
QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

CommandRun RunFrame(const QByteArray& input, const QStringList& options = {}) {
    return RunProgram(QStringLiteral(VELMORA_CLI), QStringList{QStringLiteral("frame")} + options, input);
}

// The same session the command builds: the road frame with the default handling chosen in the lists.
Session CommandSession() {
    // Holds the choices and the hardware only. The typed entries are handed over separately, as
    // kRoadFrame or as a case's own.
    Session s = RoadFrameSession();
    SelectStability(s, kDefaultStabilityPosition);
    SelectManeuverability(s, kDefaultManeuverabilityPosition);
    s.FrontWheelSize = QStringLiteral("700C");
    return s;
}

TEST(FrameCommand, WritesEveryDimensionTheHandlingAndTheReportAsTheWindowsShowThem) {
    const CommandRun run = RunFrame(Compact(RoadFrameRequest()));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();

    Session s = CommandSession();
    // Compared with plain equality, so the JSON must carry each number with enough digits to give
    // back the same double.
    for (const FrameValue& value : FrameValues(s, kRoadFrame)) {
        EXPECT_EQ(answer[QLatin1String(value.name)].toDouble(), value.value) << value.name;
    }
    // Stack and reach at the top level, numbers in mm, and as the fixture tab's last two rows.
    EXPECT_EQ(answer["Stack"].toDouble(), DesignStack(s, kRoadFrame));
    EXPECT_EQ(answer["Reach"].toDouble(), DesignReach(s, kRoadFrame));
    EXPECT_EQ(answer["Report0"]["Fixture Data/Stack"].toString(),
              FormatNumber(DesignStack(s, kRoadFrame), QStringLiteral("0.0")));
    EXPECT_EQ(answer["CasterAngle"].toDouble(), 81);
    EXPECT_EQ(answer["StabilityOffset"].toDouble(), 1);
    EXPECT_EQ(answer["Handling"]["Rake"].toString(), CalculateFrontEndGeometry(s).rake);
    EXPECT_EQ(answer["HandBack"]["ForkRake"].toString(), HandBackToDesign(s).forkRake);

    for (int units = 0; units < 3; ++units) {
        const QJsonObject report = answer[QStringLiteral("Report%1").arg(units)].toObject();
        // The loop below finds missing or wrong rows, and the count finds members that belong to
        // no row.
        EXPECT_EQ(report.size(), static_cast<qsizetype>(FrameDataRows().size()));
        // FrameDataText reads the unit from the session, so it has to be set before the rows are
        // compared.
        s.FrameDataUnitsIndex = static_cast<std::int16_t>(units);
        for (const FrameDataRow& row : FrameDataRows()) {
            EXPECT_EQ(report[FrameDataKey(row)].toString(), FrameDataText(s, kRoadFrame, row))
                << FrameDataKey(row).toStdString();
        }
    }
    // 340 mm divided by 25.4 is 13.386 inches, shown with three decimals.
    EXPECT_EQ(answer["Report2"]["Hardware Data/Front Wheel Radius"].toString(), QStringLiteral("13.386"));
    EXPECT_EQ(answer["Report0"]["Hardware Data/Front Wheel"].toString(), QStringLiteral("700C"));
    const QJsonObject dms = answer["ReportDms"].toObject();
    EXPECT_EQ(dms["Input Data/Seat Tube Angle"].toString(), QStringLiteral("73:0:0"));
    // A length has no degrees and minutes, so this report leaves such rows out altogether.
    EXPECT_FALSE(dms.contains(QStringLiteral("Input Data/Top Tube Length")));
}

// A design the report is checked on: its entries in the design unit, the unit and slope positions, and the brake's
// reach, which "Brake Size" converts into each report unit.
struct ReportCase {
    const char* what;
    // Texts as typed, in the unit that designUnits names: the height of the sloped frame, 32.7, is
    // in inches.
    DesignEntries entries;
    std::int16_t designUnits;
    // A position in a list and not an angle. The level frame has 25, and 51 is already refused.
    int slope;
    // Always in mm, even when the entries are in inches or cm.
    double brakeReachMm;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.what;
}

class FrameCommandReport : public ::testing::TestWithParam<ReportCase> {};

// Rows that repeat one another ("Seat Tube Length" on three tabs) and members that read the same in every unit are
// written once and copied: each must still read as the report window shows its own row.
TEST_P(FrameCommandReport, EveryFieldReadsAsTheWindowShowsItInEveryUnitAndAngleFormat) {
    const ReportCase& c = GetParam();
    QJsonObject request = RoadFrameRequest();
    request.insert(QStringLiteral("TopTubeHeight"), c.entries.TopTubeHeight);
    request.insert(QStringLiteral("BottomBracketHeight"), c.entries.BottomBracketHeight);
    request.insert(QStringLiteral("SeatTubeAngle"), c.entries.SeatTubeAngle);
    request.insert(QStringLiteral("TopTubeLength"), c.entries.TopTubeLength);
    request.insert(QStringLiteral("RearWheelClearance"), c.entries.RearWheelClearance);
    request.insert(QStringLiteral("CrankLength"), c.entries.CrankLength);
    request.insert(QStringLiteral("DesignUnitsIndex"), c.designUnits);
    request.insert(QStringLiteral("DesignSlopeIndex"), c.slope);
    // toObject() gives a copy, so the changed hardware has to be put back into the request below.
    QJsonObject hardware = request["hardware"].toObject();
    hardware.insert(QStringLiteral("BrakeAverageReach"), c.brakeReachMm);
    request.insert(QStringLiteral("hardware"), hardware);
    const CommandRun run = RunFrame(Compact(request));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();

    Session s = CommandSession();
    s.DesignUnitsIndex = c.designUnits;
    s.DesignSlopeIndex = c.slope;
    s.BrakeAverageReach = c.brakeReachMm;
    // Works on the one session by reference: each call sets both the unit and the angle format, so
    // nothing carries over from the call before.
    const auto expectReport = [&](const char* name, int units, int angles) {
        SCOPED_TRACE(name);
        const QJsonObject report = answer[QLatin1String(name)].toObject();
        s.FrameDataUnitsIndex = static_cast<std::int16_t>(units);
        s.FrameDataAngleIndex = static_cast<std::int16_t>(angles);
        qsizetype shown = 0;
        for (const FrameDataRow& row : FrameDataRows()) {
            // The report in degrees, minutes and seconds holds angle rows only. Rows skipped here
            // are not counted in shown, so a length appearing there would fail the size check.
            if (angles == 1 && row.kind != FrameDataKind::Angle) {
                continue;
            }
            ++shown;
            EXPECT_EQ(report[FrameDataKey(row)].toString(), FrameDataText(s, c.entries, row))
                << FrameDataKey(row).toStdString();
        }
        EXPECT_EQ(report.size(), shown);
    };
    expectReport("Report0", 0, 0);
    expectReport("Report1", 1, 0);
    expectReport("Report2", 2, 0);
    expectReport("ReportDms", 0, 1);
}

// One design for each unit of entry, each with its own slope position and brake reach, so that
// conversion is tried from mm, cm and inches into all three.
INSTANTIATE_TEST_SUITE_P(
    Designs, FrameCommandReport,
    ::testing::Values(ReportCase{"level road frame in mm", kRoadFrame, 0, 25, 49},
                      ReportCase{"sloped frame in inches", {"32.7", "10.8", "73.5", "22", "0.4", "172.5"}, 2, 19, 47.3},
                      ReportCase{"rising top tube in cm", {"81.5", "26.5", "74.25", "55.5", "1", "165"}, 1, 31, 57}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(FrameCommand, ExitsTwoForBadInputAndThreeNamingWhatCannotBeComputed) {
    struct BadCase {
        const char* field;
        QJsonValue value;  // undefined: the field is left out
        int status;
        // The word the error must hold. For a seat tube angle of 0 this is the dimension that
        // cannot be computed, SeatTubeLength, and not the entry behind it.
        const char* named;
    };
    const BadCase cases[] = {{"DesignSlopeIndex", 51, 2, "DesignSlopeIndex"},
                             {"TopTubeLength", QJsonValue::Undefined, 2, "TopTubeLength"},
                             {"hardware", QJsonValue::Undefined, 2, "hardware"},
                             {"StabilityIndex", 11, 2, "StabilityIndex"},
                             {"SeatTubeAngle", "0", 3, "SeatTubeLength"}};
    for (const BadCase& c : cases) {
        QJsonObject request = RoadFrameRequest();
        // An undefined value stands for a missing field, so the member is taken out of the
        // request.
        if (c.value.isUndefined()) {
            request.remove(QLatin1String(c.field));
        } else {
            request.insert(QLatin1String(c.field), c.value);
        }
        const CommandRun run = RunFrame(Compact(request));
        EXPECT_EQ(run.status, c.status) << c.field;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.named))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // JSON that breaks off in the middle is a bad request as well, not a design without a result.
    EXPECT_EQ(RunFrame("{\"TopTubeHeight\": ").status, 2);
}

TEST(FrameCommand, AnswersEveryJsonLine) {
    QJsonObject small = RoadFrameRequest();
    QJsonObject hardware = small["hardware"].toObject();
    // Only this radius differs from the good request, so the second line can be read but has no
    // toe clip clearance.
    hardware.insert(QStringLiteral("FrontWheelRadius"), 80);
    small.insert(QStringLiteral("hardware"), hardware);
    const CommandRun run =
        RunFrame(Compact(RoadFrameRequest()) + "\n" + Compact(small) + "\n", {QStringLiteral("--jsonl")});
    // One line without a result sets the status of the run, though the line before it was answered
    // in full.
    EXPECT_EQ(run.status, 3);
    // The last line break is trimmed first, or the split would give an empty third piece.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(QJsonDocument::fromJson(lines[0]).object().contains(QStringLiteral("WheelBase")));
    EXPECT_TRUE(QJsonDocument::fromJson(lines[1])["error"].toString().contains(QStringLiteral("ToeClipClearance")));
}

}  // namespace
