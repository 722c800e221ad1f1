// The conventions every velmora-cli command keeps, run as the built program: one table of exit statuses, errors
// on standard error after the command's name, compact JSON laid out only with --pretty, the same bytes in every
// locale, every --jsonl line answered, a picture on standard output; and the program's own --version.
#include "app/version.h"
#include "storage/opened_store.h"
#include "tests/designer/road_frame.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>

namespace {

// Runs the built command-line program as a child process and compares its status, output and error
// text with what is expected. All checks but the last go through Cli. Arguments that name files
// first pass through a Databases object, which puts the paths of a temporary folder in place of
// {riders}, {hardware} and {dir}. The status cases share one such folder for the whole suite, so
// none may spoil it for another, while the locale and style tests make their own and depend on the
// order of their commands. The version check starts the other program directly, with an
// environment of its own.
CommandRun Cli(const QStringList& arguments, const QByteArray& input, const QString& locale = QStringLiteral("C")) {
    return RunProgram(QStringLiteral(VELMORA_CLI), arguments, input, locale);
}

// The object is taken by value, so the caller's stays as it was. A member already there is
// replaced and a new one is added: with "Thigh" and 160 the rider keeps every other measurement.
QByteArray With(QJsonObject object, const char* key, const QJsonValue& value) {
    object.insert(QLatin1String(key), value);
    return CompactJson(object);
}

const QByteArray kRider = CompactJson(WorkedExampleJson());
const QByteArray kUnfittable = With(WorkedExampleJson(), "Thigh", 160);  // shorter than the crank

// The worked example's rider with an own bike; a seat tube angle with a decimal point.
QJsonObject RiderWithBike(const char* seatTubeAngle = "73.5") {
    // The bike's numbers are texts, as typed entries are, so a case can pass an empty angle or
    // "95" and expect the entry to be refused.
    QJsonObject rider = WorkedExampleJson();
    rider.insert(QStringLiteral("existing"), QJsonObject{{"TopTubeHeight", "820.5"},
                                                         {"BottomBracketHeight", "270"},
                                                         {"TopTubeLength", "560"},
                                                         {"SeatTubeAngle", seatTubeAngle}});
    return rider;
}

const QByteArray kFrame = CompactJson(RoadFrameRequest());

// Takes any JSON value and not just an array, so that a case can send 7 where the list of frames
// belongs.
QByteArray RiderWithFrames(const QJsonValue& frames) {
    return With(WorkedExampleJson(), "frames", frames);
}
// The same frame as the row in frames.csv, plus a HeadsetUpperStack, so match can be run with
// frames from the request or from the catalogue on the same numbers.
const QJsonObject kProductionFrame{{"Brand", "Tarnwell"},   {"Model", "Sill"},       {"Size", "54"},
                                   {"Stack", 555.5},        {"Reach", 380.25},       {"HeadTubeAngle", 72.5},
                                   {"SeatTubeAngle", 73.5}, {"HeadsetUpperStack", 5}};

// Some status cases spoil this text by replacing exact bytes such as 1750.5 or "C":"850". If the
// spacing or the values change here, those replacements find nothing and the cases send the good
// request instead.
const QByteArray kCaliper =
    R"({"method":"caliper","readings":{"H":"1750.5","C":"850","N":"1430","P":"750","E":"1100","K":"540","F":"270"}})";

// A folder of fresh databases made as the program makes them, with the files the commands read.
class Databases {
public:
    // Each store is closed at the end of its turn of the loop, before a command opens the same
    // file. A constructor cannot hold gtest's ASSERT macros, so a store that fails to open is
    // reported and the setup goes on.
    Databases() {
        for (const auto& [kind, name] :
             {std::pair{DatabaseKind::Velmora, "Velmora.mdb"}, std::pair{DatabaseKind::Hardware, "HardwareData.mdb"}}) {
            const OpenedStore created(kind, path(QLatin1String(name)));
            EXPECT_TRUE(created.ok()) << created.error().toStdString();
        }
        // A file that exists but is no database must give status 4, while a path with no file
        // behind it gives 2. The cases need both, so none.mdb is never written.
        Write(QStringLiteral("junk.mdb"), "this is no database, only words in a file that is named as one\n");
        // Holds no column that either import knows, so both refuse it with status 2. Against
        // junk.mdb the same file gives 4: there the database is what decides.
        Write(QStringLiteral("faulty.csv"), "Nonsense,Columns\n1,2\n");
        Write(QStringLiteral("frames.csv"),
              "Brand,Model,Size,Stack,Reach,HeadTubeAngle,SeatTubeAngle\n"
              "Tarnwell,Sill,54,555.5,380.25,72.5,73.5\n");
        QDir(m_dir.path()).mkdir(QStringLiteral("copied"));  // an empty place to copy into
    }
    // Only joins the name to the folder and does not ask whether the file is there, so it serves
    // for files still to be written too.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The arguments with {riders}, {hardware} and {NAME} standing for the files of this folder.
    QStringList arguments(QStringList given) const {
        given.replaceInStrings(QStringLiteral("{riders}"), path(QStringLiteral("Velmora.mdb")));
        given.replaceInStrings(QStringLiteral("{hardware}"), path(QStringLiteral("HardwareData.mdb")));
        // A placeholder is replaced inside a longer word as well: {dir}/junk.mdb becomes the
        // folder's path followed by /junk.mdb. The list is a copy, so the shared tables keep their
        // placeholders.
        given.replaceInStrings(QStringLiteral("{dir}"), m_dir.path());
        return given;
    }

private:
    // A failed ASSERT leaves only this function, so the test goes on without the file but is
    // marked as failed. The file is closed, and its bytes flushed, when the function returns.
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Deletes the folder with everything in it when the object goes, so a Databases must outlive
    // every run whose arguments name its files.
    QTemporaryDir m_dir;
};

// ---- One exit status table for every command ----

struct StatusCase {
    const char* what;
    // May hold placeholders, because the table is built before any folder exists. The test fills
    // them in just before the run.
    QStringList arguments;
    QByteArray input;
    // In the table 0 is a finished command and 2 a request or argument that is refused. 3 is a
    // readable request with no result, such as a rider who cannot be fitted or an id that no rider
    // has, and 4 is a file that is no database.
    int status;
};

// Found by gtest through the type's namespace, so a failing case is shown by its description and
// not as a dump of its bytes.
void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.what;
}

const QStringList kRiders{QStringLiteral("--database"), QStringLiteral("{riders}")};
const QStringList kHardware{QStringLiteral("--database"), QStringLiteral("{hardware}")};
const QStringList kJunk{QStringLiteral("--database"), QStringLiteral("{dir}/junk.mdb")};
// Nothing in the fixture or the table makes none.mdb. Creating it would turn the cases for an
// absent database into something else.
const QStringList kNowhere{QStringLiteral("--database"), QStringLiteral("{dir}/none.mdb")};

// The extra arguments go after the words: history and 1 with kRiders give history 1 --database
// {riders}.
QStringList Args(std::initializer_list<const char*> words, const QStringList& more = {}) {
    QStringList arguments;
    for (const char* word : words) {
        arguments << QString::fromUtf8(word);
    }
    return arguments + more;
}

// Any case may run alone or before any other, so none may change what another reads. The delete
// cases name only rider 0, rider 999999 or the junk file, and so rider 1 stays for the history
// case. The match case that cannot be fitted needs two changes to one request: the compact text
// loses its closing brace and gains the frames member with a new brace.
const StatusCase kStatusCases[] = {
    // The program itself.
    {"unknown command", Args({"frobnicate"}), {}, 2},
    {"no command", {}, {}, 2},
    {"unknown program option", Args({"--frobnicate"}), {}, 2},
    // convert
    {"convert done", Args({"convert"}), kCaliper, 0},
    {"convert unknown option", Args({"convert", "--frobnicate"}), kCaliper, 2},
    {"convert unexpected argument", Args({"convert", "rider.json"}), kCaliper, 2},
    {"convert no json", Args({"convert"}), "not json", 2},
    {"convert reading refused", Args({"convert"}), QByteArray(kCaliper).replace("1750.5", "17x0"), 2},
    {"convert decimal comma refused", Args({"convert"}), QByteArray(kCaliper).replace("1750.5", "1750,5"), 2},
    {"convert no length", Args({"convert"}), QByteArray(kCaliper).replace("\"C\":\"850\"", "\"C\":\"1e308\""), 3},
    // fit
    {"fit done", Args({"fit"}), kRider, 0},
    {"fit bad units", Args({"fit", "--units", "cm"}), kRider, 2},
    {"fit pretty lines", Args({"fit", "--jsonl", "--pretty"}), kRider, 2},
    {"fit missing field", Args({"fit"}), With(WorkedExampleJson(), "Arm", QJsonValue::Null), 2},
    {"fit cannot be fitted", Args({"fit"}), kUnfittable, 3},
    // draw
    {"draw done", Args({"draw"}), kRider, 0},
    {"draw width no number", Args({"draw", "--width", "wide"}), kRider, 2},
    {"draw two pictures on standard output", Args({"draw", "--png", "-", "--svg", "-"}), kRider, 2},
    {"draw pictures with lines", Args({"draw", "--jsonl", "--png", "-"}), kRider, 2},
    {"draw cannot be fitted", Args({"draw"}), kUnfittable, 3},
    {"draw frame undefined", Args({"draw"}),
     With(WorkedExampleJson(), "frame",
          QJsonDocument::fromJson(QByteArray(kFrame).replace("\"73\"", "\"0\"")).object()),
     3},
    // bikesetup
    {"bikesetup done", Args({"bikesetup"}), CompactJson(RiderWithBike()), 0},
    {"bikesetup entry refused", Args({"bikesetup"}), CompactJson(RiderWithBike("")), 2},
    {"bikesetup angle refused", Args({"bikesetup"}), CompactJson(RiderWithBike("95")), 2},
    {"bikesetup no bike", Args({"bikesetup"}), kRider, 2},
    {"bikesetup cannot be fitted", Args({"bikesetup"}), With(RiderWithBike(), "Thigh", 160), 3},
    // sheet
    {"sheet done", Args({"sheet", "--pdf", "{dir}/done.pdf"}), CompactJson(RiderWithBike()), 0},
    {"sheet no file", Args({"sheet"}), kRider, 2},
    {"sheet entry refused", Args({"sheet", "--pdf", "{dir}/refused.pdf"}), CompactJson(RiderWithBike("")), 2},
    {"sheet cannot be fitted", Args({"sheet", "--pdf", "{dir}/unfit.pdf"}), kUnfittable, 3},
    // stacalc
    {"stacalc done", Args({"stacalc"}), R"({"Distance": "540.5", "Offset": "165.5"})", 0},
    {"stacalc offset refused", Args({"stacalc"}), R"({"Distance": "21", "Offset": "0.5", "BikeSetupUnitsIndex": 2})",
     2},
    {"stacalc missing field", Args({"stacalc"}), R"({"Offset": "5"})", 2},
    // frame
    {"frame done", Args({"frame"}), kFrame, 0},
    {"frame out of range", Args({"frame"}), With(RoadFrameRequest(), "DesignSlopeIndex", 51), 2},
    {"frame undefined", Args({"frame"}), With(RoadFrameRequest(), "SeatTubeAngle", "0"), 3},
    // match
    {"match done", Args({"match"}), RiderWithFrames(QJsonArray{kProductionFrame}), 0},
    {"match unexpected argument", Args({"match", "rider.json"}), RiderWithFrames(QJsonArray{}), 2},
    {"match frames no list", Args({"match"}), RiderWithFrames(7), 2},
    {"match cannot be fitted", Args({"match"}), With(WorkedExampleJson(), "Thigh", 160).chopped(1) + ",\"frames\":[]}",
     3},
    {"match no catalogue there", Args({"match"}, kNowhere), kRider, 2},
    {"match catalogue no database", Args({"match"}, kJunk), kRider, 4},
    // history
    {"history done", Args({"history", "1"}, kRiders), {}, 0},
    {"history no rider id", Args({"history"}, kRiders), {}, 2},
    {"history bad rider id", Args({"history", "x1"}, kRiders), {}, 2},
    {"history no such rider", Args({"history", "999999"}, kRiders), {}, 3},
    {"history no database there", Args({"history", "1"}, kNowhere), {}, 2},
    {"history no database", Args({"history", "1"}, kJunk), {}, 4},
    // delete
    {"delete bad rider id", Args({"delete", "0"}, kRiders), {}, 2},
    {"delete no such rider", Args({"delete", "999999"}, kRiders), {}, 3},
    {"delete no database", Args({"delete", "1"}, kJunk), {}, 4},
    // export
    {"export done", Args({"export"}, kRiders), {}, 0},
    {"export unexpected argument", Args({"export", "riders.csv"}, kRiders), {}, 2},
    {"export no database", Args({"export"}, kJunk), {}, 4},
    // import
    {"import no file", Args({"import"}, kRiders), {}, 2},
    {"import unreadable file", Args({"import", "{dir}/missing.csv"}, kRiders), {}, 2},
    {"import faulty file", Args({"import", "{dir}/faulty.csv"}, kRiders), {}, 2},
    {"import no database", Args({"import", "{dir}/faulty.csv"}, kJunk), {}, 4},
    // import-geometry
    {"import-geometry no file", Args({"import-geometry"}, kHardware), {}, 2},
    {"import-geometry faulty file", Args({"import-geometry", "{dir}/faulty.csv"}, kHardware), {}, 2},
    {"import-geometry no database", Args({"import-geometry", "{dir}/frames.csv"}, kJunk), {}, 4},
    // copy
    {"copy done", Args({"copy", "--from", "{riders}", "--to", "{dir}/copied"}), {}, 0},
    {"copy no target", Args({"copy", "--from", "{riders}"}), {}, 2},
    {"copy nothing there", Args({"copy", "--from", "{dir}/none.mdb", "--to", "{dir}/copied"}), {}, 2},
    {"copy into itself", Args({"copy", "--from", "{riders}", "--to", "{riders}"}), {}, 2},
    {"copy no database", Args({"copy", "--from", "{dir}/junk.mdb", "--to", "{dir}/copied"}), {}, 4},
};

class ExitStatus : public ::testing::TestWithParam<StatusCase> {
protected:
    // Run once before the first case, which spares each case the making of two databases.
    static void SetUpTestSuite() { s_databases = std::make_unique<Databases>(); }
    // Removes the folder as soon as the last case is done, not when the program's static objects
    // are destroyed.
    static void TearDownTestSuite() { s_databases.reset(); }
    // Static because gtest builds a new fixture object for each case, and a plain member would be
    // made anew with it.
    static std::unique_ptr<Databases> s_databases;
};
std::unique_ptr<Databases> ExitStatus::s_databases;

// A failure writes nothing on standard output and says why on standard error, after the command's name
// ("velmora-cli: " for the program's own); whatever else comes there (a warning of Qt's) carries the name too.
TEST_P(ExitStatus, IsTheTablesAndTheMessageNamesTheCommand) {
    const StatusCase& c = GetParam();
    const CommandRun run = Cli(s_databases->arguments(c.arguments), c.input);
    // EXPECT and not ASSERT, so that a wrong status still lets the checks of the output and the
    // messages run.
    EXPECT_EQ(run.status, c.status) << run.err.toStdString();
    if (c.status != 0) {
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    // The list is tested for being empty before first() is called, which needs an element. A first
    // word that is an option or the unknown command belongs to the program itself: --frobnicate
    // expects "velmora-cli: ", while fit --units cm expects "velmora-cli fit: ".
    const QString prefix = c.arguments.isEmpty() || c.arguments.first().startsWith(QLatin1Char('-')) ||
                                   c.arguments.first() == QLatin1String("frobnicate")
                               ? QStringLiteral("velmora-cli: ")
                               : QStringLiteral("velmora-cli %1: ").arg(c.arguments.first());
    // Checked for successful runs too, since a warning may come with status 0. Empty parts are
    // skipped because the text ends with a line break.
    for (const QString& line : run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.startsWith(prefix)) << line.toStdString();
        // Catches a name put before a message twice, as in "velmora-cli fit: velmora-cli fit:
        // ...".
        EXPECT_FALSE(line.mid(prefix.size()).startsWith(QStringLiteral("velmora-cli"))) << line.toStdString();
    }
}

// gtest accepts only letters, digits and underscores in these names and wants each one once, so
// two cases must not have descriptions that come out alike.
INSTANTIATE_TEST_SUITE_P(EveryCommand, ExitStatus, ::testing::ValuesIn(kStatusCases), NameFromWhat());

// ---- The same bytes in every locale ----

// Every command that writes JSON (and export's CSV), run on fresh databases: the answers by command.
std::map<std::string, CommandRun> AnswersIn(const QString& locale) {
    // New for every call, because the import, copy and delete below change the files. A second
    // locale working on the first one's leftovers would answer differently for that reason alone.
    const Databases databases;
    const auto run = [&](const QStringList& arguments, const QByteArray& input) {
        return Cli(databases.arguments(arguments), input, locale);
    };
    std::map<std::string, CommandRun> answers;
    answers["convert"] = run(Args({"convert"}), kCaliper);
    answers["convert populate"] =
        run(Args({"convert"}), R"({"populate":{"Height":"1750","CrotchHt":"1350","Trunk":"495","Arm":"612.7",
                                          "ForeArm":"312.7","Thigh":"435","KneeHt":"500","HipHt":"935",
                                          "FootLength":"270","VMHT":"45.5","DataSource":"310"}})");
    answers["fit"] = run(Args({"fit", "--units", "all"}), kRider);
    answers["draw"] = run(Args({"draw"}), With(WorkedExampleJson(), "frame", RoadFrameRequest()));
    answers["bikesetup"] = run(Args({"bikesetup"}), With(RiderWithBike(), "BikeSetupUnitsIndex", 1));
    // The entries are a tenth of those in the status table and keep their decimal points, which a
    // reader bound to German would take differently.
    answers["stacalc"] =
        run(Args({"stacalc"}), R"({"Distance": "54.05", "Offset": "16.55", "BikeSetupUnitsIndex": 1})");
    answers["frame"] = run(Args({"frame"}), With(RoadFrameRequest(), "TopTubeLength", "560.5"));
    answers["match frames"] = run(Args({"match"}), RiderWithFrames(QJsonArray{kProductionFrame}));
    // Must come before the catalogue match, which reads the same hardware database and is later
    // expected to answer with this frame's stack of 555.5.
    answers["import-geometry"] = run(Args({"import-geometry", "{dir}/frames.csv"}, kHardware), {});
    answers["match catalogue"] = run(Args({"match"}, kHardware), kRider);
    answers["history"] = run(Args({"history", "1"}, kRiders), {});
    answers["export"] = run(Args({"export"}, kRiders), {});
    // The dash makes import read its standard input, which is the CSV just exported. The export
    // must therefore have run already.
    answers["import"] = run(Args({"import", "-"}, kRiders), answers["export"].out);
    answers["copy"] = run(Args({"copy", "--from", "{riders}", "--to", "{dir}/copied"}), {});
    // Comes last, since history and export need rider 1 to be there still.
    answers["delete"] = run(Args({"delete", "1"}, kRiders), {});
    return answers;
}

// Numbers are locale-free, dates are not: a date is stored as the desktop program writes it in the user's
// language, so that the program and the command line see one rider, and travels as ISO in the file.
TEST(LocaleFreeAnswers, DatesAreStoredAsTheDesktopWritesThem) {
    const Databases databases;
    // The date is given in ISO form. Its day, 15, cannot be taken for a month, so a swapped order
    // could not pass unseen.
    const QByteArray csv = "FirstName,LastName,DateofFitting\nDora,Datum,2026-12-15\n";
    const CommandRun imported =
        Cli(databases.arguments(Args({"import", "-"}, kRiders)), csv, QStringLiteral("de_DE.UTF-8"));
    // Stops here if the import failed, since the two exports below would then say nothing about
    // dates.
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    // Under the locale that stored it the text is read as a date again, so it leaves in ISO form.
    // The commas in the check make sure that the whole field is compared.
    const CommandRun german = Cli(databases.arguments(Args({"export"}, kRiders)), {}, QStringLiteral("de_DE.UTF-8"));
    EXPECT_TRUE(german.out.contains(",2026-12-15,")) << german.out.toStdString();
    // Where the desktop speaks another language the German text is no date of its own: it travels as stored.
    const CommandRun plain = Cli(databases.arguments(Args({"export"}, kRiders)), {}, QStringLiteral("C"));
    EXPECT_TRUE(plain.out.contains(",15.12.26,")) << plain.out.toStdString();
}

TEST(LocaleFreeAnswers, AreTheSameBytesOnAGermanDesktop) {
    const std::map<std::string, CommandRun> plain = AnswersIn(QStringLiteral("C"));
    const std::map<std::string, CommandRun> german = AnswersIn(QStringLiteral("de_DE.UTF-8"));
    // Both maps are filled by the same function and so have the same keys, which lets at() find
    // every command.
    for (const auto& [command, answer] : plain) {
        // Status and output are checked on the plain run first. Otherwise two runs that failed in
        // the same way, or wrote nothing, would count as agreeing.
        EXPECT_EQ(answer.status, 0) << command << ": " << answer.err.toStdString();
        EXPECT_FALSE(answer.out.isEmpty()) << command;
        EXPECT_EQ(german.at(command).status, answer.status) << command << ": " << german.at(command).err.toStdString();
        EXPECT_EQ(german.at(command).out, answer.out) << command;
    }
    // The texts that hold numbers have their points, not the German commas.
    EXPECT_TRUE(german.at("convert").out.contains(R"("Height":"1750.5")")) << german.at("convert").out.toStdString();
    EXPECT_TRUE(german.at("fit").out.contains(R"("Text1":"83.00")"));
    // The entries 54.05 and 16.55 have the ratio 3.266, the tangent of 72.98 degrees. A point lost
    // in reading either entry would change the angle.
    EXPECT_TRUE(german.at("stacalc").out.contains(R"("SeatTubeAngle":"72.98")"))
        << german.at("stacalc").out.toStdString();
    EXPECT_TRUE(german.at("match catalogue").out.contains(R"("Stack":555.5)"))
        << german.at("match catalogue").out.toStdString();
}

// ---- One output style ----

struct JsonCommand {
    // Labels the failures, and the style test also compares it with "import" to find the command
    // that has no output.
    const char* what;
    QStringList arguments;
    QByteArray input;
};

QList<JsonCommand> JsonLineCommands() {
    // Each input must be a single line without a line break, because the --jsonl test joins them
    // with line breaks and counts the answers.
    return {{"convert", Args({"convert"}), kCaliper},
            {"fit", Args({"fit"}), kRider},
            {"draw", Args({"draw"}), kRider},
            {"bikesetup", Args({"bikesetup"}), CompactJson(RiderWithBike())},
            {"stacalc", Args({"stacalc"}), R"({"Distance": "540", "Offset": "165"})"},
            {"frame", Args({"frame"}), kFrame},
            {"match", Args({"match"}), RiderWithFrames(QJsonArray{kProductionFrame})}};
}

// An answer is one compact line; --pretty lays the same JSON out over indented lines, numbers as they were. The
// commands that change a database answer on databases of their own, so that both runs find the same.
TEST(OutputStyle, IsOneCompactLineAndPrettyOnlyWhenAsked) {
    const Databases databases;
    const Databases others;
    QList<JsonCommand> commands = JsonLineCommands();
    commands.append({"history", Args({"history", "1"}, kRiders), {}});
    commands.append({"import-geometry", Args({"import-geometry", "{dir}/frames.csv"}, kHardware), {}});
    commands.append({"import", Args({"import", "{dir}/faulty.csv"}, kRiders), {}});  // refused: no output either way
    // Must stay after history: both use rider 1 of the same folder.
    commands.append({"delete", Args({"delete", "1"}, kRiders), {}});
    for (const JsonCommand& c : commands) {
        const CommandRun compact = Cli(databases.arguments(c.arguments), c.input);
        const CommandRun pretty = Cli(others.arguments(c.arguments + QStringList{QStringLiteral("--pretty")}), c.input);
        if (QLatin1String(c.what) == QLatin1String("import")) {
            EXPECT_EQ(compact.status, 2);
            EXPECT_EQ(pretty.status, 2) << "--pretty is an option of import: " << pretty.err.toStdString();
            // A refused import leaves no JSON to compare, so the checks below do not apply to it.
            continue;
        }
        ASSERT_EQ(compact.status, 0) << c.what << ": " << compact.err.toStdString();
        ASSERT_EQ(pretty.status, 0) << c.what << ": " << pretty.err.toStdString();
        // One line break in all, and that one at the end, means one line with nothing after it.
        EXPECT_EQ(compact.out.count('\n'), 1) << c.what;
        EXPECT_TRUE(compact.out.endsWith('\n')) << c.what;
        EXPECT_FALSE(compact.out.contains("\": ")) << c.what;
        EXPECT_GT(pretty.out.count('\n'), 2) << c.what;
        EXPECT_TRUE(pretty.out.contains("\n    \"")) << c.what;
        // Compared after parsing, so layout does not count but a changed, lost or added value
        // does.
        EXPECT_EQ(QJsonDocument::fromJson(pretty.out), QJsonDocument::fromJson(compact.out)) << c.what;
    }
    // The value expected below is 73 degrees in radians, written to its last digit, so --pretty
    // must not round it. Text1 stands one level deeper and is therefore indented by eight spaces,
    // not four.
    const CommandRun fit = Cli({QStringLiteral("fit"), QStringLiteral("--pretty")}, kRider);
    EXPECT_TRUE(fit.out.contains("\n    \"FitSeatTubeAngleR\": 1.2740903539558606,\n")) << fit.out.toStdString();
    EXPECT_TRUE(fit.out.contains("\n        \"Text1\": \"830.0\",\n")) << fit.out.toStdString();
}

// A blank line gets an error line like any other line that cannot be answered, so that answer N always belongs to
// input line N; every error line names its line, counted from 1 over the whole input.
TEST(OutputStyle, EveryJsonLineIsAnsweredWithItsLineNumber) {
    for (const JsonCommand& c : JsonLineCommands()) {
        // Makes five lines: the request, an empty line, a line of spaces, an array where an object
        // belongs, and the request again without a line break at its end.
        const CommandRun run =
            Cli(c.arguments + QStringList{QStringLiteral("--jsonl")}, c.input + "\n\n   \n[]\n" + c.input);
        // The bad lines decide the status of the whole run although the first and last lines are
        // answered.
        EXPECT_EQ(run.status, 2) << c.what;
        const QList<QByteArray> lines = run.out.split('\n');
        ASSERT_EQ(lines.size(), 6) << c.what << ": " << run.out.toStdString();  // five answers and a last line end
        EXPECT_FALSE(QJsonDocument::fromJson(lines[0]).object().contains(QStringLiteral("error"))) << c.what;
        for (int line = 2; line <= 4; ++line) {
            const QJsonObject error = QJsonDocument::fromJson(lines[line - 1]).object();
            EXPECT_FALSE(error.value(QStringLiteral("error")).toString().isEmpty()) << c.what << " line " << line;
            EXPECT_EQ(error.value(QStringLiteral("line")).toInt(), line) << c.what;
        }
        // The same request gives the same bytes after three errors, and the last line is answered
        // though no line break ends it.
        EXPECT_EQ(lines[4], lines[0]) << c.what;
    }
    // Past the first batch of lines answered together.
    QByteArray many;
    for (int line = 1; line <= 3000; ++line) {
        many += line == 2500 ? QByteArray() : kRider;
        many += '\n';
    }
    const CommandRun run = Cli({QStringLiteral("fit"), QStringLiteral("--jsonl")}, many);
    const QList<QByteArray> lines = run.out.split('\n');
    // Three thousand answers and the empty piece after the last line break.
    ASSERT_EQ(lines.size(), 3001);
    EXPECT_EQ(QJsonDocument::fromJson(lines[2499])["line"].toInt(), 2500);
}

// ---- Pictures on standard output ----

TEST(DrawCommand, WritesThePictureOnStandardOutputForADash) {
    const CommandRun png = Cli({QStringLiteral("draw"), QStringLiteral("--png"), QStringLiteral("-"),
                                QStringLiteral("--width"), QStringLiteral("500")},
                               kRider);
    ASSERT_EQ(png.status, 0) << png.err.toStdString();
    // The eight bytes that open a PNG file. They hold both kinds of line end, so output that
    // passed through a translation of line breaks would fail here.
    EXPECT_TRUE(png.out.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(QImage::fromData(png.out, "PNG").width(), 500);
    // The dash must not be taken for a file name that is then given an ending.
    EXPECT_FALSE(QFile::exists(QStringLiteral("-.png")));

    const CommandRun svg = Cli({QStringLiteral("draw"), QStringLiteral("--svg"), QStringLiteral("-")}, kRider);
    ASSERT_EQ(svg.status, 0) << svg.err.toStdString();
    EXPECT_TRUE(svg.out.startsWith("<?xml")) << svg.out.left(100).toStdString();
    EXPECT_TRUE(svg.out.contains("<svg"));
}

// ---- The program's version ----

// Answered without a window: a platform that does not exist would end the program if it made one.
TEST(ProgramVersion, IsPrintedWithoutAWindowOrADatabase) {
    const QTemporaryDir home;
    QProcess program;
    // Starts from the test's own environment and changes three entries, so that whatever else the
    // program needs in order to start is kept.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.insert(QStringLiteral("HOME"), home.path());
    // Lies inside the temporary home, so data written to either place shows up in the check that
    // the home is still empty.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(30000));
    // Asked before the exit code, which means nothing after a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The whole output is compared, so an extra line before or after the version fails too.
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()), ProductName() + ' ' + VersionNumber() + '\n');
    // Hidden entries are counted because settings and caches often go into folders whose names
    // begin with a dot.
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
