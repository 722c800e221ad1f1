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
#include <QJsonObject>

#include <cstdio>
#include <optional>
#include <tuple>
#include <variant>
#include <vector>

namespace {

// Turns a rider request into figures and then into point coordinates or pictures. RunDraw reads
// the options once into a list of pictures and a width, and DrawRider applies them to a request.
// ReadFigures does the computing in a fixed order: read, fit, scale, anchors, then the same for
// the frame, and the point functions and picture writers work on the sessions it leaves behind.
// Failures travel back as a LineFailure with their exit status.
constexpr int kDefaultSliderPosition = 7;
constexpr int kDefaultPictureWidthPx = 2109;  // three times the main window's drawing area

// The fitted rider at the slider's scale, and the designed bicycle beside it when a frame is given.
struct Figures {
    Session rider;
    // The bicycle has a session of its own, apart from the rider's, so its scale and anchors are
    // set separately. It is empty when the request has no "frame".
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
    // ReadPosition is given the upper limit and the default but no lower limit, so 0 is caught
    // here. Testing `message` first matters: std::get<int> would throw if the result held a
    // message.
    if (const auto* message = std::get_if<QString>(&position); message || std::get<int>(position) < 1) {
        return LineFailure{kExitInput, QStringLiteral("field \"SliderPosition\" must be a whole number from 1 to 13")};
    }
    const FitOutcome fit = CalculateFit(session);
    // The input was sound but gives no fit, hence status 3 where the checks above return 2.
    if (!fit) {
        return LineFailure{kExitNoFit, fit.error->text};
    }
    session.FitComputed = 1;
    // Half the slider position, divided as a double to keep the halves: the default 7 gives 3.5,
    // and 13 gives 6.5. It is stored before the anchors are set from the session.
    session.RiderScale = std::get<int>(position) / 2.0;
    SetRiderAnchors(session);

    // The designed bicycle beside the rider, as "Draw Bike" draws it at the same slider position.
    if (object.contains(QStringLiteral("frame"))) {
        // The key is present at this point, so a null or a text under "frame" is refused and not
        // taken as "no bicycle".
        if (!object.value(QStringLiteral("frame")).isObject()) {
            return LineFailure{kExitInput,
                               QStringLiteral("field \"frame\" must be the object velmora-cli frame reads")};
        }
        auto frame = ReadFrame(object.value(QStringLiteral("frame")).toObject());
        // The frame's failure keeps its own status and gains a "frame: " prefix, which tells it
        // from a fault in the rider's fields.
        if (const auto* failure = std::get_if<LineFailure>(&frame)) {
            return LineFailure{failure->status, QStringLiteral("frame: ") + failure->message};
        }
        // A frame can be read without fault and still have a dimension that cannot be computed, so
        // this second check is needed before it is drawn.
        if (const auto failure = UndefinedFrame(std::get<FrameRequest>(frame))) {
            return LineFailure{failure->status, QStringLiteral("frame: ") + failure->message};
        }
        // A reference into `frame`, so the scale and anchors set below change that request. Both
        // must be set before it is copied into figures.bike, or the copy would lack them.
        FrameRequest& design = std::get<FrameRequest>(frame);
        // The rider's scale is reused so that the two figures keep their true proportions side by
        // side.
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
    // Both loops share `first`, so the bicycle's points continue the rider's object with a comma
    // and no new brace. A name used in both tables would therefore appear twice as a key in one
    // object.
    const auto append = [&out, &first](const char* name, double value) {
        if (!first) {
            out += ',';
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

// A picture the command draws: into a file, or onto standard output for "-".
struct Picture {
    QString path;
    PictureFormat format;
    // Only the exact text "-" counts, which relies on RunDraw leaving that path without a file
    // suffix.
    bool toStandardOutput() const { return path == QLatin1String("-"); }
};

// One rider: the points in `out`, and the pictures drawn. A picture on standard output takes the place of the
// points there, and `out` stays empty.
std::optional<LineFailure> DrawRider(const QJsonObject& request, const std::vector<Picture>& pictures, int widthPx,
                                     std::string& out) {
    auto read = ReadFigures(request);
    if (auto* failure = std::get_if<LineFailure>(&read)) {
        return *failure;
    }
    const Figures& figures = std::get<Figures>(read);
    // Points into `read`, which lives until this function returns; null means the rider is drawn
    // alone.
    const DrawnBike* bike = figures.bike ? &*figures.bike : nullptr;
    // Every picture's name is checked before the first is written, so a folder given for one leaves the other
    // untouched too.
    for (const Picture& picture : pictures) {
        // A picture for standard output has no file to check, so it gets an empty refusal, which
        // means accepted.
        if (const QString refusal = picture.toStandardOutput() ? QString() : FileTargetRefusal(picture.path);
            !refusal.isEmpty()) {
            return LineFailure{kExitInput, refusal};
        }
    }
    // The bytes for standard output are held back until the whole list is done. With --png - and
    // --svg to a file, a failure of the SVG file thus leaves standard output without a picture.
    QByteArray shown;
    for (const Picture& picture : pictures) {
        // Both calls return an empty text on success and the message otherwise.
        const QString failure = picture.toStandardOutput()
                                    ? RiderPictureBytes(figures.rider, picture.format, widthPx, bike, shown)
                                    : WriteRiderPicture(figures.rider, picture.path, picture.format, widthPx, bike);
        if (!failure.isEmpty()) {
            return LineFailure{kExitInput, failure};
        }
    }
    // Filled only if a picture was meant for standard output; with picture files alone the points
    // are still written. The bytes go out by count because a PNG contains zero bytes, which would
    // end a C string early.
    if (!shown.isEmpty()) {
        std::fwrite(shown.constData(), 1, static_cast<std::size_t>(shown.size()), stdout);
        std::fflush(stdout);
        return std::nullopt;
    }
    AppendPoints(out, figures);
    return std::nullopt;
}

}  // namespace

int RunDraw(const QStringList& arguments) {
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("Also draw the figure into a PNG file; \"-\" writes the picture on "
                                                "standard output in place of the points."),
                                 QStringLiteral("file"));
    const QCommandLineOption svg(QStringLiteral("svg"),
                                 QStringLiteral("Also draw the figure into an SVG file; \"-\" writes the drawing on "
                                                "standard output in place of the points."),
                                 QStringLiteral("file"));
    const QCommandLineOption width(
        QStringLiteral("width"),
        QStringLiteral("Width of the picture in pixels, 16 to %1 (default %2); the largest takes about 250 MB "
                       "while it is drawn.")
            .arg(kMaxPictureWidthPx)
            .arg(kDefaultPictureWidthPx),
        QStringLiteral("pixels"), QString::number(kDefaultPictureWidthPx));
    // The callback gets the parsed options and returns the function that answers requests, or sets
    // `status` and returns nothing when the options do not fit together. It refers to the option
    // objects above, which outlive the call.
    return RunJsonCommand(
        arguments,
        QStringLiteral("velmora-cli draw [--png FILE|-] [--svg FILE|-] [--width PIXELS] [--jsonl] [--pretty] "
                       "< rider.json"),
        QStringLiteral("Reads one rider as JSON on standard input (the input of velmora-cli fit plus an optional "
                       "\"SliderPosition\" from 1 to 13, default 7) and writes every point of the rider figure "
                       "in twips as JSON. With \"frame\" (the input of velmora-cli frame) it also writes every "
                       "point of the designed bicycle, at half the slider position in twips per mm, and the "
                       "pictures show both figures. With --jsonl it reads one rider per line and answers each "
                       "with its points on one line (no pictures).\n\n"
                       "A picture file is replaced only when the new one is complete: when it cannot be written "
                       "(a full disk, a folder named), the earlier file stays as it was.\n\n"
                       "Exit status: 0 done; 2 bad input, a bad option, or a picture file cannot be written; 3 the "
                       "rider cannot be fitted or the frame has a dimension that cannot be computed (named on "
                       "standard error)."),
        {png, svg, width}, [&](const QCommandLineParser& parser, int& status) -> std::optional<LineAnswer> {
            bool widthOk = false;
            const int widthPx = parser.value(width).toInt(&widthOk);
            if (!widthOk) {
                status = Fail(kExitInput, QStringLiteral("--width must be a whole number of pixels"));
                return std::nullopt;
            }
            std::vector<Picture> pictures;
            // The PNG is listed before the SVG whatever the order on the command line, and
            // DrawRider works through them in that order.
            for (const auto& [option, format, suffix] :
                 {std::tuple{&png, PictureFormat::Png, QStringLiteral(".png")},
                  std::tuple{&svg, PictureFormat::Svg, QStringLiteral(".svg")}}) {
                if (parser.isSet(*option)) {
                    const QString path = parser.value(*option);
                    // "-" is kept as it is, since with a suffix it would become an ordinary file
                    // name. An option given twice counts once, with its last value.
                    pictures.push_back({path == QLatin1String("-") ? path : WithFileSuffix(path, suffix), format});
                }
            }
            // The picture paths are fixed for the whole run, so with several riders each picture
            // would replace the one before.
            if (parser.isSet(QStringLiteral("jsonl")) && !pictures.empty()) {
                status =
                    Fail(kExitInput, QStringLiteral("--jsonl writes points only; draw pictures one rider per call"));
                return std::nullopt;
            }
            // The list holds at most one picture per option, so two is the largest size. Two
            // pictures in one stream could not be told apart by the reader.
            if (pictures.size() == 2 && pictures[0].toStandardOutput() && pictures[1].toStandardOutput()) {
                status = Fail(kExitInput, QStringLiteral("only one picture can go to standard output"));
                return std::nullopt;
            }
            // The list and the width are captured by value because the returned function is used
            // after this callback has ended and its locals are gone.
            return AnswerObjects([pictures, widthPx](const QJsonObject& request, std::string& out) {
                return DrawRider(request, pictures, widthPx, out);
            });
        });
}
