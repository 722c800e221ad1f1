// velmora-cli frame: a frame design's every dimension, its handling, and the frame data report's fields, with the
// same code and texts as the designer's windows.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/frame_input.h"
#include "cli/json_lines.h"
#include "designer/frame_data.h"
#include "designer/frame_geometry.h"
#include "designer/handling.h"
#include "session/session.h"

#include <QJsonObject>

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Every report row's key, "Tab/Label": as the report's widgets are named, written out once for every answer.
const std::vector<std::string>& ReportKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> written;
        for (const FrameDataRow& row : FrameDataRows()) {
            std::string key;
            AppendString(key, FrameDataKey(row));
            key += ':';
            written.push_back(std::move(key));
        }
        return written;
    }();
    return keys;
}

// A row's text in the session's units and angle format. A length or an angle comes from its value in `values`,
// computed once for every unit; a plain number may be converted by the row itself ("Brake Size"), so it is
// computed in the session's unit.
QString ReportText(Session& s, const DesignEntries& d, const FrameDataRow& row, double value) {
    return row.kind == FrameDataKind::Number ? FrameDataText(s, d, row) : FrameDataValueText(s, row, value);
}

// "Report0", "Report1", "Report2": every report field by its key in mm, cm and inches, angles in decimal degrees.
// A text and a decimal angle read the same in every linear unit, so their members are written for the first report
// and their bytes copied into the others: number text is most of what an answer costs.
void AppendUnitReports(std::string& out, Session& s, const DesignEntries& d, const std::vector<double>& values) {
    const std::span<const FrameDataRow> rows = FrameDataRows();
    const std::vector<std::string>& keys = ReportKeys();
    std::vector<std::pair<std::size_t, std::size_t>> written(rows.size());  // each member's start and size in `out`
    s.FrameDataAngleIndex = 0;
    for (std::int16_t units = 0; units < 3; ++units) {
        s.FrameDataUnitsIndex = units;
        out += ',';
        AppendKey(out, units == 0 ? "Report0" : units == 1 ? "Report1" : "Report2");
        out += '{';
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            const bool sameInEveryUnit = rows[i].kind == FrameDataKind::Text || rows[i].kind == FrameDataKind::Angle;
            if (units > 0 && sameInEveryUnit) {
                out.append(out, written[i].first, written[i].second);
                continue;
            }
            const std::size_t start = out.size();
            out += keys[i];
            AppendString(out, ReportText(s, d, rows[i], values[i]));
            written[i] = {start, out.size() - start};
        }
        out += '}';
    }
}

// "ReportDms": the angle fields in degrees:minutes:seconds.
void AppendDmsReport(std::string& out, Session& s, const DesignEntries& d, const std::vector<double>& values) {
    const std::span<const FrameDataRow> rows = FrameDataRows();
    const std::vector<std::string>& keys = ReportKeys();
    s.FrameDataAngleIndex = 1;
    out += ',';
    AppendKey(out, "ReportDms");
    out += '{';
    bool first = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != FrameDataKind::Angle) {
            continue;
        }
        if (!first) {
            out += ',';
        }
        first = false;
        out += keys[i];
        AppendString(out, ReportText(s, d, rows[i], values[i]));
    }
    out += '}';
}

// "name": {"key": text, …}
void AppendTexts(std::string& out, const char* name, std::initializer_list<std::pair<const char*, QString>> texts) {
    AppendKey(out, name);
    out += '{';
    bool first = true;
    for (const auto& [key, text] : texts) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendKey(out, key);
        AppendString(out, text);
    }
    out += '}';
}

std::optional<LineFailure> AnswerFrame(const QJsonObject& request, std::string& out) {
    auto read = ReadFrame(request);
    if (auto* failure = std::get_if<LineFailure>(&read)) {
        return *failure;
    }
    FrameRequest& frame = std::get<FrameRequest>(read);
    Session& s = frame.session;
    const DesignEntries& d = frame.entries;
    const std::vector<FrameValue> frameValues = FrameValues(s, d);
    if (auto failure = UndefinedFrame(frame, frameValues)) {
        return failure;
    }

    out += '{';
    for (const FrameValue& value : frameValues) {
        AppendKey(out, value.name);
        AppendNumber(out, value.value);
        out += ',';
    }
    for (const auto& [name, value] : {std::pair{"StabilityOffset", s.StabilityOffset},
                                      {"CasterAngle", s.CasterAngle},
                                      {"CasterAngleR", s.CasterAngleR},
                                      {"HeadTubeAngle", s.HeadTubeAngle},
                                      {"HeadTubeAngleR", s.HeadTubeAngleR}}) {
        AppendKey(out, name);
        AppendNumber(out, value);
        out += ',';
    }
    const FrontEndTexts handling = CalculateFrontEndGeometry(s);
    AppendTexts(out, "Handling",
                {{"HeadTubeAngle", handling.headTubeAngle}, {"Trail", handling.trail}, {"Rake", handling.rake}});
    out += ',';
    const HandlingHandBack handBack = HandBackToDesign(s);
    AppendTexts(
        out, "HandBack",
        {{"HeadTubeAngle", handBack.headTubeAngle}, {"ForkRake", handBack.forkRake}, {"Trail", handBack.trail}});
    // The report's lengths and angles do not change with its units: each is computed once for all four.
    std::vector<double> values;
    values.reserve(FrameDataRows().size());
    for (const FrameDataRow& row : FrameDataRows()) {
        values.push_back(row.value != nullptr ? row.value(s, d) : 0.0);
    }
    AppendUnitReports(out, s, d, values);
    AppendDmsReport(out, s, d, values);
    out += '}';
    return std::nullopt;
}

}  // namespace

int RunFrame(const QStringList& arguments) {
    return RunJsonCommand(
        arguments, QStringLiteral("velmora-cli frame [--jsonl] [--pretty] < design.json"),
        QStringLiteral(
            "Reads a frame design: the six entries as typed (\"TopTubeHeight\", \"BottomBracketHeight\", "
            "\"SeatTubeAngle\", \"TopTubeLength\", \"RearWheelClearance\" in the design unit, \"CrankLength\" in mm), "
            "\"DesignUnitsIndex\" (0 mm, 1 cm, 2 inches), \"DesignSlopeIndex\" (0..50; 25 is a level top tube), "
            "\"StabilityIndex\" (0..10, default 4), \"ManeuverabilityIndex\" (0..20, default 10) and \"hardware\": "
            "the numbers TopHeadLug, BottomHeadLug, ForkCrownHeight, HeadSetLowerStack, HeadSetUpperStack, "
            "BrakeAverageReach, FrontRimRadius, FrontWheelRadius, RearRimRadius, RearWheelRadius, FrontHubWidth, "
            "RearHubWidth, ChainStaySocketSpacing, TopTubeDiameter, SeatTubeDiameter, DownTubeDiameter and "
            "HeadTubeDiameter in mm, and optionally the texts of the parts' brands, models and sizes.\n"
            "Writes every frame dimension by name (mm, radians; the design inputs in mm and degrees), the handling "
            "variables, \"Handling\" and \"HandBack\" (the handling window's texts), \"Report0\", \"Report1\", "
            "\"Report2\" (every frame data report field keyed \"Tab/Label\" in mm, cm and inches with decimal "
            "angles) and \"ReportDms\" (the angle fields in degrees:minutes:seconds).\n\n"
            "Exit status: 0 done; 2 bad JSON or a missing or out-of-range field; 3 some dimension cannot be computed "
            "(each named on standard error, with why). With --jsonl every line is answered, as velmora-cli fit does."),
        AnswerObjects(AnswerFrame));
}
