// velmora-cli sheet: the rider's fit sheet as a PDF file, with the key dimensions as the window's sheet prints
// them, and the exit statuses of what it refuses.
#include "fit/calculate_fit.h"
#include "graphics/fit_sheet.h"
#include "graphics/rider_figure.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs the command-line program and judges it by its exit status, its messages and the PDF it
// leaves. The runs on a rider start from the worked example with an own bike, and With swaps one
// entry for a bad one. The success test repeats the fit in this process and looks for the
// resulting key dimensions in the text of the PDF, while the refusal table pairs each bad run with
// its status. The help test needs neither a rider nor a file.
CommandRun Sheet(const QByteArray& input, const QStringList& options) {
    return RunProgram(QStringLiteral(VELMORA_CLI), QStringList{QStringLiteral("sheet")} + options, input);
}

// The worked example's rider by name, with his own bike.
QJsonObject RiderWithBike() {
    QJsonObject input = WorkedExampleJson();
    input.insert(QStringLiteral("RiderName"), QStringLiteral("Wendy Example"));
    // Index 1 selects centimetres; the test that reads the PDF must pass the same 1 to
    // KeyDimensions.
    input.insert(QStringLiteral("OutputUnitsIndex"), 1);
    input.insert(QStringLiteral("existing"), QJsonObject{{"TopTubeHeight", "820"},
                                                         {"BottomBracketHeight", "270"},
                                                         {"TopTubeLength", "560"},
                                                         {"SeatTubeAngle", "74"}});
    return input;
}

// What a reader copies out of the PDF: ligatures ("ff" of "Offset") as their letters.
QString ReadableText(const QString& pdf) {
    return PdfText(pdf).normalized(QString::NormalizationForm_KC);
}

TEST(SheetCommand, WritesTheRiderTheKeyDimensionsAndTheOwnBikeAsTheWindowsSheet) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const CommandRun run = Sheet(CompactJson(RiderWithBike()), {QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    Session s = WorkedExampleSession();
    ASSERT_TRUE(CalculateFit(s));
    // The scale and the anchors go in after the fit and before KeyDimensions, whose markers lie on
    // the figure's points.
    s.RiderScale = kSheetRiderScale;
    SetRiderAnchors(s);
    const QString text = ReadableText(pdf);
    QStringList shown{QStringLiteral("Wendy Example"), QStringLiteral("Key Dimensions"), QStringLiteral("Centimeters"),
                      QStringLiteral("Your Own Bike"), QStringLiteral("1.3 cm rearward")};
    for (const KeyDimension& key : KeyDimensions(s, 1)) {
        shown << key.label << key.value;
    }
    for (const QString& expected : shown) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}

struct Refusal {
    const char* what;
    QByteArray input;
    QStringList options;  // "{dir}" stands for a fresh folder
    int status;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.what;
}

// insert replaces the value of a key that is already there, so the input differs from the accepted
// one in a single entry. For "existing" that entry is the whole bike, which is why its case lists
// all four values.
QByteArray With(const char* key, const QJsonValue& value) {
    QJsonObject input = RiderWithBike();
    input.insert(QLatin1String(key), value);
    return CompactJson(input);
}

// Stands ahead of kRefusals, which copies it: objects like these are initialised in the order of
// their definitions.
const QStringList kIntoFolder{QStringLiteral("--pdf"), QStringLiteral("{dir}/sheet.pdf")};

// Status 3 is for a rider whose fit fails; bad input, a failing own bike and a PDF file that is
// not named or cannot be written give 2. A bare {dir} names a folder that exists, and /dev/full is
// the Linux device on which writes fail for lack of space.
const Refusal kRefusals[] = {
    {"bad json", "{\"CrotchHt\": 850,", kIntoFolder, 2},
    {"a name that is no text", With("RiderName", 7), kIntoFolder, 2},
    {"no pdf file named", CompactJson(RiderWithBike()), {}, 2},
    {"a folder named", CompactJson(RiderWithBike()), {QStringLiteral("--pdf"), QStringLiteral("{dir}")}, 2},
    {"a full disk", CompactJson(RiderWithBike()), {QStringLiteral("--pdf"), QStringLiteral("/dev/full")}, 2},
    {"a rider who cannot be fitted", With("Thigh", 160), kIntoFolder, 3},
    {"an own bike that fails its check",
     With("existing", QJsonObject{{"TopTubeHeight", "0.5"},
                                  {"BottomBracketHeight", "270"},
                                  {"TopTubeLength", "560"},
                                  {"SeatTubeAngle", "74"}}),
     kIntoFolder, 2},
};

class SheetRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(SheetRefuses, WithItsExitStatusAndNoFile) {
    QTemporaryDir dir;
    // A copy, because replaceInStrings changes the list in place.
    QStringList options = GetParam().options;
    options.replaceInStrings(QStringLiteral("{dir}"), dir.path());
    const CommandRun run = Sheet(GetParam().input, options);
    EXPECT_EQ(run.status, GetParam().status) << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sheet.pdf"))));
}

INSTANTIATE_TEST_SUITE_P(Inputs, SheetRefuses, ::testing::ValuesIn(kRefusals), NameFromWhat());

TEST(SheetCommand, IsNamedInTheHelp) {
    const CommandRun all = RunProgram(QStringLiteral(VELMORA_CLI), {QStringLiteral("--help")}, QByteArray());
    EXPECT_EQ(all.status, 0);
    // The spaces around the word look for its entry in the command list, not a mention in running
    // text.
    EXPECT_TRUE(all.out.contains("  sheet ")) << all.out.toStdString();
    // Asking for help succeeds with empty input and no --pdf, although a run without --pdf is
    // otherwise refused with 2.
    const CommandRun own = Sheet(QByteArray(), {QStringLiteral("--help")});
    EXPECT_EQ(own.status, 0);
    EXPECT_TRUE(own.out.contains("Usage: velmora-cli sheet --pdf FILE")) << own.out.toStdString();
}

}  // namespace
