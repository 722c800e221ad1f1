// velmora-cli fit: a fit from six body measurements and eight preference positions, as JSON, one rider or one
// rider per line. It calls the same CalculateFit and report texts as the fit window.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/fit_json.h"
#include "cli/json_lines.h"
#include "cli/rider_input.h"
#include "fit/calculate_fit.h"
#include "fit/fit_coordinates.h"
#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "fit/size_data.h"
#include "graphics/size_data_page.h"
#include "session/angles.h"
#include "session/numbers.h"
#include "session/session.h"

#include <QCommandLineParser>
#include <QJsonObject>

#include <cmath>
#include <optional>
#include <variant>

namespace {

// Text i is written under the field name of row i in kSizeDataRows, so the array and the table
// must keep the same order. The key in front of the object and the commas around it are the
// caller's.
void AppendReport(std::string& out, const std::array<QString, kSizeDataFieldCount>& texts) {
    out += '{';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendKey(out, kSizeDataRows[i].field);
        AppendString(out, texts[i]);
    }
    out += '}';
}

// "Labels": {"Text1": "Top Tube Height", …}: each report field's caption, the same in every unit, written once.
const std::string& ReportLabels() {
    // The first call builds the text and later calls return the same string. With --jsonl several
    // threads can arrive here together; the language lets one of them initialise a function's
    // static while the others wait, so no lock is needed.
    static const std::string labels = [] {
        std::string text;
        AppendKey(text, "Labels");
        text += '{';
        for (std::size_t i = 0; i < kSizeDataRows.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            AppendKey(text, kSizeDataRows[i].field);
            AppendString(text, SizeDataLabel(static_cast<int>(i)));
        }
        text += '}';
        return text;
    }();
    return labels;
}

// Expects a session that CalculateFit has already filled without an error: the angles, coordinates
// and report are all worked out from `s`, and only the named values and the bend steps come from
// `fit`.
void AppendFit(std::string& out, const Session& s, const FitOutcome& fit, bool allUnits, const NumberSymbols& symbols) {
    out += '{';
    // Each value is followed by a comma, even the last, because BendSteps always comes after them.
    // If BendSteps were moved or made optional, the object would no longer be valid JSON.
    for (const FitValue& value : fit.values) {
        AppendKey(out, value.name);
        AppendNumber(out, value.value);
        out += ',';
    }
    AppendKey(out, "BendSteps");
    out += std::to_string(fit.bendSteps);
    // The back angles go out in radians as the session holds them; only the suggested seat tube
    // angle is converted to degrees, under a name that does not show the difference.
    const std::pair<const char*, double> angles[] = {{"LowerBackAngle", s.LowerBackAngle},
                                                     {"MidBackAngle", s.MidBackAngle},
                                                     {"UpperBackAngle", s.UpperBackAngle},
                                                     {"SuggestedSeatTubeAngle", Degrees(SuggestedSeatTubeAngleR(s))}};
    for (const auto& [name, value] : angles) {
        out += ',';
        AppendKey(out, name);
        AppendNumber(out, value);
    }
    out += ',';
    AppendFitCoordinates(out, ComputeFitCoordinates(s));
    const SizeDataValues report = SizeDataValuesOf(s);
    // With every unit wanted, the texts start in unit 0 and the same array is then rewritten for
    // units 1 and 2. The loop must therefore begin at 0 and write each report before moving to the
    // next unit.
    auto texts = SizeDataTexts(report, allUnits ? 0 : s.OutputUnitsIndex, symbols);
    if (allUnits) {
        for (int unit = 0; unit < static_cast<int>(kUnitRows.size()); ++unit) {
            if (unit > 0) {
                SetSizeDataUnitTexts(texts, report, unit, symbols);
            }
            out += ',';
            // The names cover units 0 to 2, so a further row in kUnitRows needs its own name here;
            // otherwise it would repeat the key Report2.
            AppendKey(out, unit == 0 ? "Report0" : unit == 1 ? "Report1" : "Report2");
            AppendReport(out, texts);
        }
    } else {
        out += ',';
        AppendKey(out, "Report");
        AppendReport(out, texts);
    }
    out += ',';
    out += ReportLabels();
    out += '}';
}

// Fits one rider and appends the answer (no line end) to `out`; on failure appends nothing and returns the exit
// status with the message.
std::optional<LineFailure> Fit(const QJsonObject& request, bool allUnits, const NumberSymbols& symbols,
                               std::string& out) {
    ReadResult read = ReadRider(request);
    if (const auto* message = std::get_if<QString>(&read)) {
        return LineFailure{kExitInput, *message};
    }
    // A reference into `read`, which must stay alive until the answer is written: CalculateFit
    // puts its results in this session and AppendFit reads them from it.
    Session& s = std::get<Session>(read);
    const FitOutcome outcome = CalculateFit(s);
    // A rider who was read correctly but has no fit gets status 3, unlike the status 2 above for
    // bad input. Both returns come before AppendFit, which is what keeps `out` untouched on
    // failure.
    if (!outcome) {
        return LineFailure{kExitNoFit, outcome.error->text};
    }
    AppendFit(out, s, outcome, allUnits, symbols);
    return std::nullopt;
}

}  // namespace

int RunFit(const QStringList& arguments) {
    const QCommandLineOption units(QStringLiteral("units"),
                                   QStringLiteral("\"all\": give Report0, Report1, Report2 (mm, cm, inches)."),
                                   QStringLiteral("all"));
    return RunJsonCommand(
        arguments, QStringLiteral("velmora-cli fit [--jsonl] [--pretty] [--units all] < riders.json"),
        QStringLiteral(
            "Reads one rider as a JSON object on standard input and writes the fit as one JSON object.\n\n"
            "Input: the measurements CrotchHt, KneeHt, Thigh, HipHt, Trunk, Arm (mm, 0 or more) and the list "
            "positions CrankLengthIndex (0-16), CrankRpmIndex (0-11), SeatTubeAngleIndex (0-12), "
            "GroundClearanceIndex (0-6), BackFlexIndex (0-5), StemLengthIndex (0-14), StemRiseIndex (0-39), "
            "StackHeightIndex (0-13), and optionally OutputUnitsIndex (0 mm, 1 cm, 2 inches; default 0).\n\n"
            "Output: every fit value by name (mm, radians; the Lumbrod readings in cm), BendSteps, the three back "
            "angles in radians, SuggestedSeatTubeAngle in degrees, FitCoordinates (where the saddle and the "
            "handlebar sit from the bottom bracket centre, mm: SaddleHeight, SaddleSetback, SaddleStack, FrameStack, "
            "FrameReach, HandlebarStack, HandlebarReach, SaddleToHandlebarDrop, SaddleToHandlebarReach), Report: "
            "the size data report's Text1..Text16 as the report shows them (with a \".\"), and Labels: each "
            "field's caption on the report.\n\n"
            "Exit status: 0 a fit; 2 bad JSON, a missing or out-of-range field, a bad option; 3 the rider cannot be "
            "fitted. With --jsonl every line is answered (an {\"error\": message, \"line\": N} line for one that "
            "cannot be) and the status is the worst line's."),
        {units}, [&units](const QCommandLineParser& parser, int& status) -> std::optional<LineAnswer> {
            // Without the option, one report is written in the rider's own output unit. With a
            // value such as "--units cm", the status becomes 2 and the empty return makes
            // RunJsonCommand stop before it reads standard input.
            const bool allUnits = parser.isSet(units);
            if (allUnits && parser.value(units) != QLatin1String("all")) {
                status =
                    Fail(kExitInput, QStringLiteral("--units takes only \"all\", not \"%1\"").arg(parser.value(units)));
                return std::nullopt;
            }
            // `allUnits` is captured by value because the returned function is called after this
            // block has ended. `units` can be captured by reference above, since RunJsonCommand
            // calls that function before RunFit returns.
            return AnswerObjects([allUnits](const QJsonObject& request, std::string& out) {
                return Fit(request, allUnits, LocaleNumberSymbols(), out);
            });
        });
}
