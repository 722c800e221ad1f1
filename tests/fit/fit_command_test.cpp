// velmora-cli fit run as a program: one rider, all units, JSON lines, and the exit statuses of its failures.
#include "fit/calculate_fit.h"
#include "fit/fit_coordinates.h"
#include "fit/fit_formulas.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The report texts have decimal points in every locale; a test may ask for the fitter's German desktop.
CommandRun RunFitCommand(const QByteArray& input, const QStringList& options = {},
                         const QString& locale = QStringLiteral("C")) {
    // Each run in these tests goes through here. The subcommand comes first and the test's own
    // options follow it, so a test names only what differs from a plain run.
    return RunProgram(QStringLiteral(VELMORA_CLI), QStringList{QStringLiteral("fit")} + options, input, locale);
}

QJsonObject WorkedExampleInput() {
    return WorkedExampleJson();
}

QByteArray Json(const QJsonObject& object) {
    return CompactJson(object);
}

// The object is taken by value, so the caller's copy stays as it was and the changed one is
// returned. Inserting under a key that exists replaces its value, which lets calls nest to change
// several fields of one rider.
QJsonObject With(QJsonObject object, const char* key, const QJsonValue& value) {
    object.insert(QLatin1String(key), value);
    return object;
}

// Works on its own copy like With; taking out a field leads to the "missing field" answers, which
// a null or a zero in its place would not stand for.
QJsonObject Without(QJsonObject object, const char* key) {
    object.remove(QLatin1String(key));
    return object;
}

// A thigh shorter than the crank: the leg triangle at the top of the stroke cannot close.
QJsonObject UndefinedInput() {
    return With(WorkedExampleInput(), "Thigh", 160);
}

// The expected text is taken from the library, not written out, so a new wording needs no change
// here. The 160 must stay the same as in UndefinedInput: error is read without a check, which
// holds only while this fit fails.
QString LibraryMessageForThigh160() {
    Session s = WorkedExampleSession();
    s.Thigh = 160;
    return CalculateFit(s).error->text;
}

// The same rider is fitted twice, once by the program and once in this process, and the two are
// compared number by number. That shows the JSON neither rounds a value nor leaves one out.
TEST(FitCommand, AnswersTheWorkedExampleWithEveryValueAndTheReport) {
    const CommandRun run = RunFitCommand(Json(WorkedExampleInput()));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject fit = QJsonDocument::fromJson(run.out).object();

    // The fit has to run before FitValues and ComputeFitCoordinates are asked, because it sets the
    // back angles in the session that the reach values stand on.
    Session s = WorkedExampleSession();
    ASSERT_TRUE(CalculateFit(s));
    for (const FitValue& value : FitValues(s)) {
        ASSERT_TRUE(fit.value(QLatin1String(value.name)).isDouble()) << value.name;
        EXPECT_EQ(fit.value(QLatin1String(value.name)).toDouble(), value.value) << value.name;  // full precision
    }
    EXPECT_EQ(fit.value("BendSteps").toInt(), 292);
    EXPECT_EQ(fit.value("UpperBackAngle").toDouble(), s.UpperBackAngle);
    // Degrees, unlike UpperBackAngle above, which is passed on in the session's radians.
    EXPECT_NEAR(fit.value("SuggestedSeatTubeAngle").toDouble(), 74.2205, 1e-4);
    // The report holds texts, already rounded for display, so they are compared as strings: the
    // top tube length of 579.45 mm stands here as "579.4".
    const QJsonObject report = fit.value("Report").toObject();
    EXPECT_EQ(report.size(), 16);
    EXPECT_EQ(report.value("Text1").toString(), QStringLiteral("830.0"));
    EXPECT_EQ(report.value("Text6").toString(), QStringLiteral("579.4"));
    EXPECT_EQ(report.value("Text16").toString(), QStringLiteral("-7.9"));

    // The fit coordinates: nine numbers in mm, in their order.
    const QJsonObject coordinates = fit.value("FitCoordinates").toObject();
    const FitCoordinates expected = ComputeFitCoordinates(s);
    // Equal sizes together with every expected key found below mean that no coordinate is missing
    // and none is added.
    ASSERT_EQ(coordinates.size(), static_cast<qsizetype>(kFitCoordinateRows.size()));
    for (const FitCoordinateRow& row : kFitCoordinateRows) {
        ASSERT_TRUE(coordinates.value(QLatin1String(row.key)).isDouble()) << row.key;
        EXPECT_EQ(coordinates.value(QLatin1String(row.key)).toDouble(), expected.*row.value) << row.key;
    }
    // Top tube height less bottom bracket height: 830 - 275 = 555.
    EXPECT_NEAR(coordinates.value("FrameStack").toDouble(), 555, 1e-9);
}

// A German desktop: the C library's own number text must neither cut the decimals off the Lumbrod readings nor
// turn their points into commas.
TEST(FitCommand, GivesTheLumbrodReadingsWithDecimalPointsOnAGermanDesktop) {
    // In this locale the decimal sign is a comma, so C number parsing would stop at the point and
    // read "32.56" as 32. The readings with two decimals below would show such a loss.
    const CommandRun run = RunFitCommand(Json(WorkedExampleInput()), {}, QStringLiteral("de_DE.UTF-8"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out)["Report"].toObject();
    EXPECT_EQ(report.value("Text1").toString(), QStringLiteral("830.0"));
    EXPECT_EQ(report.value("Text13").toString(), QStringLiteral("32.56"));
    EXPECT_EQ(report.value("Text14").toString(), QStringLiteral("93.05"));
    EXPECT_EQ(report.value("Text15").toString(), QStringLiteral("47.21"));
    EXPECT_EQ(report.value("Text16").toString(), QStringLiteral("-7.9"));
}

// Each report field's caption comes once, beside the texts, in whichever units they are given.
TEST(FitCommand, NamesTheReportFieldsByTheirCaptions) {
    // Runs once with the single report and once with all three. Counting the key in the raw output
    // matters, since a parsed object could not show that a key had been written twice.
    for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--units"), QStringLiteral("all")}}) {
        const CommandRun run = RunFitCommand(Json(WorkedExampleInput()), options);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject labels = QJsonDocument::fromJson(run.out)["Labels"].toObject();
        EXPECT_EQ(labels.size(), 16);
        EXPECT_EQ(labels.value("Text1").toString(), QStringLiteral("Top Tube Height"));
        EXPECT_EQ(labels.value("Text11").toString(), QStringLiteral("Btm. Bracket to Saddle"));
        EXPECT_EQ(labels.value("Text14").toString(), QStringLiteral("Saddle Height"));
        EXPECT_EQ(run.out.count("\"Labels\""), 1);
    }
}

// The unit can be chosen in the input by OutputUnitsIndex or widened to all by the option. The top
// tube height shows the conversion: 830 mm is 83.00 cm, and 830 / 25.4 = 32.677 inches.
TEST(FitCommand, GivesTheReportInTheChosenUnitOrInAllThree) {
    const CommandRun inches = RunFitCommand(Json(With(WorkedExampleInput(), "OutputUnitsIndex", 2)));
    ASSERT_EQ(inches.status, 0);
    EXPECT_EQ(QJsonDocument::fromJson(inches.out)["Report"]["Text1"].toString(), QStringLiteral("32.677"));

    const CommandRun all =
        RunFitCommand(Json(WorkedExampleInput()), {QStringLiteral("--units"), QStringLiteral("all")});
    ASSERT_EQ(all.status, 0);
    const QJsonObject fit = QJsonDocument::fromJson(all.out).object();
    // With all units the plain "Report" gives way to three numbered ones. The number is the
    // OutputUnitsIndex position, 0 for mm, 1 for cm and 2 for inches, so a reader of the output
    // must look for one form or the other.
    EXPECT_FALSE(fit.contains("Report"));
    EXPECT_EQ(fit["Report0"]["Text1"].toString(), QStringLiteral("830.0"));
    EXPECT_EQ(fit["Report1"]["Text1"].toString(), QStringLiteral("83.00"));
    EXPECT_EQ(fit["Report2"]["Text12"].toString(), QStringLiteral("6.989"));
}

// One run that must fail. Status 2 stands for input that cannot be used and 3 for a readable rider
// whose fit has no result. The label also becomes the test's name, so it must be unique and hold
// only letters and digits.
struct FailureCase {
    const char* label;
    QByteArray input;
    int status;
    const char* errorContains;
};

// GoogleTest finds this by argument type and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.label;
}

class FitCommandFailure : public ::testing::TestWithParam<FailureCase> {};

// Standard output must stay empty on failure, so that a program reading it never takes part of an
// answer for a fit. This holds for single input; with --jsonl the errors are answers and go to
// standard output.
TEST_P(FitCommandFailure, ExitsWithItsStatusAndSaysWhy) {
    const FailureCase& c = GetParam();
    const CommandRun run = RunFitCommand(c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.errorContains))) << run.err.toStdString();
}

// The first three rows are readable riders without a fit: a crotch height of 250 mm, for one, lies
// below the worked example's bottom bracket at 275 mm. The others stop at the input. Position 17
// is one past the last crank length, 1.5 is refused and not cut to 1, and "540" as text is not
// converted. "[1, 2]" is valid JSON, so it gets past the parser and fails on its kind.
INSTANTIATE_TEST_SUITE_P(
    FitCommandInputs, FitCommandFailure,
    ::testing::Values(
        FailureCase{"LegTriangleCannotClose", Json(UndefinedInput()), 3, "cannot close the leg triangle"},
        FailureCase{"HandNeverReachesTheBar",
                    Json(With(With(With(WorkedExampleInput(), "Trunk", 0), "Arm", 0), "HipHt", 2000)), 3,
                    "The hand cannot reach the handlebar with these measurements and stems"},
        FailureCase{"TopTubeBelowTheBottomBracket",
                    Json(With(With(WorkedExampleInput(), "CrotchHt", 250), "GroundClearanceIndex", 0)), 3,
                    "With a crotch height of 250 mm"},
        FailureCase{"MissingMeasurement", Json(Without(WorkedExampleInput(), "Thigh")), 2, "missing field \"Thigh\""},
        FailureCase{"MissingPosition", Json(Without(WorkedExampleInput(), "StackHeightIndex")), 2,
                    "missing field \"StackHeightIndex\""},
        FailureCase{"PositionBeyondItsList", Json(With(WorkedExampleInput(), "CrankLengthIndex", 17)), 2,
                    "field \"CrankLengthIndex\" must be a whole number from 0 to 16, not 17"},
        FailureCase{"PositionNotWhole", Json(With(WorkedExampleInput(), "BackFlexIndex", 1.5)), 2,
                    "field \"BackFlexIndex\" must be a whole number from 0 to 5"},
        FailureCase{"UnitBeyondItsList", Json(With(WorkedExampleInput(), "OutputUnitsIndex", 3)), 2,
                    "field \"OutputUnitsIndex\""},
        FailureCase{"NegativeMeasurement", Json(With(WorkedExampleInput(), "Arm", -1)), 2,
                    "field \"Arm\" must be a length in mm of 0 or more"},
        FailureCase{"MeasurementAsText", Json(With(WorkedExampleInput(), "KneeHt", "540")), 2, "field \"KneeHt\""},
        FailureCase{"BadJson", "{\"CrotchHt\": 850,", 2, "not valid JSON"},
        FailureCase{"NotAnObject", "[1, 2]", 2, "must be a JSON object"}),
    [](const auto& info) { return std::string(info.param.label); });

// The whole message is compared here, not a part of it as in the failure table: the program may
// add its own name in front and a line end behind, nothing else.
TEST(FitCommand, ShowsTheSameMessageAsTheWindowForAnUndefinedFit) {
    const CommandRun run = RunFitCommand(Json(UndefinedInput()));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("velmora-cli fit: ") + LibraryMessageForThigh160());
}

TEST(FitCommand, AnswersEveryJsonLineAndGoesOnPastOneThatCannotBeFitted) {
    const QByteArray input = Json(WorkedExampleInput()) + "\n" + Json(UndefinedInput()) + "\n\n" +
                             Json(With(WorkedExampleInput(), "StemRiseIndex", 0)) + "\n";
    const CommandRun run = RunFitCommand(input, {QStringLiteral("--jsonl")});
    EXPECT_EQ(run.status, 2);  // the blank line
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // Four answers for four lines: the blank line gets one too, so answer n always belongs to
    // input line n.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0])["BendSteps"].toInt(), 292);
    const QJsonObject error = QJsonDocument::fromJson(lines[1]).object();
    // QJsonObject gives its keys in sorted order, whatever order they were written in. The
    // comparison also shows that a failed line carries no fit values beside its error.
    EXPECT_EQ(error.keys(), (QStringList{QStringLiteral("error"), QStringLiteral("line")}));
    EXPECT_EQ(error["error"].toString(), LibraryMessageForThigh160());
    EXPECT_EQ(error["line"].toInt(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(lines[2])["line"].toInt(), 3);
    EXPECT_TRUE(QJsonDocument::fromJson(lines[3])["FitTopTubeLength"].isDouble());
}

// The bad lines come first and the good one last, so a status taken from the last line alone would
// be 0 and fail the test. The --units choice must still reach the good line, whose Report1 is in
// cm.
TEST(FitCommand, AnswersABadJsonLineWithAnErrorAndExitsTwoAtTheEnd) {
    const QByteArray input =
        "not json\n" + Json(Without(WorkedExampleInput(), "Arm")) + "\n" + Json(WorkedExampleInput()) + "\n";
    const CommandRun run =
        RunFitCommand(input, {QStringLiteral("--jsonl"), QStringLiteral("--units"), QStringLiteral("all")});
    EXPECT_EQ(run.status, 2);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(QJsonDocument::fromJson(lines[0])["error"].toString().contains(QStringLiteral("not valid JSON")));
    EXPECT_EQ(QJsonDocument::fromJson(lines[1])["error"].toString(), QStringLiteral("missing field \"Arm\""));
    EXPECT_EQ(QJsonDocument::fromJson(lines[2])["Report1"]["Text1"].toString(), QStringLiteral("83.00"));
}

// Lines are answered several at a time: the answers must still come in input order, batch after batch.
TEST(FitCommand, AnswersManyLinesInInputOrder) {
    constexpr int kLines = 5000;
    QByteArray input;
    for (int i = 0; i < kLines; ++i) {
        input += i % 997 == 0 ? QByteArray("[]") : Json(With(WorkedExampleInput(), "StemRiseIndex", i % 40));
        input += '\n';
    }
    const CommandRun run = RunFitCommand(input, {QStringLiteral("--jsonl")});
    EXPECT_EQ(run.status, 2);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // Stops the test on a wrong count, since the loop below indexes the list up to kLines.
    ASSERT_EQ(lines.size(), kLines);
    Session expected = WorkedExampleSession();
    for (int i = 0; i < kLines; ++i) {
        const QJsonObject answer = QJsonDocument::fromJson(lines[i]).object();
        // The same condition as where the input was built; the two must change together.
        if (i % 997 == 0) {
            ASSERT_TRUE(answer.contains(QStringLiteral("error"))) << "line " << i;
            continue;
        }
        // One session serves for all lines because only the stem rise differs. The selected rise
        // comes from the preference list by position, so no fit is run here for the expected
        // value.
        expected.StemRiseIndex = static_cast<std::int16_t>(i % 40);
        ASSERT_EQ(answer["SelectedStemRise"].toDouble(), SelectedStemRise(expected)) << "line " << i;
    }
}

// The rider is the valid worked example, so the status can only come from the option, and the
// message must name it.
TEST(FitCommand, RefusesAnUnknownUnitsChoice) {
    const CommandRun run = RunFitCommand(Json(WorkedExampleInput()), {QStringLiteral("--units"), QStringLiteral("cm")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--units")));
}

}  // namespace
