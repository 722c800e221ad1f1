// velmora-cli convert run as a program: JSON in and out, the window's message and status 2 for bad input, the
// display direction, and numbers with a "." whatever the locale.
#include "tests/test_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// What one run of the program leaves behind. The output is an empty object when standard output
// holds no JSON object, so a test can check that nothing was written.
struct CliRun {
    // Stays -1 when the program does not finish in time, which matches neither of the statuses
    // expected here, 0 and 2.
    int status = -1;
    QJsonObject output;
    QString error;
};

// Starts the program with one request on its standard input and gathers the result. The locale
// goes in through the environment of the child, so the locale of the test process is left alone.
CliRun Convert(const QByteArray& input, const QString& locale = QStringLiteral("C")) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so the locale of the machine running the
    // tests does not leak in. The rest of the environment is inherited.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELMORA_CLI), {QStringLiteral("convert")});
    process.write(input);
    // Marks the end of the input and must follow the write. A program that reads its input to the
    // end would otherwise wait until the timeout.
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(30000)) {
        return run;
    }
    run.status = process.exitCode();
    run.output = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    // Trimmed so that the messages can be compared whole, without the line end.
    run.error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return run;
}

TEST(ConvertCommand, CaliperReadingsGiveTheStoredTexts) {
    const CliRun run = Convert(R"({"method": "caliper", "readings": {"H": "1750", "C": "850", "N": "1430",
                               "P": "750", "E": "1100", "K": "540", "F": "270"}})");
    ASSERT_EQ(run.status, 0) << run.error.toStdString();
    const QJsonObject expected{{"Height", "1750"},    {"CrotchHt", "862.7"},       {"Trunk", "472.403"},
                               {"Arm", "680"},        {"ForeArm", "330"},          {"Thigh", "477.754"},
                               {"KneeHt", "479.843"}, {"HipHt", "957.597"},        {"FootLength", "270"},
                               {"DataSource", "1"},   {"SessionCrotchHt", "862.7"}};
    // Compares whole objects, so an extra or missing key fails as well as a wrong value. All
    // values are texts, DataSource included.
    EXPECT_EQ(run.output, expected);
}

TEST(ConvertCommand, OrvexHandsTheComputedCrotchHeightOnWithADecimalPointInAnyLocale) {
    const QByteArray request = R"({"method": "orvex", "unitIndex": 1, "caliperMode": 0, "seatHeight": "45",
                                   "readings": {"H": "175", "N": "143", "A": "60", "R": "30", "Q": "135",
                                                "T": "62", "K": "50", "F": "27"}})";
    const CliRun english = Convert(request);
    ASSERT_EQ(english.status, 0) << english.error.toStdString();
    EXPECT_EQ(english.output.value("CrotchHt").toString(), QStringLiteral("1350"));  // the seated height
    EXPECT_EQ(english.output.value("SessionCrotchHt").toString(), QStringLiteral("850"));
    EXPECT_EQ(english.output.value("Arm").toString(), QStringLiteral("612.7"));
    EXPECT_EQ(english.output.value("DataSource").toString(), QStringLiteral("310"));
    // The same request under a German locale: the arm must still come out as "612.7" and not
    // "612,7", since the output is meant for scripts.
    const CliRun german = Convert(request, QStringLiteral("de_DE.UTF-8"));
    ASSERT_EQ(german.status, 0) << german.error.toStdString();
    EXPECT_EQ(german.output.value("Arm").toString(), QStringLiteral("612.7"));
    const QByteArray tapeDowel = R"({"method": "tapedowel", "unitIndex": 2, "readings": {"H": "70", "C": "33",
                                  "N": "57", "A": "27", "R": "13", "K": "21", "F": "10.5"}})";
    const CliRun point = Convert(tapeDowel, QStringLiteral("de_DE.UTF-8"));
    ASSERT_EQ(point.status, 0) << point.error.toStdString();
    // 10.5 inches x 25.4 = 266.7 mm. If the point were read by German rules, "10.5" would not
    // count as a number.
    EXPECT_EQ(point.output.value("FootLength").toString(), QStringLiteral("266.7"));
    // A decimal comma is no number for a script's input, not even on a German desktop.
    const CliRun comma = Convert(QByteArray(tapeDowel).replace("10.5", "10,5"), QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(comma.status, 2);
    // The plain request is given here, without a hint about the decimal separator.
    EXPECT_EQ(comma.error, QStringLiteral("velmora-cli convert: Please Provide Foot Length."));
}

TEST(ConvertCommand, AReadingThatIsNotANumberGivesTheWindowsMessageAndStatusTwo) {
    // The arm, forearm, knee and foot are missing too, but the crotch is checked before them, so
    // it is the one named.
    CliRun run = Convert(R"({"method": "lumbrod", "readings": {"H": "175", "C": "8S", "T": "52"}})");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.error, QStringLiteral("velmora-cli convert: Please Provide Crotch Height."));
    EXPECT_TRUE(run.output.isEmpty());
    // All readings there but the measuring seat height.
    run = Convert(R"({"method": "orvex", "unitIndex": 0, "caliperMode": 1, "readings": {"H": "1750", "N": "1430",
                    "P": "750", "E": "1100", "Q": "1350", "T": "620", "K": "500", "F": "270"}})");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.error, QStringLiteral("velmora-cli convert: Please Provide Measuring Seat Height."));
}

TEST(ConvertCommand, PopulateGivesTheTabAndTheReadingsShown) {
    CliRun run = Convert(R"({"populate": {"Height": "1750", "CrotchHt": "1350", "Trunk": "495", "Arm": "612.7",
                          "ForeArm": "312.7", "Thigh": "435", "KneeHt": "500", "HipHt": "935",
                          "FootLength": "270", "VMHT": "45", "DataSource": "310"}})");
    ASSERT_EQ(run.status, 0) << run.error.toStdString();
    // The default of -1 tells a missing tab from tab 0, which belongs to the caliper.
    EXPECT_EQ(run.output.value("tab").toInt(-1), 2);
    const QJsonObject expected{{"H", "175.00"}, {"N", "143.00"}, {"A", "60.00"}, {"R", "30.00"},
                               {"Q", "135.00"}, {"T", "62.00"},  {"K", "50.00"}, {"F", "27.00"}};
    EXPECT_EQ(run.output.value("readings").toObject(), expected);
    // An unknown code is an answer and not an error: the status is 0, the tab is an explicit null
    // and the readings are empty. A missing tab key would not pass, because an undefined value is
    // not null in Qt's JSON classes.
    run = Convert(R"({"populate": {"Height": "1750", "DataSource": "312"}})");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.output.value("tab").isNull());
    EXPECT_TRUE(run.output.value("readings").toObject().isEmpty());
}

// A German desktop: the knee reading is rounded to two decimals, which must survive the C library's locale.
TEST(ConvertCommand, ALumbrodRecordRoundTripsWithItsDecimalsOnAGermanDesktop) {
    const CliRun stored = Convert(R"({"method": "lumbrod", "readings": {"H": "175", "C": "85", "T": "52",
                                  "A": "68", "R": "33", "K": "54.2", "F": "27"}})",
                                  QStringLiteral("de_DE.UTF-8"));
    ASSERT_EQ(stored.status, 0) << stored.error.toStdString();
    // (542 - 25.4) x 0.91 = 470.106. On the way back 470.106 / 0.91 + 25.4 gives 542 mm, shown as
    // "54.2".
    EXPECT_EQ(stored.output.value("KneeHt").toString(), QStringLiteral("470.106"));
    QJsonObject record = stored.output;
    // The session crotch height is a result for the session and not a field of the stored record,
    // so it is taken out before the record is sent back.
    record.remove(QStringLiteral("SessionCrotchHt"));
    const CliRun shown =
        Convert(QJsonDocument(QJsonObject{{"populate", record}}).toJson(), QStringLiteral("de_DE.UTF-8"));
    ASSERT_EQ(shown.status, 0) << shown.error.toStdString();
    EXPECT_EQ(shown.output.value("tab").toInt(-1), 1);
    EXPECT_EQ(shown.output.value("readings").toObject().value("K").toString(), QStringLiteral("54.2"));
    EXPECT_EQ(shown.output.value("readings").toObject().value("C").toString(), QStringLiteral("85"));
}

TEST(ConvertCommand, MalformedRequestsAreRefusedWithStatusTwo) {
    // The first request is not JSON, the second names an unknown method and the third has a unit
    // position beyond 2. Only the status and the presence of a message are checked, not the
    // wording.
    for (const QByteArray& request : {QByteArray("not json"), QByteArray(R"({"method": "ruler", "readings": {}})"),
                                      QByteArray(R"({"method": "manual", "unitIndex": 3, "readings": {}})"),
                                      QByteArray(R"({"method": "orvex", "unitIndex": 0, "readings": {}})")}) {
        const CliRun run = Convert(request);
        EXPECT_EQ(run.status, 2) << request.toStdString();
        EXPECT_FALSE(run.error.isEmpty()) << request.toStdString();
    }
}

// --jsonl answers each request on its own line, a conversion and a populate alike, and goes on past a bad one.
TEST(ConvertCommand, JsonLinesAnswerEveryRequest) {
    const CommandRun run = RunProgram(
        QStringLiteral(VELMORA_CLI), {QStringLiteral("convert"), QStringLiteral("--jsonl")},
        R"({"method":"caliper","readings":{"H":"1750","C":"850","N":"1430","P":"750","E":"1100","K":"540","F":"270"}})"
        "\n"
        R"({"method":"caliper","readings":{"H":"17x0"}})"
        "\n"
        R"({"populate":{"Height":"1750","CrotchHt":"862.7","DataSource":"1"}})"
        "\n");
    // One bad request sets the status for the whole run, even though the other two are answered.
    EXPECT_EQ(run.status, 2);
    // The final line end is trimmed first; otherwise the split would give a fourth, empty entry.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0])["Arm"].toString(), QStringLiteral("680"));
    // The failed request still takes its own line, with an error key, so answers can be matched to
    // requests by position.
    EXPECT_TRUE(QJsonDocument::fromJson(lines[1]).object().contains(QStringLiteral("error")));
    EXPECT_EQ(QJsonDocument::fromJson(lines[2])["tab"].toInt(), 0);
}

}  // namespace
