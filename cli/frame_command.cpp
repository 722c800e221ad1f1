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

#include <bit>
#include <cstdint>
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

// For every report row, the earlier row that always shows the same text (the same kind and the same value function
// or session text: "Seat Tube Length" stands on three tabs), or the row itself. A repeated row's value and text are
// copied, not computed again.
const std::vector<std::size_t>& FirstOfSameRows() {
    static const std::vector<std::size_t> first = [] {
        const std::span<const FrameDataRow> rows = FrameDataRows();
        std::vector<std::size_t> found(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            found[i] = i;
            for (std::size_t j = 0; j < i; ++j) {
                if (rows[j].kind == rows[i].kind && rows[j].value == rows[i].value && rows[j].text == rows[i].text) {
                    found[i] = j;
                    break;
                }
            }
        }
        return found;
    }();
    return first;
}

// Where a piece of an answer stands in it: its start and size.
using Written = std::pair<std::size_t, std::size_t>;

// The member "key":text of row `i` for its value. A row that repeats an earlier one of the same report copies that
// row's text, found through `texts`, which keeps where each text of the report was written.
void AppendMember(std::string& out, Session& s, std::size_t i, double value, std::vector<Written>& texts) {
    out += ReportKeys()[i];
    const std::size_t start = out.size();
    const std::size_t first = FirstOfSameRows()[i];
    if (first != i) {
        out.append(out, texts[first].first, texts[first].second);
    } else {
        AppendString(out, FrameDataValueText(s, FrameDataRows()[i], value));
    }
    texts[i] = {start, out.size() - start};
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// "Report0", "Report1", "Report2": every report field by its key in mm, cm and inches, angles in decimal degrees.
// A member that reads the same in every linear unit (a text, a decimal angle, a plain number that the unit leaves
// alone) is written for the first report and its bytes copied into the others: number text is most of what an
// answer costs. A plain number may be converted by its row ("Brake Size"), so it is computed in each unit.
void AppendUnitReports(std::string& out, Session& s, const DesignNumbers& d, const std::vector<double>& values) {
    const std::span<const FrameDataRow> rows = FrameDataRows();
    std::vector<Written> members(rows.size());
    std::vector<Written> texts(rows.size());
    std::vector<double> shown = values;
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
            bool sameAsBefore = rows[i].kind == FrameDataKind::Text || rows[i].kind == FrameDataKind::Angle;
            if (rows[i].kind == FrameDataKind::Number) {
                const double inUnit = rows[i].value(s, d);
                sameAsBefore = SameBits(inUnit, shown[i]);
                shown[i] = inUnit;
            }
            if (units > 0 && sameAsBefore) {
                out.append(out, members[i].first, members[i].second);
                continue;
            }
            const std::size_t start = out.size();
            AppendMember(out, s, i, shown[i], texts);
            members[i] = {start, out.size() - start};
        }
        out += '}';
    }
}

// "ReportDms": the angle fields in degrees:minutes:seconds.
void AppendDmsReport(std::string& out, Session& s, const std::vector<double>& values) {
    const std::span<const FrameDataRow> rows = FrameDataRows();
    std::vector<Written> texts(rows.size());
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
        AppendMember(out, s, i, values[i], texts);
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
    const DesignNumbers d(frame.entries);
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
    // The report's lengths and angles do not change with its units: each is computed once for all four, and a row
    // that repeats another takes its value.
    const std::span<const FrameDataRow> rows = FrameDataRows();
    std::vector<double> values(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t first = FirstOfSameRows()[i];
        values[i] = first != i ? values[first] : rows[i].value != nullptr ? rows[i].value(s, d) : 0.0;
    }
    AppendUnitReports(out, s, d, values);
    AppendDmsReport(out, s, values);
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
