// velmora-cli match run as a program with the frames in its input: the answer's shape and order, the skipped rows,
// and the exit statuses of a rider who cannot be fitted and of bad frames.
#include "fit/calculate_fit.h"
#include "fit/fit_coordinates.h"
#include "fit/frame_match.h"
#include "session/angles.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

// Runs the match subcommand as a separate program and judges it by exit status, output and error
// text. The frames sent in are built backwards from the worked example's own fit, computed in this
// process with the library functions, so the best setup and its error are known before the program
// answers. That fit and the program's input must describe the same rider, or the expected numbers
// no longer hold. The failure cases reuse that rider with one thing spoiled in each.
CommandRun RunMatch(const QByteArray& input, const QStringList& options = {}) {
    return RunProgram(QStringLiteral(VELMORA_CLI), QStringList{QStringLiteral("match")} + options, input);
}

// The fit has to be calculated in the session before the coordinates are taken from it.
FitCoordinates WorkedExampleCoordinates() {
    Session s = WorkedExampleSession();
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return void and cannot stand in
    // a function with a result.
    EXPECT_TRUE(CalculateFit(s));
    return ComputeFitCoordinates(s);
}

// An upright steerer 20 mm plus `below` under the fit's handlebar and a flat stem `stemShort` mm short of it.
QJsonObject Frame(const char* size, double below, double stemShort, double seatAngle) {
    const FitCoordinates fit = WorkedExampleCoordinates();
    return {{"Brand", "Tarnwell"},
            {"Model", "Sill"},
            {"Size", size},
            {"Stack", fit.HandlebarStack - 20 - below},
            {"Reach", fit.HandlebarReach - 60 - stemShort},
            {"HeadTubeAngle", 90},
            {"SeatTubeAngle", seatAngle},
            {"MaxSpacers", 0}};
}

QJsonObject WithFrames(QJsonObject rider, const QJsonArray& frames) {
    rider.insert(QStringLiteral("frames"), frames);
    return rider;
}

TEST(MatchCommand, AnswersTheFitCoordinatesAndTheFramesInOrder) {
    // Without its stack the row is no frame: it has to turn up by name under "skipped" and not
    // among the frames.
    const QJsonObject noStack = [] {
        QJsonObject frame = Frame("NoStack", 0, 0, 73);
        frame.remove(QStringLiteral("Stack"));
        return frame;
    }();
    // "Off" is 3 mm low; "Exact" takes the handlebar exactly; both have the saddle in range (SaddleMove is the
    // worked example's setback less its saddle height's run along the seat tube).
    const FitCoordinates fit = WorkedExampleCoordinates();
    // Solves setback = saddle height · cos(angle) for the angle, so the saddle lies on the seat
    // tube's line and SaddleMove comes out as 0.
    const double seatAngle = Degrees(std::acos(fit.SaddleSetback / fit.SaddleHeight));
    // "Off" goes in ahead of "Exact" so that the expected order can only come from sorting, not
    // from the order of the input.
    const CommandRun run = RunMatch(CompactJson(
        WithFrames(WorkedExampleJson(), {Frame("Off", 3, 0, seatAngle), Frame("Exact", 0, 0, seatAngle), noStack})));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // The keys in their order, as written.
    const QByteArray keys[] = {"\"FitCoordinates\"", "\"frames\"", "\"skipped\""};
    // Key order is checked on the raw bytes, because a parsed QJsonObject sorts its keys and would
    // hide the order written.
    EXPECT_LT(run.out.indexOf(keys[0]), run.out.indexOf(keys[1]));
    EXPECT_LT(run.out.indexOf(keys[1]), run.out.indexOf(keys[2]));
    const QByteArray firstFrame = run.out.mid(run.out.indexOf(keys[1]));
    qsizetype at = 0;
    for (const FrameMatchColumn& column : kFrameMatchColumns) {
        // The quotes keep a short key such as Reach from matching the end of a longer one. A
        // missing key gives −1, which fails the comparison as well.
        const qsizetype next = firstFrame.indexOf(QByteArray("\"") + column.key + "\"");
        EXPECT_GT(next, at) << column.key;
        at = next;
    }

    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();
    // Compared without tolerance: the number must be written with enough digits to read back as
    // the same double.
    EXPECT_EQ(answer.value("FitCoordinates").toObject().value("HandlebarStack").toDouble(), fit.HandlebarStack);
    const QJsonArray frames = answer.value("frames").toArray();
    ASSERT_EQ(frames.size(), 2);
    const QJsonObject exact = frames[0].toObject();
    EXPECT_EQ(exact.value("Size").toString(), QStringLiteral("Exact"));
    EXPECT_EQ(exact.value("Spacers").toDouble(), 0);
    EXPECT_EQ(exact.value("StemLength").toDouble(), 60);
    EXPECT_EQ(exact.value("StemAngle").toDouble(), 0);
    EXPECT_NEAR(exact.value("HandlebarError").toDouble(), 0, 1e-9);
    EXPECT_NEAR(exact.value("SaddleMove").toDouble(), 0, 1e-9);
    EXPECT_TRUE(exact.value("SaddleInRange").toBool());
    EXPECT_EQ(frames[1].toObject().value("Size").toString(), QStringLiteral("Off"));
    // The flat stem stays 3 mm low. The 6° one rises 6.27 mm and overshoots by 3.27 mm, so it is
    // no closer.
    EXPECT_NEAR(frames[1].toObject().value("HandlebarError").toDouble(), 3, 0.5);
    EXPECT_EQ(answer.value("skipped").toArray(), QJsonArray{QStringLiteral("Tarnwell Sill NoStack")});
}

struct FailureCase {
    const char* what;
    QByteArray input;
    int status;
};
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.what;
}

class MatchCommandFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(MatchCommandFailure, ExitsWithTheStatusOfFit) {
    const CommandRun run = RunMatch(GetParam().input);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(run.err.isEmpty());
}

// The frame list is valid but empty, which leaves the thigh as the one reason to refuse.
QJsonObject Unfittable() {
    QJsonObject rider = WithFrames(WorkedExampleJson(), {});
    rider.insert(QStringLiteral("Thigh"), 160);  // shorter than the crank: the leg cannot close
    return rider;
}

// Status 3 means well-formed input whose rider cannot be fitted, 2 means input that cannot be
// used. An empty list is the only "[]" in the compact text, so replacing it turns the field into
// "frames":7.
INSTANTIATE_TEST_SUITE_P(
    Statuses, MatchCommandFailure,
    testing::Values(FailureCase{"RiderWhoCannotBeFitted", CompactJson(Unfittable()), 3},
                    FailureCase{"FramesNotAList", CompactJson(WithFrames(WorkedExampleJson(), {})).replace("[]", "7"),
                                2},
                    FailureCase{"AFrameNotAnObject",
                                CompactJson(WithFrames(WorkedExampleJson(), QJsonArray{QStringLiteral("Sill")})), 2},
                    FailureCase{"BadJson", "{", 2}));

// A rider who fails does not silence the others: each line gets its answer, the failed one an
// object with "error", and the run still ends with status 3. Trimming drops the last newline,
// which would otherwise split off an empty third answer.
TEST(MatchCommand, AnswersEveryLineWithJsonl) {
    const QByteArray lines = CompactJson(WithFrames(WorkedExampleJson(), {Frame("Exact", 0, 0, 73)})) + '\n' +
                             CompactJson(Unfittable()) + '\n';
    const CommandRun run = RunMatch(lines, {QStringLiteral("--jsonl")});
    EXPECT_EQ(run.status, 3);
    const QList<QByteArray> answers = run.out.trimmed().split('\n');
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(answers[0]).object().value("frames").toArray().size(), 1);
    EXPECT_TRUE(QJsonDocument::fromJson(answers[1]).object().contains("error"));
}

}  // namespace
