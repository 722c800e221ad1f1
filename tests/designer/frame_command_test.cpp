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

namespace {

QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

CommandRun RunFrame(const QByteArray& input, const QStringList& options = {}) {
    return RunProgram(QStringLiteral(VELMORA_CLI), QStringList{QStringLiteral("frame")} + options, input);
}

TEST(FrameCommand, WritesEveryDimensionTheHandlingAndTheReportAsTheWindowsShowThem) {
    const CommandRun run = RunFrame(Compact(RoadFrameRequest()));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();

    // The same session the command builds: the road frame with the default handling chosen in the lists.
    Session s = RoadFrameSession();
    SelectStability(s, kDefaultStabilityPosition);
    SelectManeuverability(s, kDefaultManeuverabilityPosition);
    s.FrontWheelSize = QStringLiteral("700C");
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
        EXPECT_EQ(report.size(), static_cast<qsizetype>(FrameDataRows().size()));
        s.FrameDataUnitsIndex = static_cast<std::int16_t>(units);
        for (const FrameDataRow& row : FrameDataRows()) {
            EXPECT_EQ(report[FrameDataKey(row)].toString(), FrameDataText(s, kRoadFrame, row))
                << FrameDataKey(row).toStdString();
        }
    }
    EXPECT_EQ(answer["Report2"]["Hardware Data/Front Wheel Radius"].toString(), QStringLiteral("13.386"));
    EXPECT_EQ(answer["Report0"]["Hardware Data/Front Wheel"].toString(), QStringLiteral("700C"));
    const QJsonObject dms = answer["ReportDms"].toObject();
    EXPECT_EQ(dms["Input Data/Seat Tube Angle"].toString(), QStringLiteral("73:0:0"));
    EXPECT_FALSE(dms.contains(QStringLiteral("Input Data/Top Tube Length")));
}

TEST(FrameCommand, ExitsTwoForBadInputAndThreeNamingWhatCannotBeComputed) {
    struct BadCase {
        const char* field;
        QJsonValue value;  // undefined: the field is left out
        int status;
        const char* named;
    };
    const BadCase cases[] = {{"DesignSlopeIndex", 51, 2, "DesignSlopeIndex"},
                             {"TopTubeLength", QJsonValue::Undefined, 2, "TopTubeLength"},
                             {"hardware", QJsonValue::Undefined, 2, "hardware"},
                             {"StabilityIndex", 11, 2, "StabilityIndex"},
                             {"SeatTubeAngle", "0", 3, "SeatTubeLength"}};
    for (const BadCase& c : cases) {
        QJsonObject request = RoadFrameRequest();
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
    EXPECT_EQ(RunFrame("{\"TopTubeHeight\": ").status, 2);
}

TEST(FrameCommand, AnswersEveryJsonLine) {
    QJsonObject small = RoadFrameRequest();
    QJsonObject hardware = small["hardware"].toObject();
    hardware.insert(QStringLiteral("FrontWheelRadius"), 80);
    small.insert(QStringLiteral("hardware"), hardware);
    const CommandRun run =
        RunFrame(Compact(RoadFrameRequest()) + "\n" + Compact(small) + "\n", {QStringLiteral("--jsonl")});
    EXPECT_EQ(run.status, 3);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(QJsonDocument::fromJson(lines[0]).object().contains(QStringLiteral("WheelBase")));
    EXPECT_TRUE(QJsonDocument::fromJson(lines[1])["error"].toString().contains(QStringLiteral("ToeClipClearance")));
}

}  // namespace
