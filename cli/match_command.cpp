// velmora-cli match: the production frames a rider's fit can be set up on, each with its spacers and stem, from the
// frames the input lists or else the hardware catalogue. It calls the same CalculateFit and MatchFrames as the
// "Bikes That Fit" window.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/fit_json.h"
#include "cli/json_lines.h"
#include "cli/rider_database.h"
#include "cli/rider_input.h"
#include "fit/calculate_fit.h"
#include "fit/frame_match.h"

#include <QJsonArray>
#include <QJsonObject>

#include <mutex>
#include <variant>

namespace {

// The hardware catalogue's frames, read once and only when an input lists none of its own. The database is opened
// and closed on the thread that first needs it, which is the only one that ever uses the connection.
class Catalogue {
public:
    // Only keeps the location; nothing is opened before the first rows() call, so a run in which
    // every input lists its frames never touches the database.
    explicit Catalogue(QString location) : m_location(std::move(location)) {}

    // The first caller reads the database inside call_once while others arriving meanwhile wait
    // for it. The outcome is kept either way: after a failure the database is not tried again, and
    // every later line that needs the catalogue gets the same failure. Nothing changes the members
    // after that, so they are read without a lock.
    std::variant<std::vector<QVariantMap>, LineFailure> rows() {
        std::call_once(m_once, [this] {
            LineFailure failure;
            const auto opened = OpenStoredDatabase(m_location, DatabaseKind::Hardware, failure);
            if (!opened) {
                m_failure = failure;
                return;
            }
            // A catalogue without frames is no failure: the error is empty and so are the rows.
            // Only a non-empty error turns into a failure, with the status for database trouble.
            ProductionFrameRows read = opened->store().productionFrames();
            if (read.error.isEmpty()) {
                m_rows = std::move(read.rows);
            } else {
                m_failure = LineFailure{kExitDatabase,
                                        QStringLiteral("The production frames cannot be read: %1").arg(read.error)};
            }
        });
        if (m_failure) {
            return *m_failure;
        }
        // Hands out a copy, so the caller may move from what it gets while the stored rows stay
        // whole for the next line.
        return m_rows;
    }

private:
    QString m_location;
    std::once_flag m_once;
    std::vector<QVariantMap> m_rows;
    // Empty once the read has succeeded, even if it found no rows; this, and not an empty m_rows,
    // is what tells the two outcomes apart.
    std::optional<LineFailure> m_failure;
};

// Writes one match as an object whose members follow the order of kFrameMatchColumns. The same
// index picks the key and the value, so a column's name and content cannot drift apart here.
void AppendMatch(std::string& out, const FrameMatch& match) {
    out += '{';
    for (std::size_t c = 0; c < kFrameMatchColumns.size(); ++c) {
        if (c > 0) {
            out += ',';
        }
        AppendKey(out, kFrameMatchColumns[c].key);
        const QVariant value = FrameMatchValue(match, c);
        // The exact type of the variant chooses the JSON form. Anything but a bool or a double is
        // written as a quoted string, so a column holding an int 3 would come out as "3"; a value
        // meant as a number has to arrive as a double.
        if (value.typeId() == QMetaType::Bool) {
            out += value.toBool() ? "true" : "false";
        } else if (value.typeId() == QMetaType::Double) {
            AppendNumber(out, value.toDouble());
        } else {
            AppendString(out, value.toString());
        }
    }
    out += '}';
}

// [item, …], each written by `append`.
template <class List, class Append>
void AppendList(std::string& out, const List& items, const Append& append) {
    // The comma goes before each item but the first, so an empty list gives [] and no comma
    // trails.
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) {
            out += ',';
        }
        first = false;
        append(out, item);
    }
    out += ']';
}

// Answers one request, possibly on several threads at once; the catalogue is the only thing the
// calls share. Everything that can fail comes before the first write to `out`, because a failure
// must leave it untouched. The rider and the listed frames are checked and the fit is calculated
// before the catalogue is asked, so a rider who cannot be fitted gets that failure without a
// database being opened.
std::optional<LineFailure> Match(const QJsonObject& request, Catalogue& catalogue, std::string& out) {
    ReadResult read = ReadRider(request);
    if (const auto* message = std::get_if<QString>(&read)) {
        return LineFailure{kExitInput, *message};
    }
    std::vector<QVariantMap> rows;
    // The presence of the field decides, not its content: null is refused as no list, and [] is a
    // valid list of no frames.
    if (request.contains(QLatin1String("frames"))) {
        const QJsonValue frames = request.value(QLatin1String("frames"));
        if (!frames.isArray()) {
            return LineFailure{kExitInput, QStringLiteral("\"frames\" must be a list of frame objects")};
        }
        for (const QJsonValue& frame : frames.toArray()) {
            // A single entry that is no object refuses the whole request; what an object holds is
            // left to MatchFrames, which reports frames under "skipped".
            if (!frame.isObject()) {
                return LineFailure{kExitInput, QStringLiteral("each of \"frames\" must be an object")};
            }
            rows.push_back(frame.toObject().toVariantMap());
        }
    }
    Session& s = std::get<Session>(read);
    const FitOutcome outcome = CalculateFit(s);
    if (!outcome) {
        return LineFailure{kExitNoFit, outcome.error->text};
    }
    // Asks for the field again instead of testing whether rows is empty: with "frames": [] the
    // answer must cover no frames, not the whole catalogue.
    if (!request.contains(QLatin1String("frames"))) {
        auto stored = catalogue.rows();
        if (auto* failure = std::get_if<LineFailure>(&stored)) {
            return *failure;
        }
        rows = std::move(std::get<std::vector<QVariantMap>>(stored));
    }
    const FitCoordinates coordinates = ComputeFitCoordinates(s);
    const FrameMatches matches = MatchFrames(rows, coordinates);
    out += '{';
    AppendFitCoordinates(out, coordinates);
    out += ',';
    AppendKey(out, "frames");
    AppendList(out, matches.matches, AppendMatch);
    // Written only when there is something to name, so a reader has to take a missing "skipped" as
    // none.
    if (!matches.skipped.isEmpty()) {
        out += ',';
        AppendKey(out, "skipped");
        AppendList(out, matches.skipped, AppendString);
    }
    out += '}';
    return std::nullopt;
}

}  // namespace

// The catalogue is declared out here because its location is known only after parsing, while the
// answer built then goes on using it until RunJsonCommand returns. With --jsonl one catalogue
// serves all lines.
int RunMatch(const QStringList& arguments) {
    const QCommandLineOption database = RiderDatabaseOption(DatabaseKind::Hardware);
    std::unique_ptr<Catalogue> catalogue;
    return RunJsonCommand(
        arguments, QStringLiteral("velmora-cli match [--database LOCATION] [--jsonl] [--pretty] < rider.json"),
        QStringLiteral(
            "Reads one rider as velmora-cli fit does, fits the rider, and writes the production frames the fit can "
            "be set up on, each with the setup that brings the handlebar closest to the fit's.\n\n"
            "Input: the rider as for velmora-cli fit, and optionally \"frames\": [{Brand, Model, Size, Stack, Reach, "
            "HeadTubeAngle, SeatTubeAngle, HeadsetUpperStack (default 0), MaxSpacers (default 40)}, …] (mm, "
            "degrees) in place of the hardware catalogue's production frames.\n\n"
            "Output: {\"FitCoordinates\": {…} as velmora-cli fit writes them, \"frames\": [{Brand, Model, Size, "
            "Stack, Reach, HeadTubeAngle, SeatTubeAngle, Spacers, StemLength, StemAngle, HandlebarX, HandlebarY, "
            "HandlebarError, SaddleMove, SaddleInRange}, …]}, the frames whose saddle is in range first, each group "
            "by HandlebarError; and \"skipped\": [names] when frames lack a value or hold no number.\n\n"
            "Exit status: 0 done; 2 bad JSON, a missing or out-of-range field, a bad option, or no hardware "
            "catalogue at the location; 3 the rider cannot be fitted; 4 the hardware catalogue cannot be opened or "
            "read. With --jsonl every line is answered, as velmora-cli fit does."),
        {database}, [&](const QCommandLineParser& parser, int&) -> std::optional<LineAnswer> {
            // Held by pointer because it can be built only now, and its once_flag can be neither
            // copied nor moved.
            catalogue =
                std::make_unique<Catalogue>(RiderDatabaseLocation(parser.value(database), DatabaseKind::Hardware));
            Catalogue& frames = *catalogue;
            return AnswerObjects(
                [&frames](const QJsonObject& request, std::string& out) { return Match(request, frames, out); });
        });
}
