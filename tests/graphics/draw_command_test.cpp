// velmora-cli draw: the figure's points as JSON, the picture files (replaced only when complete), and its refusals.
#include "tests/designer/road_frame.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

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

// What makes a picture file fail to be written, and what the folder it goes to looks like.
enum class WriteFault {
    FullDevice,    // /dev/full: every write reports a full disk
    FullDisk,      // the disk fills up while the picture is written (a file size limit stands in for it)
    ClosedFolder,  // the folder takes no new files, though the earlier picture itself could be overwritten
};

struct FailedPicture {
    const char* what;
    const char* option;  // --png or --svg
    WriteFault fault;
};
void PrintTo(const FailedPicture& picture, std::ostream* out) {
    *out << picture.what;
}

class PictureWriteFailure : public ::testing::TestWithParam<FailedPicture> {};

INSTANTIATE_TEST_SUITE_P(Faults, PictureWriteFailure,
                         ::testing::Values(FailedPicture{"png to a full device", "--png", WriteFault::FullDevice},
                                           FailedPicture{"svg to a full device", "--svg", WriteFault::FullDevice},
                                           FailedPicture{"png on a full disk", "--png", WriteFault::FullDisk},
                                           FailedPicture{"svg on a full disk", "--svg", WriteFault::FullDisk},
                                           FailedPicture{"png in a closed folder", "--png", WriteFault::ClosedFolder},
                                           FailedPicture{"svg in a closed folder", "--svg", WriteFault::ClosedFolder}),
                         NameFromWhat());

// A picture that cannot be written is a failure that names the file, with no points on standard output, and the
// picture of an earlier run stays byte for byte: the new one replaces it only once it is complete.
TEST_P(PictureWriteFailure, ExitsTwoNamingTheFileAndKeepsTheEarlierPicture) {
    const FailedPicture& picture = GetParam();
    const QByteArray earlier = "the picture of an earlier run";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkdir(folder));
    QString path = folder + QStringLiteral("/rider.") + QString::fromLatin1(picture.option + 2);
    if (picture.fault == WriteFault::FullDevice) {
        if (!QFileInfo(QStringLiteral("/dev/full")).exists()) {
            GTEST_SKIP() << "this system has no /dev/full";
        }
        path = QStringLiteral("/dev/full");
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    }
    const QStringList options{QString::fromLatin1(picture.option), path};
    CliRun run;
    if (picture.fault == WriteFault::FullDisk) {
        const FileSizeLimit limit(256);  // bytes: less than either picture takes
        run = Draw(kWorkedExample + "}", options);
    } else if (picture.fault == WriteFault::ClosedFolder) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        const AsOrdinaryUser user(dir.path());  // root would write into the closed folder all the same
        run = Draw(kWorkedExample + "}", options);
    } else {
        run = Draw(kWorkedExample + "}", options);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(("\"" + path + "\" could not be written").toUtf8())) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    if (picture.fault != WriteFault::FullDevice) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier);
        EXPECT_TRUE(run.err.contains("The earlier file of that name is unchanged.")) << run.err.toStdString();
        // Nothing half-written is left beside it either.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    }
}

// A folder is no name for a picture: it is refused before anything is drawn, rather than a file made beside it,
// and a picture asked for with it is not written either.
struct FolderTarget {
    const char* what;
    QStringList options;  // "FOLDER" stands for the existing folder, "PNG" for a picture file beside it
};
void PrintTo(const FolderTarget& target, std::ostream* out) {
    *out << target.what;
}

class PictureFolderTarget : public ::testing::TestWithParam<FolderTarget> {};

INSTANTIATE_TEST_SUITE_P(
    Targets, PictureFolderTarget,
    ::testing::Values(FolderTarget{"png naming a folder", {QStringLiteral("--png"), QStringLiteral("FOLDER")}},
                      FolderTarget{"svg naming a folder", {QStringLiteral("--svg"), QStringLiteral("FOLDER")}},
                      FolderTarget{"svg naming a folder beside a png",
                                   {QStringLiteral("--png"), QStringLiteral("PNG"), QStringLiteral("--svg"),
                                    QStringLiteral("FOLDER")}}),
    NameFromWhat());

TEST_P(PictureFolderTarget, IsRefusedAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkdir(folder));
    QStringList options = GetParam().options;
    for (QString& option : options) {
        if (option == QLatin1String("FOLDER")) {
            option = folder;
        } else if (option == QLatin1String("PNG")) {
            option = dir.filePath(QStringLiteral("rider.png"));
        }
    }
    const CliRun run = Draw(kWorkedExample + "}", options);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(("\"" + folder + "\" is a folder").toUtf8())) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("pictures")});
    EXPECT_TRUE(QDir(folder).isEmpty());
}

}  // namespace
