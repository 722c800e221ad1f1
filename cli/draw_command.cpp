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

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <optional>

namespace {

constexpr int kDefaultSliderPosition = 7;
constexpr int kDefaultPictureWidthPx = 2109;  // three times the main window's drawing area

}  // namespace

int RunDraw(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads one rider as JSON on standard input (the input of velmora-cli fit plus an optional "
                       "\"SliderPosition\" from 1 to 13, default 7) and writes every point of the rider figure "
                       "in twips as JSON. With \"frame\" (the input of velmora-cli frame) it also writes every "
                       "point of the designed bicycle, at half the slider position in twips per mm, and the "
                       "pictures show both figures.\n\n"
                       "Exit status: 0 done; 2 bad input; 3 the rider cannot be fitted or the frame has a "
                       "dimension that cannot be computed (named on standard error)."));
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
    parser.addOptions({png, svg, width});
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, QStringLiteral("velmora-cli draw [--png FILE] [--svg FILE] [--width PIXELS] "
                                                  "< rider.json"));
        return 0;
    }
    bool widthOk = false;
    const int widthPx = parser.value(width).toInt(&widthOk);
    if (!widthOk) {
        return Fail(kExitInput, QStringLiteral("--width must be a whole number of pixels"));
    }

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return Fail(kExitInput, QStringLiteral("standard input cannot be read"));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
    if (document.isNull() || !document.isObject()) {
        return Fail(kExitInput, QStringLiteral("the input is not a JSON object: %1").arg(error.errorString()));
    }
    const QJsonObject object = document.object();
    ReadResult rider = ReadRider(object);
    if (const auto* message = std::get_if<QString>(&rider)) {
        return Fail(kExitInput, *message);
    }
    Session session = std::get<Session>(rider);
    const auto position = ReadPosition(object, "SliderPosition", 13, kDefaultSliderPosition);
    if (const auto* message = std::get_if<QString>(&position); message || std::get<int>(position) < 1) {
        return Fail(kExitInput, QStringLiteral("field \"SliderPosition\" must be a whole number from 1 to 13"));
    }
    const FitOutcome fit = CalculateFit(session);
    if (!fit) {
        return Fail(kExitNoFit, fit.error->text);
    }
    session.FitComputed = 1;
    session.RiderScale = std::get<int>(position) / 2.0;
    SetRiderAnchors(session);

    // The designed bicycle beside the rider, as "Draw Bike" draws it at the same slider position.
    std::optional<DrawnBike> bike;
    if (object.contains(QStringLiteral("frame"))) {
        if (!object.value(QStringLiteral("frame")).isObject()) {
            return Fail(kExitInput, QStringLiteral("field \"frame\" must be the object velmora-cli frame reads"));
        }
        auto frame = ReadFrame(object.value(QStringLiteral("frame")).toObject());
        if (const auto* failure = std::get_if<LineFailure>(&frame)) {
            return Fail(failure->status, QStringLiteral("frame: ") + failure->message);
        }
        if (const auto failure = UndefinedFrame(std::get<FrameRequest>(frame))) {
            return Fail(failure->status, QStringLiteral("frame: ") + failure->message);
        }
        FrameRequest& design = std::get<FrameRequest>(frame);
        design.session.BikeScale = session.RiderScale;
        SetBikeAnchors(design.session);
        bike = DrawnBike{design.session, design.entries};
        session.DesignComputed = 1;
    }

    QByteArray out = "{";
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
        append(point.name, point.function(session));
    }
    if (bike) {
        for (const NamedBikePoint& point : kBikePointFunctions) {
            append(point.name, point.function(bike->session, bike->entries));
        }
    }
    out += "}\n";

    for (const QCommandLineOption* option : {&png, &svg}) {
        if (!parser.isSet(*option)) {
            continue;
        }
        QString path = parser.value(*option);
        const QString suffix = option == &svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        if (!path.endsWith(suffix, Qt::CaseInsensitive)) {
            path += suffix;
        }
        const QString failure = WriteRiderPicture(session, path, widthPx, bike ? &*bike : nullptr);
        if (!failure.isEmpty()) {
            return Fail(kExitInput, failure);
        }
    }
    QFile output;
    output.open(stdout, QIODevice::WriteOnly);
    output.write(out);
    return 0;
}
