// velmora-cli bikesetup and stacalc run as programs: the worked example, the checks' exit status, JSON lines.
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Runs velmora-cli as a separate program on JSON input and checks its exit status, output and
// error text. BikeRequest adds an existing bike to the worked example, and the tests vary its
// angle, its unit or a key to reach each outcome. A single request that fails ends with status 2
// and a message on the error output, while with --jsonl the message stands in the answer line of
// its request.
CommandRun RunCli(const QString& command, const QByteArray& input, const QStringList& options = {}) {
    return RunProgram(QStringLiteral(VELMORA_CLI), QStringList{command} + options, input);
}

// The bike's measures are sent as texts, as they would be typed, so a test can pass an empty
// angle. The unit is a plain number and may lie outside the list.
QJsonObject BikeRequest(const char* angle = "74", int units = 0) {
    QJsonObject request = WorkedExampleJson();
    request.insert(QStringLiteral("BikeSetupUnitsIndex"), units);
    request.insert(QStringLiteral("existing"), QJsonObject{{"TopTubeHeight", "820"},
                                                           {"BottomBracketHeight", "270"},
                                                           {"TopTubeLength", "560"},
                                                           {"SeatTubeAngle", angle}});
    return request;
}

TEST(BikeSetupCommand, AnswersTheWorkedExampleAsTheWindowShowsIt) {
    const CommandRun run = RunCli(QStringLiteral("bikesetup"), CompactJson(BikeRequest()));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(
        answer["targets"].toObject(),
        (QJsonObject{
            {"Text21", "732.5"}, {"Text22", "325.6"}, {"Text23", "72.5"}, {"Text24", "766.0"}, {"Text25", "467.7"}}));
    const QJsonObject fields = answer["fields"].toObject();
    EXPECT_EQ(fields.size(), 21);
    EXPECT_EQ(fields["Text51"].toString(), QStringLiteral("rearward"));
    EXPECT_EQ(fields["Text10"].toString(), QStringLiteral("3.898"));
    EXPECT_EQ(fields["Text18"].toString(), QStringLiteral("11.0"));
    // The difference of the two entered heights, 820 - 270.
    EXPECT_EQ(answer["calculator"].toString(), QStringLiteral("550"));
    EXPECT_EQ(answer["SeatMoveDirection"].toString(), QStringLiteral("rearward"));
    // A JSON number with the stem length before it is rounded to 99 mm; the entries in "fields"
    // are texts.
    EXPECT_NEAR(answer["YourStemLength"].toDouble(), 99.0076, 1e-4);
}

TEST(BikeSetupCommand, ExitsTwoWithTheCheckMessageOrForBadInput) {
    CommandRun run = RunCli(QStringLiteral("bikesetup"), CompactJson(BikeRequest("")));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("velmora-cli bikesetup: Please Provide Seat Tube Angle."));
    QJsonObject noBike = BikeRequest();
    // Without the bike there is nothing to compare, and the message must name the missing key.
    noBike.remove(QStringLiteral("existing"));
    run = RunCli(QStringLiteral("bikesetup"), CompactJson(noBike));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("existing")));
    // The units run from 0 to 2, so 3 is the first index past the end.
    run = RunCli(QStringLiteral("bikesetup"), CompactJson(BikeRequest("74", 3)));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("BikeSetupUnitsIndex")));
}

TEST(BikeSetupCommand, AnswersEveryJsonLine) {
    // The first request is good and the second has an angle over the limit. The good one is still
    // answered, in its place, but one failure is enough to make the status of the whole run 2.
    const QByteArray input = CompactJson(BikeRequest()) + "\n" + CompactJson(BikeRequest("95")) + "\n";
    const CommandRun run = RunCli(QStringLiteral("bikesetup"), input, {QStringLiteral("--jsonl")});
    EXPECT_EQ(run.status, 2);
    // Trimmed before the split, since the line break at the end would otherwise add an empty third
    // line.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0])["fields"]["Text6"].toString(), QStringLiteral("1.3"));
    EXPECT_EQ(QJsonDocument::fromJson(lines[1])["error"].toString(),
              QStringLiteral("The Seat Tube Angle must be below 90\u00b0."));
}

TEST(SeatTubeAngleCommand, GivesTheAngleTextAndTheUnitWordOrTheCheckMessage) {
    CommandRun run = RunCli(QStringLiteral("stacalc"), R"({"Distance": "540", "Offset": "165"})");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The request names no unit, and the answer falls back to millimetres.
    EXPECT_EQ(QJsonDocument::fromJson(run.out).object(),
              (QJsonObject{{"SeatTubeAngle", "73.01"}, {"Unit", "Millimeters"}}));
    // Index 2 is inches, and an offset of 0.5 is refused there as well.
    run = RunCli(QStringLiteral("stacalc"), R"({"Distance": "21", "Offset": "0.5", "BikeSetupUnitsIndex": 2})");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("velmora-cli stacalc: Please Enter Seat Tube Offset."));
    // A request without a distance fails like one with a bad entry.
    run = RunCli(QStringLiteral("stacalc"), R"({"Offset": "5"})");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
