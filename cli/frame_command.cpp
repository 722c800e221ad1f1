// velmora-cli frame: a frame design's every dimension, its handling, and the frame data report's fields, with the
// same code and texts as the designer's windows.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "cli/rider_input.h"
#include "designer/frame_data.h"
#include "designer/frame_geometry.h"
#include "designer/handling.h"
#include "designer/hardware_variables.h"
#include "session/session.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <variant>

namespace {

constexpr std::pair<const char*, QString DesignEntries::*> kEntryFields[] = {
    {"TopTubeHeight", &DesignEntries::TopTubeHeight},
    {"BottomBracketHeight", &DesignEntries::BottomBracketHeight},
    {"SeatTubeAngle", &DesignEntries::SeatTubeAngle},
    {"TopTubeLength", &DesignEntries::TopTubeLength},
    {"RearWheelClearance", &DesignEntries::RearWheelClearance},
    {"CrankLength", &DesignEntries::CrankLength}};

struct FrameRequest {
    Session session;
    DesignEntries entries;
};

// A list position into the session, or the failure naming the field.
std::optional<LineFailure> ReadIndex(const QJsonObject& request, const char* name, int last,
                                     std::optional<int> fallback, int& position) {
    const std::variant<int, QString> read = ReadPosition(request, name, last, fallback);
    if (const auto* message = std::get_if<QString>(&read)) {
        return LineFailure{kExitInput, *message};
    }
    position = std::get<int>(read);
    return std::nullopt;
}

std::optional<LineFailure> ReadHardware(const QJsonObject& request, Session& s) {
    const QJsonValue value = request.value(QStringLiteral("hardware"));
    if (!value.isObject()) {
        return LineFailure{kExitInput, QStringLiteral("missing object \"hardware\" with the hardware in mm")};
    }
    const QJsonObject hardware = value.toObject();
    for (const HardwareNumber& number : kHardwareNumbers) {
        const QJsonValue field = hardware.value(QLatin1String(number.name));
        if (!field.isDouble()) {
            return LineFailure{
                kExitInput,
                QStringLiteral("missing field \"hardware\".\"%1\" (a number in mm)").arg(QLatin1String(number.name))};
        }
        s.*number.member = field.toDouble();
    }
    for (const HardwareText& text : kHardwareTexts) {
        const QJsonValue field = hardware.value(QLatin1String(text.name));
        if (!field.isUndefined() && !field.isString()) {
            return LineFailure{kExitInput,
                               QStringLiteral("\"hardware\".\"%1\" must be a text").arg(QLatin1String(text.name))};
        }
        s.*text.member = field.toString();
    }
    return std::nullopt;
}

std::variant<FrameRequest, LineFailure> ReadFrame(const QByteArray& input) {
    auto parsed = ParseJsonObject(input);
    if (auto* failure = std::get_if<LineFailure>(&parsed)) {
        return *failure;
    }
    const QJsonObject& request = std::get<QJsonObject>(parsed);
    FrameRequest frame;
    for (const auto& [name, member] : kEntryFields) {
        const std::optional<QString> text = JsonText(request, name);
        if (!text) {
            return LineFailure{kExitInput,
                               QStringLiteral("missing field \"%1\" (a text as typed)").arg(QLatin1String(name))};
        }
        frame.entries.*member = *text;
    }
    Session& s = frame.session;
    int units = 0;
    int slope = 0;
    int stability = 0;
    int maneuverability = 0;
    for (const auto& failure :
         {ReadIndex(request, "DesignUnitsIndex", 2, std::nullopt, units),
          ReadIndex(request, "DesignSlopeIndex", 50, std::nullopt, slope),
          ReadIndex(request, "StabilityIndex", static_cast<int>(kStabilityItems.size()) - 1, kDefaultStabilityPosition,
                    stability),
          ReadIndex(request, "ManeuverabilityIndex", static_cast<int>(kManeuverabilityItems.size()) - 1,
                    kDefaultManeuverabilityPosition, maneuverability),
          ReadHardware(request, s)}) {
        if (failure) {
            return *failure;
        }
    }
    s.DesignUnitsIndex = static_cast<std::int16_t>(units);
    s.DesignSlopeIndex = slope;
    SelectStability(s, stability);
    SelectManeuverability(s, maneuverability);
    return frame;
}

// Every report field keyed "Tab/Label" as the window shows it; only the angles when `anglesOnly`.
QJsonObject ReportObject(Session& s, const DesignEntries& d, bool anglesOnly) {
    QJsonObject report;
    for (const FrameDataRow& row : FrameDataRows()) {
        if (!anglesOnly || row.kind == FrameDataKind::Angle) {
            report.insert(FrameDataKey(row), FrameDataText(s, d, row));
        }
    }
    return report;
}

std::optional<LineFailure> AnswerFrame(const QByteArray& input, QByteArray& out) {
    auto read = ReadFrame(input);
    if (auto* failure = std::get_if<LineFailure>(&read)) {
        return *failure;
    }
    FrameRequest& frame = std::get<FrameRequest>(read);
    Session& s = frame.session;
    const DesignEntries& d = frame.entries;

    QJsonObject answer;
    QStringList undefined;
    for (const FrameValue& value : FrameValues(s, d)) {
        if (std::isfinite(value.value)) {
            answer.insert(QLatin1String(value.name), value.value);
        } else {
            undefined << QString::fromLatin1(value.name);
        }
    }
    if (!undefined.isEmpty()) {
        return LineFailure{kExitNoFit, QStringLiteral("cannot be computed: %1 (%2)")
                                           .arg(undefined.join(QStringLiteral(", ")),
                                                UndefinedFrameDataReasons(s, d).join(QStringLiteral("; ")))};
    }
    for (const auto& [name, value] : {std::pair{"StabilityOffset", s.StabilityOffset},
                                      {"CasterAngle", s.CasterAngle},
                                      {"CasterAngleR", s.CasterAngleR},
                                      {"HeadTubeAngle", s.HeadTubeAngle},
                                      {"HeadTubeAngleR", s.HeadTubeAngleR}}) {
        answer.insert(QLatin1String(name), value);
    }
    const FrontEndTexts handling = CalculateFrontEndGeometry(s);
    answer.insert(QStringLiteral("Handling"), QJsonObject{{QStringLiteral("HeadTubeAngle"), handling.headTubeAngle},
                                                          {QStringLiteral("Trail"), handling.trail},
                                                          {QStringLiteral("Rake"), handling.rake}});
    const HandlingHandBack handBack = HandBackToDesign(s);
    answer.insert(QStringLiteral("HandBack"), QJsonObject{{QStringLiteral("HeadTubeAngle"), handBack.headTubeAngle},
                                                          {QStringLiteral("ForkRake"), handBack.forkRake},
                                                          {QStringLiteral("Trail"), handBack.trail}});
    s.FrameDataAngleIndex = 0;
    for (std::int16_t units = 0; units < 3; ++units) {
        s.FrameDataUnitsIndex = units;
        answer.insert(QStringLiteral("Report%1").arg(units), ReportObject(s, d, false));
    }
    s.FrameDataAngleIndex = 1;
    answer.insert(QStringLiteral("ReportDms"), ReportObject(s, d, true));
    out += QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return std::nullopt;
}

}  // namespace

int RunFrame(const QStringList& arguments) {
    return RunJsonCommand(
        arguments, QStringLiteral("velmora-cli frame [--jsonl] < design.json"),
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
        AnswerFrame);
}
