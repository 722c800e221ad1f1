// velmora-cli draw: the rider figure's points for a fitted rider, in twips, and optionally the figure as a PNG or
// SVG file. It runs the same fit and the same point functions as the main window's drawing.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/rider_input.h"
#include "fit/calculate_fit.h"
#include "graphics/rider_figure.h"
#include "graphics/rider_picture.h"
#include "graphics/rider_points.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <charconv>

namespace {

constexpr int kDefaultSliderPosition = 7;
constexpr int kDefaultPictureWidthPx = 2109;  // three times the main window's drawing area

}  // namespace

int RunDraw(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads one rider as JSON on standard input (the input of velmora-cli fit plus an optional "
                       "\"SliderPosition\" from 1 to 13, default 7) and writes every point of the rider figure "
                       "in twips as JSON."));
    parser.addHelpOption();
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Also draw the figure into a PNG file."),
                                 QStringLiteral("file"));
    const QCommandLineOption svg(QStringLiteral("svg"), QStringLiteral("Also draw the figure into an SVG file."),
                                 QStringLiteral("file"));
    const QCommandLineOption width(
        QStringLiteral("width"),
        QStringLiteral("Width of the picture in pixels (default %1).").arg(kDefaultPictureWidthPx),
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

    QByteArray out = "{";
    bool first = true;
    for (const NamedPoint& point : kRiderPointFunctions) {
        if (!first) {
            out += ", ";
        }
        first = false;
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, point.function(session));
        out += '"';
        out += point.name;
        out += "\": ";
        out.append(buffer, result.ptr - buffer);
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
        const QString failure = WriteRiderPicture(session, path, widthPx);
        if (!failure.isEmpty()) {
            return Fail(kExitInput, failure);
        }
    }
    QFile output;
    output.open(stdout, QIODevice::WriteOnly);
    output.write(out);
    return 0;
}
