// velmora-cli draw: the rider figure's points for a fitted rider, in twips, with the designed bicycle's when a frame
// is given, and optionally the figures as a PNG or SVG file. It runs the same fit, frame and point functions as
// the main window's drawing.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/frame_input.h"
#include "cli/json_lines.h"
#include "cli/rider_input.h"
#include "fit/calculate_fit.h"
#include "graphics/bike_figure.h"
#include "graphics/bike_points.h"
#include "graphics/rider_figure.h"
#include "graphics/rider_picture.h"
#include "graphics/rider_points.h"
#include "session/file_output.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int kDefaultSliderPosition = 7;
constexpr int kDefaultPictureWidthPx = 2109;  // three times the main window's drawing area

// The fitted rider at the slider's scale, and the designed bicycle beside it when a frame is given.
struct Figures {
    Session rider;
    std::optional<DrawnBike> bike;
};

std::variant<Figures, LineFailure> ReadFigures(const QJsonObject& object) {
    ReadResult rider = ReadRider(object);
    if (const auto* message = std::get_if<QString>(&rider)) {
        return LineFailure{kExitInput, *message};
    }
    Figures figures{std::get<Session>(rider), std::nullopt};
    Session& session = figures.rider;
    const auto position = ReadPosition(object, "SliderPosition", 13, kDefaultSliderPosition);
    if (const auto* message = std::get_if<QString>(&position); message || std::get<int>(position) < 1) {
        return LineFailure{kExitInput, QStringLiteral("field \"SliderPosition\" must be a whole number from 1 to 13")};
    }
    const FitOutcome fit = CalculateFit(session);
    if (!fit) {
        return LineFailure{kExitNoFit, fit.error->text};
    }
    session.FitComputed = 1;
    session.RiderScale = std::get<int>(position) / 2.0;
    SetRiderAnchors(session);

    // The designed bicycle beside the rider, as "Draw Bike" draws it at the same slider position.
    if (object.contains(QStringLiteral("frame"))) {
        if (!object.value(QStringLiteral("frame")).isObject()) {
            return LineFailure{kExitInput,
                               QStringLiteral("field \"frame\" must be the object velmora-cli frame reads")};
        }
        auto frame = ReadFrame(object.value(QStringLiteral("frame")).toObject());
        if (const auto* failure = std::get_if<LineFailure>(&frame)) {
            return LineFailure{failure->status, QStringLiteral("frame: ") + failure->message};
        }
        if (const auto failure = UndefinedFrame(std::get<FrameRequest>(frame))) {
            return LineFailure{failure->status, QStringLiteral("frame: ") + failure->message};
        }
        FrameRequest& design = std::get<FrameRequest>(frame);
        design.session.BikeScale = session.RiderScale;
        SetBikeAnchors(design.session);
        figures.bike = DrawnBike{design.session, design.entries};
        session.DesignComputed = 1;
    }
    return figures;
}

// Every point by its function name, in twips, as one compact JSON object.
void AppendPoints(std::string& out, const Figures& figures) {
    out += '{';
    bool first = true;
    const auto append = [&out, &first](const char* name, double value) {
        if (!first) {
            out += ", ";
        }
        first = false;
        AppendKey(out, name);
        AppendNumber(out, value);
    };
    for (const NamedPoint& point : kRiderPointFunctions) {
        append(point.name, point.function(figures.rider));
    }
    if (figures.bike) {
        for (const NamedBikePoint& point : kBikePointFunctions) {
            append(point.name, point.function(figures.bike->session, figures.bike->entries));
        }
    }
    out += '}';
}

}  // namespace

int RunDraw(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads one rider as JSON on standard input (the input of velmora-cli fit plus an optional "
                       "\"SliderPosition\" from 1 to 13, default 7) and writes every point of the rider figure "
                       "in twips as JSON. With \"frame\" (the input of velmora-cli frame) it also writes every "
                       "point of the designed bicycle, at half the slider position in twips per mm, and the "
                       "pictures show both figures.\n\n"
                       "A picture file is replaced only when the new one is complete: when it cannot be written "
                       "(a full disk, a folder named), the earlier file stays as it was.\n\n"
                       "Exit status: 0 done; 2 bad input, or a picture file cannot be written; 3 the rider cannot "
                       "be fitted or the frame has a dimension that cannot be computed (named on standard error)."));
    parser.addHelpOption();
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Also draw the figure into a PNG file."),
                                 QStringLiteral("file"));
    const QCommandLineOption svg(QStringLiteral("svg"), QStringLiteral("Also draw the figure into an SVG file."),
                                 QStringLiteral("file"));
    const QCommandLineOption width(
        QStringLiteral("width"),
        QStringLiteral("Width of the picture in pixels, 16 to %1 (default %2); the largest takes about 250 MB "
                       "while it is drawn.")
            .arg(kMaxPictureWidthPx)
            .arg(kDefaultPictureWidthPx),
        QStringLiteral("pixels"), QString::number(kDefaultPictureWidthPx));
    const QCommandLineOption jsonl(QStringLiteral("jsonl"),
                                   QStringLiteral("Read one rider per line and answer each with its points on one "
                                                  "line, as velmora-cli fit does (no pictures)."));
    parser.addOptions({png, svg, width, jsonl});
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, QStringLiteral("velmora-cli draw [--png FILE] [--svg FILE] [--width PIXELS] "
                                                  "[--jsonl] < rider.json"));
        return 0;
    }
    bool widthOk = false;
    const int widthPx = parser.value(width).toInt(&widthOk);
    if (!widthOk) {
        return Fail(kExitInput, QStringLiteral("--width must be a whole number of pixels"));
    }

    if (parser.isSet(jsonl)) {
        if (parser.isSet(png) || parser.isSet(svg)) {
            return Fail(kExitInput, QStringLiteral("--jsonl writes points only; draw pictures one rider per call"));
        }
        return AnswerJsonLines([](const QByteArray& line, std::string& out) -> std::optional<LineFailure> {
            auto parsed = ParseJsonObject(line);
            if (auto* failure = std::get_if<LineFailure>(&parsed)) {
                return *failure;
            }
            auto figures = ReadFigures(std::get<QJsonObject>(parsed));
            if (auto* failure = std::get_if<LineFailure>(&figures)) {
                return *failure;
            }
            AppendPoints(out, std::get<Figures>(figures));
            return std::nullopt;
        });
    }

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return Fail(kExitInput, QStringLiteral("standard input cannot be read"));
    }
    auto parsed = ParseJsonObject(input.readAll());
    if (auto* failure = std::get_if<LineFailure>(&parsed)) {
        return Fail(failure->status, failure->message);
    }
    auto read = ReadFigures(std::get<QJsonObject>(parsed));
    if (auto* failure = std::get_if<LineFailure>(&read)) {
        return Fail(failure->status, failure->message);
    }
    const Figures& figures = std::get<Figures>(read);
    const Session& session = figures.rider;
    const std::optional<DrawnBike>& bike = figures.bike;
    std::string out;
    AppendPoints(out, figures);
    out += '\n';

    // Every picture's name is checked before the first is written, so a folder given for one leaves the other
    // untouched too.
    std::vector<std::pair<QString, PictureFormat>> pictures;
    if (parser.isSet(png)) {
        pictures.emplace_back(WithFileSuffix(parser.value(png), QStringLiteral(".png")), PictureFormat::Png);
    }
    if (parser.isSet(svg)) {
        pictures.emplace_back(WithFileSuffix(parser.value(svg), QStringLiteral(".svg")), PictureFormat::Svg);
    }
    for (const auto& [path, format] : pictures) {
        if (const QString refusal = FileTargetRefusal(path); !refusal.isEmpty()) {
            return Fail(kExitInput, refusal);
        }
    }
    for (const auto& [path, format] : pictures) {
        const QString failure = WriteRiderPicture(session, path, format, widthPx, bike ? &*bike : nullptr);
        if (!failure.isEmpty()) {
            return Fail(kExitInput, failure);
        }
    }
    WriteOut(out);
    return 0;
}
