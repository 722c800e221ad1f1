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

#include <QJsonDocument>
#include <QJsonObject>

#include <variant>

namespace {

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

std::optional<LineFailure> AnswerFrame(const QByteArray& input, std::string& out) {
    auto parsed = ParseJsonObject(input);
    if (auto* failure = std::get_if<LineFailure>(&parsed)) {
        return *failure;
    }
    auto read = ReadFrame(std::get<QJsonObject>(parsed));
    if (auto* failure = std::get_if<LineFailure>(&read)) {
        return *failure;
    }
    FrameRequest& frame = std::get<FrameRequest>(read);
    if (auto failure = UndefinedFrame(frame)) {
        return failure;
    }
    Session& s = frame.session;
    const DesignEntries& d = frame.entries;

    QJsonObject answer;
    for (const FrameValue& value : FrameValues(s, d)) {
        answer.insert(QLatin1String(value.name), value.value);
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
