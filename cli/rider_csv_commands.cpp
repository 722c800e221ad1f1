// velmora-cli export, import and import-geometry: the riders as CSV, out on standard output or into a file, and in from
// a file and production frames in from a file (import-geometry).
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "cli/rider_database.h"
#include "session/file_output.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonObject>

#include <cstdio>
#include <functional>

namespace {

// False when standard output did not take every byte (a full disk, a closed pipe).
bool WriteCsvOut(const QByteArray& bytes) {
    // A full count from fwrite may only mean that the bytes reached the stdio buffer; a full disk
    // or a closed pipe can show up as late as the flush. Hence all three tests, the last of which
    // also catches an error left from earlier output. Empty bytes pass, as 0 of 0 were written.
    const std::size_t written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return written == static_cast<std::size_t>(bytes.size()) && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

}  // namespace

// Works from the cheap checks to the costly ones: arguments, help, the output target, then the
// database. The whole CSV is built in memory before a byte of it is written, so a failed read
// leaves standard output and the target file alone.
int RunExport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes every rider as CSV on standard output, or with --output into a file: a header row of "
                       "the field names (%1), then one line per rider in ID order, UTF-8, numbers with a \".\", the "
                       "dates of fitting and of a contact added as ISO 8601 (2026-12-15), and a \"'\" before a text "
                       "beginning with =, +, -, @, a tab or a carriage return, so that a spreadsheet does not take it "
                       "for a formula (import takes it off again). "
                       "The file is replaced only when the new one is complete: when it cannot be written (a full "
                       "disk, a folder named), the earlier file stays as it was.\n\n"
                       "Exit status: 0 done; 2 a bad option, no database at the location, or the CSV cannot be "
                       "written; 4 the database cannot be opened or read.")
            .arg(RiderCsvColumns().join(QStringLiteral(", "))));
    parser.addHelpOption();
    const QCommandLineOption database = RiderDatabaseOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write the CSV into this file instead of standard output."),
                                    QStringLiteral("file"));
    const QCommandLineOption bom(
        QStringLiteral("bom"),
        QStringLiteral("Begin with a UTF-8 byte order mark, so that spreadsheet programs read letters beyond ASCII."));
    parser.addOptions({database, output, bom});
    // Two mistakes share this branch, and the error text tells them apart: it is set for an
    // unknown option such as --foo, and empty when parsing went well but a word was left over, as
    // in "export riders.csv". Such a word is refused and not taken as the target.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        return Fail(kExitInput, parser.errorText().isEmpty()
                                    ? QStringLiteral("export takes no file argument: give --output FILE or "
                                                     "redirect standard output")
                                    : parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(
            parser, QStringLiteral("velmora-cli export [--database LOCATION] [--bom] [--output FILE] > riders.csv"));
        return 0;
    }
    const QString path = parser.value(output);
    // Checked before the database is opened, so a target that cannot be used is reported at once.
    // The test is on the option and not on its value: --output "" also goes through the check
    // instead of silently meaning standard output.
    if (parser.isSet(output)) {
        if (const QString refusal = FileTargetRefusal(path); !refusal.isEmpty()) {
            return Fail(kExitInput, refusal);
        }
    }
    int status = 0;
    // When nothing is opened, status holds what OpenRiderDatabase put there, and the function goes
    // straight to returning it.
    const auto opened = OpenRiderDatabase(RiderDatabaseLocation(parser.value(database)), status);
    if (opened) {
        RiderExport exported = opened->store().exportRiders();
        // The mark has to be the very first bytes of the output, ahead of the header row. Adding
        // it before the error test does no harm, since nothing is written after an error.
        if (parser.isSet(bom)) {
            exported.csv.prepend(kUtf8ByteOrderMark);
        }
        // Tested before either way of writing, so the rows of a read that broke off are not passed
        // on as a full export.
        if (!exported.error.isEmpty()) {
            status = Fail(kExitDatabase, QStringLiteral("The riders cannot be read: %1").arg(exported.error));
        } else if (parser.isSet(output)) {
            if (const QString failure = WriteFileWhole(path, exported.csv); !failure.isEmpty()) {
                status = Fail(kExitInput, failure);
            }
        } else if (!WriteCsvOut(exported.csv)) {
            // Part of the CSV may already have gone out by now; the status is how a script learns
            // that what it received is incomplete.
            status = Fail(kExitInput, QStringLiteral("The riders could not all be written to standard output."));
        }
    }
    return status;
}

namespace {

// What a finished import writes on standard output ({"imported": N, …}), or the refusal (with its exit status).
struct ImportAnswer {
    // Written as the answer only when `ok` is set; otherwise it is ignored, whatever it holds.
    QJsonObject counts;
    // The two members below matter only while this is false. The import functions fill the struct
    // by position, so swapping the two bools would compile and quietly mix up their meanings.
    bool ok = false;
    bool faultyFile = false;  // the file has faults (else the database refused)
    // May be filled for a successful import too, but is shown only when `ok` is false.
    QString refusal;
};

// An import command: parses `arguments` (--database and one FILE), reads the file and hands its bytes to
// `import` on the database of `kind`.
int RunCsvImport(const QStringList& arguments, const QString& usage, const QString& description, DatabaseKind kind,
                 const std::function<ImportAnswer(const Store& store, const QByteArray& csv)>& import) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description +
                                     QStringLiteral("\n\nExit status: 0 done; 2 the file cannot be read or has faults "
                                                    "(each named with its line and field on standard error), a "
                                                    "bad option, or no database at the location; 4 the database "
                                                    "cannot be opened or refused the import (nothing was "
                                                    "stored)."));
    parser.addHelpOption();
    // The same `kind` goes into the option, the location and the opening; they have to agree, or
    // the command would look for one database and open it as the other.
    const QCommandLineOption database = RiderDatabaseOption(kind);
    const QCommandLineOption pretty = PrettyOption();
    parser.addOptions({database, pretty});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The CSV file."));
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, usage);
        return 0;
    }
    // Exactly one: a shell pattern that matches two files is refused as a whole rather than
    // importing the first and dropping the second.
    if (parser.positionalArguments().size() != 1) {
        return Fail(kExitInput, QStringLiteral("give one CSV file to import"));
    }
    const QString path = parser.positionalArguments().first();
    QFile file(path);
    // "-" attaches the already open standard input and leaves the name given to QFile unused. A
    // file really called "-" can still be imported as "./-".
    const bool readable =
        path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!readable) {
        return Fail(kExitInput, QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, file.errorString()));
    }
    // All input is read before the database is opened, so the database is not held open while a
    // slow pipe on standard input is still delivering.
    const QByteArray csv = file.readAll();
    int status = 0;
    const auto opened = OpenRiderDatabase(RiderDatabaseLocation(parser.value(database), kind), status, kind);
    if (opened) {
        // The one step in which the two import commands differ; the callback turns its own result
        // type into an ImportAnswer, and the rest works from that alone.
        const ImportAnswer answer = import(opened->store(), csv);
        if (answer.ok) {
            // The status is that of writing the counts. If standard output is closed, the command
            // ends with status 2 although the import itself has gone through.
            status = WriteAnswer(answer.counts, parser.isSet(pretty));
        } else {
            // A faulty file gives status 2, which the user can cure by editing the file; a refusal
            // by the database gives 4.
            status = Fail(answer.faultyFile ? kExitInput : kExitDatabase, answer.refusal);
        }
    }
    return status;
}

}  // namespace

// Supplies the rider database, the texts and the callback; parsing, reading and reporting are done
// in RunCsvImport. For a file of three riders, one of them already stored, the answer is
// {"imported": 2, "skipped": 1}.
int RunImport(const QStringList& arguments) {
    return RunCsvImport(
        arguments, QStringLiteral("velmora-cli import [--database LOCATION] [--pretty] FILE"),
        QStringLiteral(
            "Adds the riders of a CSV file (as velmora-cli export writes it; \"-\" reads standard input) to the rider "
            "database. The fields are separated by \",\" or \";\" (as the header row has them), with or without a "
            "byte order mark; dates are ISO 8601 or as the program writes them. Every line is checked first; the "
            "riders are added all together or, when a line has a fault or "
            "the database refuses, none. A rider already present (equal in every field the file gives) is skipped. "
            "Writes {\"imported\": N, \"skipped\": M} on standard output."),
        DatabaseKind::Velmora, [](const Store& store, const QByteArray& csv) {
            // A result that is not ok but lists no errors is put down to the database, because
            // faults in the file are what fills `errors`.
            const RiderImport result = store.importRiders(csv);
            return ImportAnswer{
                QJsonObject{{QStringLiteral("imported"), result.imported}, {QStringLiteral("skipped"), result.skipped}},
                result.ok(), !result.errors.isEmpty(), RiderImportSummary(result)};
        });
}

// The same path as RunImport, but on the hardware catalogue, and a known frame is overwritten
// where a known rider is skipped. The column names in the help come from ProductionFrameColumns,
// so the text follows the list.
int RunImportGeometry(const QStringList& arguments) {
    return RunCsvImport(
        arguments, QStringLiteral("velmora-cli import-geometry [--database LOCATION] [--pretty] FILE"),
        QStringLiteral(
            "Stores the production frames of a CSV file (\"-\" reads standard input) in the hardware catalogue: a "
            "header row of column names (%1; Brand, Model, Size, Stack, Reach, HeadTubeAngle and SeatTubeAngle are "
            "required and filled on every line), UTF-8, numbers with a \".\". Every line is checked first; the frames "
            "are stored all together or, when a line has a fault or the database refuses, none. A frame of the same "
            "Brand, Model and Size is replaced. Writes {\"added\": N, \"replaced\": M} on standard output.")
            .arg(ProductionFrameColumns().join(QStringLiteral(", "))),
        DatabaseKind::Hardware, [](const Store& store, const QByteArray& csv) {
            // Five frames, two of them with a Brand, Model and Size already in the catalogue, give
            // {"added": 3, "replaced": 2}.
            const FrameGeometryImport result = store.importFrameGeometry(csv);
            return ImportAnswer{
                QJsonObject{{QStringLiteral("added"), result.added}, {QStringLiteral("replaced"), result.replaced}},
                result.ok(), !result.errors.isEmpty(), FrameGeometryImportSummary(result)};
        });
}
