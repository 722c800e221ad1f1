// velmora-cli draw: the figure's points as JSON, the picture files, and its refusals.
#include "tests/designer/road_frame.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The worked example's rider without its closing brace, so a test can add a field.
const QByteArray kWorkedExample = CompactJson(WorkedExampleJson()).chopped(1);

struct CliRun {
    int status;
    QByteArray out;
    QByteArray err;
};

CliRun Draw(const QByteArray& input, const QStringList& options = {}) {
    QProcess process;
    process.start(QStringLiteral(VELMORA_CLI), QStringList{QStringLiteral("draw")} + options);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(DrawCommand, WritesEveryPointAndThePictures) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("rider.png"));
    const QString svg = dir.filePath(QStringLiteral("rider.svg"));
    const CliRun run = Draw(kWorkedExample + "}", {QStringLiteral("--png"), png, QStringLiteral("--svg"), svg,
                                                   QStringLiteral("--width"), QStringLiteral("1000")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject points = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(points.size(), 30);
    EXPECT_EQ(points.value(QStringLiteral("RiderBottomBracketY")).toDouble(), 5117.5);
    EXPECT_NEAR(points.value(QStringLiteral("RiderHipX")).toDouble(), 6022.01, 0.005);
    EXPECT_NEAR(points.value(QStringLiteral("RiderMaxStrokeFootY")).toDouble(), 5686.50, 0.005);
    EXPECT_EQ(QImage(png).width(), 1000);
    EXPECT_GT(QFileInfo(svg).size(), 500);
}

// With a frame the designed bicycle's points come beside the rider's, at the same scale, and the picture holds
// both figures: the bicycle's wheels reach where the rider alone leaves the picture blank.
TEST(DrawCommand, AFrameAddsTheDesignedBicycle) {
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("alone.png"));
    const QString both = dir.filePath(QStringLiteral("both.png"));
    ASSERT_EQ(Draw(kWorkedExample + "}", {QStringLiteral("--png"), alone}).status, 0);
    QByteArray frame = QJsonDocument(RoadFrameRequest()).toJson(QJsonDocument::Compact);
    const CliRun run = Draw(kWorkedExample + ",\"frame\":" + frame + "}", {QStringLiteral("--png"), both});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject points = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(points.size(), 44);
    EXPECT_EQ(points.value(QStringLiteral("BikeBottomBracketX")).toDouble(), 5275);
    EXPECT_EQ(points.value(QStringLiteral("BikeBottomBracketY")).toDouble(), 6080 - 3.5 * 275);
    EXPECT_NE(QImage(alone), QImage(both));

    const CliRun flat = Draw(
        kWorkedExample + ",\"frame\":" + frame.replace("\"SeatTubeAngle\":\"73\"", "\"SeatTubeAngle\":\"0\"") + "}");
    EXPECT_EQ(flat.status, 3);
    EXPECT_TRUE(flat.err.contains("SeatTubeLength")) << flat.err.toStdString();
    EXPECT_EQ(Draw(kWorkedExample + ",\"frame\":5}").status, 2);
}

TEST(DrawCommand, SliderPositionSetsTheScale) {
    const CliRun run = Draw(kWorkedExample + R"(,"SliderPosition":14})");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("SliderPosition"));
    const CliRun small = Draw(kWorkedExample + R"(,"SliderPosition":1})");
    ASSERT_EQ(small.status, 0);
    // At scale 0.5 the bottom bracket stands 0.5 x 275 mm above the ground line.
    EXPECT_EQ(QJsonDocument::fromJson(small.out).object().value(QStringLiteral("RiderBottomBracketY")).toDouble(),
              6080 - 0.5 * 275);
}

TEST(DrawCommand, ARiderTheModelCannotPlaceIsRefused) {
    QByteArray input = kWorkedExample + "}";
    input.replace("\"Thigh\":420", "\"Thigh\":100");
    const CliRun run = Draw(input);
    EXPECT_EQ(run.status, 3);
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_TRUE(run.out.isEmpty());
}

// Every subcommand's help names it in its usage line, so a script's author sees what to type.
TEST(CommandHelp, NamesTheSubcommandInTheUsageLine) {
    for (const char* command : {"convert", "fit", "draw"}) {
        QProcess process;
        process.start(QStringLiteral(VELMORA_CLI), {QString::fromLatin1(command), QStringLiteral("--help")});
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << command;
        const QString usage = QString::fromUtf8(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(usage.startsWith(QStringLiteral("Usage: velmora-cli %1 ").arg(QLatin1String(command))))
            << usage.toStdString();
    }
}

// --jsonl gives each rider's points on a line of its own; pictures stay one rider per call.
TEST(DrawCommand, JsonLinesGivePointsOnly) {
    const QByteArray rider = kWorkedExample + "}";
    const CommandRun run = RunProgram(QStringLiteral(VELMORA_CLI), {QStringLiteral("draw"), QStringLiteral("--jsonl")},
                                      rider + "\n" + kWorkedExample + R"(,"SliderPosition":1})" + "\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0])["RiderBottomBracketY"].toDouble(), 5117.5);
    EXPECT_EQ(QJsonDocument::fromJson(lines[1])["RiderBottomBracketY"].toDouble(), 6080 - 0.5 * 275);
    const CommandRun picture = RunProgram(
        QStringLiteral(VELMORA_CLI),
        {QStringLiteral("draw"), QStringLiteral("--jsonl"), QStringLiteral("--png"), QStringLiteral("x.png")}, rider);
    EXPECT_EQ(picture.status, 2);
}

}  // namespace
