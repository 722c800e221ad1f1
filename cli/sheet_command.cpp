// velmora-cli sheet: the rider's fit sheet as a PDF file, painted by the same routine as the size data report's
// "Save Fit Sheet as PDF", from the fit input of velmora-cli fit and, optionally, the rider's own bike.
#include "bikesetup/bike_setup_texts.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "cli/rider_input.h"
#include "fit/size_data.h"
#include "graphics/fit_sheet.h"
#include "session/current_date.h"
#include "session/file_output.h"
#include "session/session.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonObject>
#include <QJsonValue>

#include <variant>

namespace {

// The sheet of one rider, or why there is none.
std::variant<FitSheet, LineFailure> ReadSheet(const QJsonObject& request) {
    // The name may be left out, but null or a number is refused, and this is settled before any
    // fitting is done.
    const QJsonValue name = request.value(QStringLiteral("RiderName"));
    if (!name.isUndefined() && !name.isString()) {
        return LineFailure{kExitInput, QStringLiteral("field \"RiderName\" must be a text")};
    }
    // Passing false lets the own bike be absent; `existing` then stays empty and the sheet gets no
    // advice.
    auto fitted = FitRiderWithOwnBike(request, false);
    if (const auto* failure = std::get_if<LineFailure>(&fitted)) {
        return *failure;
    }
    // Both references point into `fitted`, which must stay alive and unchanged until the sheet is
    // filled.
    const Session& s = std::get<FittedRiderWithBike>(fitted).session;
    const std::optional<ExistingBikeTexts>& existing = std::get<FittedRiderWithBike>(fitted).existing;

    FitSheet sheet;
    // An undefined value converts to an empty string, so a request without a name gives an empty
    // heading.
    sheet.report.riderName = name.toString();
    sheet.report.unitsIndex = s.OutputUnitsIndex;
    sheet.report.texts = SizeDataTexts(s);
    sheet.report.date = CurrentDate();
    sheet.session = s;
    if (existing) {
        // The four entries are still the texts as typed. They must pass this check before
        // ReadExistingBike turns them into a bike, and a refusal ends the command with the check's
        // own message.
        if (const auto failure = ValidateBikeSetup2(*existing)) {
            return LineFailure{kExitInput, failure->message};
        }
        sheet.bikeSetup = BikeSetupAdvice(s, ReadExistingBike(*existing));
    }
    return sheet;
}

}  // namespace

// Works from the cheapest check to the costliest: options, target path, standard input, fit,
// painting, and last the writing. Each failure returns at once, so nothing reaches the target file
// until a complete document is in memory.
int RunSheet(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads one rider as JSON on standard input and writes the rider's fit sheet, the page the size data "
        "report's \"Save Fit Sheet as PDF...\" saves, as a PDF file.\n\n"
        "Input: the input of velmora-cli fit (OutputUnitsIndex chooses the sheet's unit), and optionally "
        "\"RiderName\" (a text, the sheet's heading) and the rider's own bike as velmora-cli bikesetup reads it "
        "(\"BikeSetupUnitsIndex\" and \"existing\"), whose advice the sheet then lists.\n\n"
        "The file is replaced only when the new document is complete: when it cannot be written (a full disk, a "
        "folder named), the earlier file stays as it was.\n\n"
        "Exit status: 0 done; 2 bad JSON, a missing or out-of-range field, an entry of the own bike its check "
        "refuses (the window's message on standard error), a bad option, or a file that cannot be written; 3 the "
        "rider cannot be fitted."));
    parser.addHelpOption();
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("The PDF file to write."),
                                 QStringLiteral("file"));
    parser.addOption(pdf);
    // parse() only reports errors, whereas process() would print them and end the program itself.
    // That is why the error text and the help option are handled by hand here.
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    // Asked before the test for --pdf, so that --help works on its own.
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, QStringLiteral("velmora-cli sheet --pdf FILE < rider.json"));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(kExitInput, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    }
    if (!parser.isSet(pdf)) {
        return Fail(kExitInput, QStringLiteral("--pdf FILE names the file to write"));
    }
    // The suffix is settled first, so the refusal check, the writing and the messages all use the
    // same path.
    const QString path = WithFileSuffix(parser.value(pdf), QStringLiteral(".pdf"));
    // A folder is refused before the rider is fitted and the page painted.
    if (const QString refusal = FileTargetRefusal(path); !refusal.isEmpty()) {
        return Fail(kExitInput, refusal);
    }

    QFile input;
    // Standard input is opened only after the options and the target were accepted; a bad option
    // is reported without waiting for input.
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return Fail(kExitInput, QStringLiteral("standard input cannot be read"));
    }
    auto parsed = ParseJsonObject(input.readAll());
    if (const auto* failure = std::get_if<LineFailure>(&parsed)) {
        return Fail(failure->status, failure->message);
    }
    const auto sheet = ReadSheet(std::get<QJsonObject>(parsed));
    if (const auto* failure = std::get_if<LineFailure>(&sheet)) {
        return Fail(failure->status, failure->message);
    }
    const QByteArray document = FitSheetPdf(std::get<FitSheet>(sheet));
    // An empty array is how a failed painting shows. Returning here leaves an earlier file
    // untouched.
    if (document.isEmpty()) {
        return Fail(kExitInput, FileWriteFailure(path, QStringLiteral("the PDF document could not be completed")));
    }
    // An empty text means success; otherwise it is the message to show.
    if (const QString failure = WriteFileWhole(path, document); !failure.isEmpty()) {
        return Fail(kExitInput, failure);
    }
    return 0;
}
