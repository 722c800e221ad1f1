// Help pictures of the bike setup window, drawn from a millimetre model of a road bicycle: the whole bike for the frame
// and cockpit dimensions, a close-up of the saddle and seat post for the saddle offset.
#include "bikesetup/ui/bike_setup_pictures.h"

#include "session/angles.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The bike's measures, in millimetres of a real road bike with a horizontal top tube and a quill stem.
constexpr double kWheelRadiusMm = 335;            // 700c wheel with its tyre
constexpr double kTyreWidthMm = 26;               // the tyre's band seen from the side, tread to rim
constexpr double kRimRadiusMm = 305;              // inner edge of the rim, where the spokes end
constexpr double kHubRadiusMm = 22;               // hub shell
constexpr double kBottomBracketHeightMm = 270;    // ground to the crank axle
constexpr double kChainStayMm = 410;              // crank axle to rear axle
constexpr double kSeatTubeAngleDeg = 73;          // seat tube against the horizontal
constexpr double kHeadTubeAngleDeg = 73;          // steering axis against the horizontal
constexpr double kSeatTubeLengthMm = 560;         // crank axle to the top of the seat tube, along it
constexpr double kTopTubeJointMm = 540;           // crank axle to the top tube's centre line, along the seat tube
constexpr double kSeatStayJointMm = 522;          // crank axle to the seat stays' joint, along the seat tube
constexpr double kTopTubeLengthMm = 560;          // horizontal, steering axis to seat tube axis
constexpr double kHeadTubeAboveTopTubeMm = 25;    // top tube's centre line to the head tube's top, along the axis
constexpr double kHeadTubeLengthMm = 140;         // along the steering axis
constexpr double kDownTubeJointMm = 25;           // head tube's bottom to the down tube's centre line
constexpr double kForkRakeMm = 45;                // front axle ahead of the steering axis
constexpr double kForkCrownMm = 28;               // crown below the head tube, along the axis
constexpr double kHeadsetStackMm = 14;            // locknut and cup above the head tube
constexpr double kQuillAboveHeadTubeMm = 100;     // head tube top to the top of the quill, along the axis
constexpr double kStemLengthMm = 100;             // horizontal, quill top to handlebar centre
constexpr double kStemDropMm = 12;                // handlebar centre below the top of the quill
constexpr double kSaddleHeightMm = 750;           // crank axle to the saddle's top, along the seat tube
constexpr double kSaddleTopAboveClampMm = 42;     // rail clamp centre to the saddle's top
constexpr double kSaddleRearBehindClampMm = 110;  // rail clamp centre to the back of the saddle
constexpr double kSaddleOffsetMm = 25;            // rail clamp centre behind the seat post axis
constexpr double kPostBendBelowClampMm = 62;      // where the seat post's head starts to bend back
constexpr double kCrankLengthMm = 170;            // axle to pedal spindle
constexpr double kCrankAngleDeg = -50;            // pointing down and back, keeping the ground below the axle free
constexpr double kChainringRadiusMm = 105;        // a big road chainring
constexpr double kCogRadiusMm = 42;               // the rear sprocket the chain runs on

// Tube diameters, in millimetres.
constexpr double kTopTubeMm = 26;
constexpr double kDownTubeMm = 30;
constexpr double kSeatTubeMm = 28;
constexpr double kHeadTubeMm = 34;
constexpr double kSeatStayMm = 14;
constexpr double kChainStayTubeMm = 18;
constexpr double kForkBladeMm = 22;
constexpr double kForkCrownTubeMm = 32;
constexpr double kHeadsetMm = 31;
constexpr double kCollarMm = 33;
constexpr double kSeatPostMm = 27.2;
constexpr double kSaddleRailMm = 7;
constexpr double kQuillMm = 22.2;
constexpr double kStemMm = 24;
constexpr double kHandlebarMm = 24;
constexpr double kCrankArmMm = 16;

// Drawing style, in units of the painter's coordinates (logical pixels on a screen).
constexpr double kLineWidth = 1.5;      // bike outlines and dimension lines
constexpr double kThinLineWidth = 1.0;  // extension lines and centre lines
constexpr double kSpokeWidth = 0.6;
constexpr double kArrowLength = 7;
constexpr double kArrowHalfWidth = 2.6;
constexpr double kExtensionGap = 2;         // space between a feature and its extension line
constexpr double kExtensionOverrun = 4;     // extension line beyond the dimension line
constexpr double kPointMarkRadius = 2.2;    // dot on a measured centre
constexpr double kCaptionBandShare = 0.1;   // top part of each picture kept for the caption
constexpr double kCaptionFontShare = 0.52;  // caption font height against the band's height

constexpr QRgb kInk = 0xFF3A3D42;       // outlines of the bike
constexpr QRgb kTubeFill = 0xFFF1F3F5;  // inside of the tubes
constexpr QRgb kTyreFill = 0xFF8D9298;
constexpr QRgb kSaddleFill = 0xFFB9BEC4;
constexpr QRgb kSpokeInk = 0xFFB4B9BF;
constexpr QRgb kDimension = 0xFF1E5AC8;  // dimension lines, arrows and captions

constexpr int kSpokeCount = 24;
constexpr int kArcSegments = 48;

// The part of the model a picture shows, in millimetres with y upward; the caption band is its top part.
struct Frame {
    double left;
    double bottom;
    double width;
    double height;
};

// Both frames share the proportions of the bike setup window's picture box (380 x 270) so all pictures fill it alike.
constexpr Frame kBikeFrame{-975, -45, 1790, 1272};
constexpr Frame kCloseUpFrame{-205, -52, 478, 340};

QPointF Along(const QPointF& from, const QPointF& direction, double lengthMm) {
    return from + direction * lengthMm;
}

QPointF Unit(double degrees) {
    const double radians = Radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

double Length(const QPointF& v) {
    return std::hypot(v.x(), v.y());
}

QPointF Normalised(const QPointF& v) {
    const double length = Length(v);
    return length > 0 ? v / length : QPointF();
}

// The key points of the bike, in millimetres: x grows towards the rear (the front is on the left), y upward, the
// ground at y = 0 and the crank axle at x = 0.
struct BikeModel {
    QPointF seatTubeDirection;  // unit, upward along the seat tube
    QPointF steeringDirection;  // unit, upward along the steering axis
    QPointF bottomBracket;
    QPointF rearAxle;
    QPointF frontAxle;
    QPointF seatTubeTop;
    QPointF seatTubeTopTube;  // seat tube axis on the top tube's centre line
    QPointF headTubeTopTube;  // steering axis on the top tube's centre line
    QPointF seatStayJoint;
    QPointF headTubeTop;
    QPointF headTubeBottom;
    QPointF downTubeJoint;
    QPointF forkCrown;
    QPointF quillTop;     // centre of the expander bolt's head
    QPointF handlebar;    // centre of the bar where the stem holds it
    QPointF saddleClamp;  // centre of the rail clamp
    QPointF saddleTop;    // where the seat tube axis meets the saddle's top
    QPointF pedal;
    double topTubeTopY;  // top of the top tube above the ground
    double saddleRearX;
};

BikeModel MakeBike() {
    BikeModel bike;
    bike.seatTubeDirection = Unit(kSeatTubeAngleDeg);  // leans back, towards +x
    bike.steeringDirection = Unit(kHeadTubeAngleDeg);
    const QPointF& seat = bike.seatTubeDirection;
    const QPointF& steer = bike.steeringDirection;

    bike.bottomBracket = {0, kBottomBracketHeightMm};
    const double drop = kWheelRadiusMm - kBottomBracketHeightMm;  // axles above the crank axle
    bike.rearAxle = {std::sqrt(kChainStayMm * kChainStayMm - drop * drop), kWheelRadiusMm};
    bike.seatTubeTop = Along(bike.bottomBracket, seat, kSeatTubeLengthMm);
    bike.seatTubeTopTube = Along(bike.bottomBracket, seat, kTopTubeJointMm);
    bike.seatStayJoint = Along(bike.bottomBracket, seat, kSeatStayJointMm);
    bike.headTubeTopTube = bike.seatTubeTopTube - QPointF(kTopTubeLengthMm, 0);
    bike.headTubeTop = Along(bike.headTubeTopTube, steer, kHeadTubeAboveTopTubeMm);
    bike.headTubeBottom = Along(bike.headTubeTop, steer, -kHeadTubeLengthMm);
    bike.downTubeJoint = Along(bike.headTubeBottom, steer, kDownTubeJointMm);
    bike.forkCrown = Along(bike.headTubeBottom, steer, -kForkCrownMm);

    // The front axle sits at wheel height, kForkRakeMm ahead of the steering axis (perpendicular to it).
    const QPointF forward(-steer.y(), steer.x());
    const double along = (kWheelRadiusMm - bike.headTubeTopTube.y() - kForkRakeMm * forward.y()) / steer.y();
    bike.frontAxle = Along(Along(bike.headTubeTopTube, steer, along), forward, kForkRakeMm);

    bike.quillTop = Along(bike.headTubeTop, steer, kQuillAboveHeadTubeMm);
    bike.handlebar = bike.quillTop + QPointF(-kStemLengthMm, -kStemDropMm);

    bike.saddleTop = Along(bike.bottomBracket, seat, kSaddleHeightMm);
    const double clampY = bike.saddleTop.y() - kSaddleTopAboveClampMm;
    const double axisX = bike.bottomBracket.x() + (clampY - bike.bottomBracket.y()) * seat.x() / seat.y();
    bike.saddleClamp = {axisX + kSaddleOffsetMm, clampY};
    bike.saddleRearX = bike.saddleClamp.x() + kSaddleRearBehindClampMm;

    bike.pedal = Along(bike.bottomBracket, Unit(kCrankAngleDeg), kCrankLengthMm);
    bike.topTubeTopY = bike.headTubeTopTube.y() + kTopTubeMm / 2;
    return bike;
}

const BikeModel& Bike() {
    static const BikeModel bike = MakeBike();
    return bike;
}

// Where the model lands in the painter: model millimetres (y up) to the painter's coordinates (y down). Geometry is
// mapped point by point, so pen widths and font sizes stay in the painter's units whatever the picture's size.
struct View {
    QPainter& painter;
    QTransform toArea;
    double unitsPerMm = 1;
    QRectF captionBand;
};

View MakeView(QPainter& painter, const QRectF& area, const Frame& frame) {
    const double scale = std::min(area.width() / frame.width, area.height() / frame.height);
    const double middleX = frame.left + frame.width / 2;
    const double middleY = frame.bottom + frame.height / 2;
    const QPointF centre = area.center();
    View view{painter, QTransform(scale, 0, 0, -scale, centre.x() - middleX * scale, centre.y() + middleY * scale),
              scale, QRectF()};
    const double bandMm = frame.height * kCaptionBandShare;
    view.captionBand =
        view.toArea.mapRect(QRectF(frame.left, frame.bottom + frame.height - bandMm, frame.width, bandMm));
    return view;
}

QPen MakePen(QRgb colour, double width, Qt::PenCapStyle cap = Qt::RoundCap) {
    QPen pen{QBrush(QColor::fromRgba(colour)), width, Qt::SolidLine, cap, Qt::RoundJoin};
    return pen;
}

void StrokeModelPath(const View& view, const QPainterPath& path, const QPen& pen) {
    view.painter.strokePath(view.toArea.map(path), pen);
}

void DrawModelLine(const View& view, const QPointF& from, const QPointF& to, const QPen& pen) {
    view.painter.setPen(pen);
    view.painter.drawLine(view.toArea.map(from), view.toArea.map(to));
}

// A filled outline, e.g. the saddle or a clamp plate.
void DrawShape(const View& view, const QPainterPath& path, QRgb fill) {
    view.painter.setPen(MakePen(kInk, kLineWidth));
    view.painter.setBrush(QColor::fromRgba(fill));
    view.painter.drawPath(view.toArea.map(path));
    view.painter.setBrush(Qt::NoBrush);
}

QPainterPath Segment(const QPointF& from, const QPointF& to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath Circle(const QPointF& centre, double radiusMm) {
    QPainterPath path;
    path.addEllipse(centre, radiusMm, radiusMm);
    return path;
}

// A tube drawn as its outline: a centre line and a diameter. Tubes of one group are outlined together and then
// filled together, so where they meet the joints merge like brazed lugs.
struct Tube {
    QPainterPath centreLine;
    double diameterMm = 0;
    Qt::PenCapStyle cap = Qt::RoundCap;
};

void DrawTubes(const View& view, const std::vector<Tube>& tubes, QRgb fill = kTubeFill) {
    for (const Tube& tube : tubes) {
        StrokeModelPath(view, tube.centreLine,
                        MakePen(kInk, tube.diameterMm * view.unitsPerMm + 2 * kLineWidth, tube.cap));
    }
    for (const Tube& tube : tubes) {
        // A zero-width pen would be a cosmetic one pixel wide; keep the fill a real (if tiny) width.
        StrokeModelPath(view, tube.centreLine,
                        MakePen(fill, std::max(tube.diameterMm * view.unitsPerMm, 0.01), tube.cap));
    }
}

void DrawWheel(const View& view, const QPointF& axle) {
    const QPen spokePen = MakePen(kSpokeInk, kSpokeWidth);
    for (int i = 0; i < kSpokeCount; ++i) {
        const QPointF direction = Unit(360.0 * i / kSpokeCount + 7.5);
        DrawModelLine(view, Along(axle, direction, kHubRadiusMm), Along(axle, direction, kRimRadiusMm), spokePen);
    }
    StrokeModelPath(view, Circle(axle, kRimRadiusMm), MakePen(kInk, kThinLineWidth));
    DrawTubes(view, {{Circle(axle, kWheelRadiusMm - kTyreWidthMm / 2), kTyreWidthMm}}, kTyreFill);
    DrawShape(view, Circle(axle, kHubRadiusMm), kTubeFill);
    DrawShape(view, Circle(axle, kHubRadiusMm / 3), kInk);
}

// The chain's two straight runs: the outer tangents of the chainring and the rear sprocket.
void DrawChain(const View& view, const BikeModel& bike) {
    const QPointF across = bike.rearAxle - bike.bottomBracket;
    const QPointF direction = Normalised(across);
    const QPointF up(-direction.y(), direction.x());
    const double sine = (kChainringRadiusMm - kCogRadiusMm) / Length(across);
    const double cosine = std::sqrt(1 - sine * sine);
    const QPen pen = MakePen(kInk, kThinLineWidth);
    for (const double side : {1.0, -1.0}) {
        const QPointF normal = up * (side * cosine) + direction * sine;
        DrawModelLine(view, Along(bike.bottomBracket, normal, kChainringRadiusMm),
                      Along(bike.rearAxle, normal, kCogRadiusMm), pen);
    }
    StrokeModelPath(view, Circle(bike.rearAxle, kCogRadiusMm), MakePen(kInk, kThinLineWidth));
}

QPainterPath ForkBlade(const BikeModel& bike) {
    const QPointF& steer = bike.steeringDirection;
    // Straight down the steering axis, then bending forward to the axle.
    const double axleAlong = (bike.frontAxle.y() + 90 - bike.forkCrown.y()) / steer.y();
    QPainterPath path(bike.forkCrown);
    path.cubicTo(Along(bike.forkCrown, steer, -200), Along(bike.forkCrown, steer, axleAlong), bike.frontAxle);
    return path;
}

void DrawFrame(const View& view, const BikeModel& bike) {
    const QPointF& seat = bike.seatTubeDirection;
    const QPointF& steer = bike.steeringDirection;
    DrawTubes(view, {
                        {Segment(bike.bottomBracket, bike.rearAxle), kChainStayTubeMm},
                        {Segment(bike.seatStayJoint, bike.rearAxle), kSeatStayMm},
                        {Segment(bike.bottomBracket, bike.seatTubeTop), kSeatTubeMm},
                        {Segment(Along(bike.seatTubeTop, seat, -14), bike.seatTubeTop), kCollarMm},
                        {Segment(bike.headTubeTopTube, bike.seatTubeTopTube), kTopTubeMm},
                        {Segment(bike.bottomBracket, bike.downTubeJoint), kDownTubeMm},
                        {ForkBlade(bike), kForkBladeMm},
                        {Segment(bike.headTubeBottom, bike.forkCrown), kForkCrownTubeMm},
                        {Segment(bike.headTubeTop, Along(bike.headTubeTop, steer, kHeadsetStackMm)), kHeadsetMm},
                        {Segment(bike.headTubeBottom, bike.headTubeTop), kHeadTubeMm},
                    });
    DrawShape(view, Circle(bike.rearAxle, 7), kInk);
    DrawShape(view, Circle(bike.frontAxle, 7), kInk);
}

// The saddle's shell and padding around its rail clamp centre `clamp`, nose to the left.
QPainterPath SaddleShell(const QPointF& clamp) {
    const auto at = [&clamp](double x, double y) { return QPointF(clamp.x() + x, clamp.y() + y); };
    QPainterPath path(at(-178, 33));
    path.cubicTo(at(-172, 41), at(-145, 42), at(-100, 42));
    path.cubicTo(at(-40, 42), at(25, 41), at(60, 44));
    path.cubicTo(at(88, 46), at(102, 52), at(108, 47));
    path.cubicTo(at(113, 42), at(109, 30), at(98, 27));
    path.cubicTo(at(60, 21), at(0, 25), at(-60, 27));
    path.cubicTo(at(-120, 29), at(-168, 27), at(-178, 33));
    path.closeSubpath();
    return path;
}

QPainterPath SaddleRails(const QPointF& clamp) {
    const auto at = [&clamp](double x, double y) { return QPointF(clamp.x() + x, clamp.y() + y); };
    QPainterPath path(at(-140, 29));
    path.cubicTo(at(-118, 22), at(-108, 0), at(-85, 0));
    path.lineTo(at(50, 0));
    path.cubicTo(at(68, 0), at(78, 14), at(84, 26));
    return path;
}

QPainterPath Box(double left, double bottom, double width, double height) {
    QPainterPath path;
    path.addRoundedRect(QRectF(left, bottom, width, height), std::min(width, height) / 4, std::min(width, height) / 4);
    return path;
}

// Seat post from `from` (on the seat tube axis) up to a head bent back to the rail clamp, the rails, the clamp
// plates with their bolt, and the saddle.
void DrawSeatPostAndSaddle(const View& view, const QPointF& from, const QPointF& seatDirection, const QPointF& clamp) {
    const double bendAlong = (clamp.y() - kPostBendBelowClampMm - from.y()) / seatDirection.y();
    const QPointF bend = Along(from, seatDirection, bendAlong);
    QPainterPath post(from);
    post.lineTo(bend);
    post.cubicTo(Along(bend, seatDirection, 28), clamp + QPointF(-6, -34), clamp + QPointF(0, -12));
    DrawTubes(view, {{post, kSeatPostMm}});

    DrawTubes(view, {{SaddleRails(clamp), kSaddleRailMm}});
    DrawShape(view, SaddleShell(clamp), kSaddleFill);
    DrawShape(view, Box(clamp.x() - 30, clamp.y() - 14, 60, 10.5), kTubeFill);  // cradle under the rails
    DrawShape(view, Box(clamp.x() - 24, clamp.y() + 3.5, 48, 7), kTubeFill);    // plate over the rails
    DrawShape(view, Box(clamp.x() - 6, clamp.y() - 21, 12, 7), kTubeFill);      // bolt head
}

QPainterPath Handlebar(const QPointF& centre) {
    const auto at = [&centre](double x, double y) { return QPointF(centre.x() + x, centre.y() + y); };
    // Forward to the hoods, round the drop and back to the bar ends.
    QPainterPath path(centre);
    path.cubicTo(at(-45, 2), at(-80, -2), at(-92, -30));
    path.cubicTo(at(-104, -60), at(-98, -105), at(-70, -122));
    path.cubicTo(at(-50, -132), at(-20, -132), at(10, -128));
    path.lineTo(at(30, -126));
    return path;
}

QPainterPath BrakeHood(const QPointF& centre) {
    const auto at = [&centre](double x, double y) { return QPointF(centre.x() + x, centre.y() + y); };
    QPainterPath path(at(-58, 5));
    path.cubicTo(at(-66, 12), at(-72, 26), at(-80, 26));
    path.cubicTo(at(-86, 26), at(-88, 16), at(-92, 10));
    return path;
}

QPainterPath BrakeLever(const QPointF& centre) {
    const auto at = [&centre](double x, double y) { return QPointF(centre.x() + x, centre.y() + y); };
    QPainterPath path(at(-94, 14));
    path.cubicTo(at(-114, -14), at(-120, -62), at(-108, -98));
    return path;
}

void DrawCockpit(const View& view, const BikeModel& bike) {
    const QPointF& steer = bike.steeringDirection;
    const QPointF quillBottom = Along(bike.headTubeTop, steer, kHeadsetStackMm - 4);
    const QPointF stemStart = Along(bike.quillTop, steer, -kStemMm / 2);
    DrawTubes(view, {
                        {BrakeLever(bike.handlebar), 8},
                        {Handlebar(bike.handlebar), kHandlebarMm},
                        {BrakeHood(bike.handlebar), 16},
                        {Segment(quillBottom, bike.quillTop), kQuillMm},
                        {Segment(stemStart, bike.handlebar), kStemMm},
                    });
    DrawShape(view, Circle(bike.handlebar, kHandlebarMm / 2 + 9), kTubeFill);  // the stem's clamp round the bar
    DrawShape(view, Circle(bike.handlebar, kHandlebarMm / 2), kTubeFill);
    // The expander bolt's head on top of the quill.
    const QPointF across(steer.y(), -steer.x());
    QPainterPath bolt(Along(bike.quillTop, across, -6));
    bolt.lineTo(Along(Along(bike.quillTop, across, -6), steer, 6));
    bolt.lineTo(Along(Along(bike.quillTop, across, 6), steer, 6));
    bolt.lineTo(Along(bike.quillTop, across, 6));
    bolt.closeSubpath();
    DrawShape(view, bolt, kTubeFill);
}

void DrawDrivetrain(const View& view, const BikeModel& bike) {
    StrokeModelPath(view, Circle(bike.bottomBracket, kChainringRadiusMm), MakePen(kInk, kLineWidth));
    StrokeModelPath(view, Circle(bike.bottomBracket, kChainringRadiusMm - 9), MakePen(kInk, kThinLineWidth));
    DrawTubes(view, {{Segment(bike.bottomBracket, bike.pedal), kCrankArmMm}});
    DrawShape(view, Circle(bike.bottomBracket, 17), kTubeFill);
    DrawShape(view, Circle(bike.bottomBracket, 5), kInk);
    DrawShape(view, Box(bike.pedal.x() - 45, bike.pedal.y() - 11, 90, 22), kTubeFill);
    DrawShape(view, Circle(bike.pedal, 5), kInk);
}

void DrawBike(const View& view, const BikeModel& bike) {
    DrawModelLine(view, {kBikeFrame.left + 20, 0}, {kBikeFrame.left + kBikeFrame.width - 20, 0},
                  MakePen(kInk, kLineWidth, Qt::FlatCap));
    DrawWheel(view, bike.rearAxle);
    DrawWheel(view, bike.frontAxle);
    DrawChain(view, bike);
    DrawFrame(view, bike);
    DrawSeatPostAndSaddle(view, Along(bike.seatTubeTop, bike.seatTubeDirection, -10), bike.seatTubeDirection,
                          bike.saddleClamp);
    DrawCockpit(view, bike);
    DrawDrivetrain(view, bike);
}

// Dimensions: everything from here on is computed in the painter's coordinates so arrows keep their size.

void DrawArrowHead(QPainter& painter, const QPointF& tip, const QPointF& direction) {
    const QPointF back = tip - direction * kArrowLength;
    const QPointF side(-direction.y() * kArrowHalfWidth, direction.x() * kArrowHalfWidth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kDimension));
    painter.drawPolygon(QPolygonF({tip, back + side, back - side}));
    painter.setBrush(Qt::NoBrush);
}

void DrawPointMark(const View& view, const QPointF& point) {
    view.painter.setPen(Qt::NoPen);
    view.painter.setBrush(QColor::fromRgba(kDimension));
    view.painter.drawEllipse(view.toArea.map(point), kPointMarkRadius, kPointMarkRadius);
    view.painter.setBrush(Qt::NoBrush);
}

// A thin line from a measured feature to its end of the dimension line, slightly past it.
void DrawExtensionLine(const View& view, const QPointF& feature, const QPointF& end) {
    const QPointF from = view.toArea.map(feature);
    const QPointF to = view.toArea.map(end);
    if (Length(to - from) < kExtensionGap + 1) {
        return;
    }
    const QPointF direction = Normalised(to - from);
    view.painter.setPen(MakePen(kDimension, kThinLineWidth, Qt::FlatCap));
    view.painter.drawLine(from + direction * kExtensionGap, to + direction * kExtensionOverrun);
}

// The dimension line between `endA` and `endB` with arrowheads at both ends; features `featureA` and `featureB` are
// joined to the ends by extension lines. A line too short for two arrows inside gets them outside, pointing in.
void DrawLinearDimension(const View& view, const QPointF& featureA, const QPointF& endA, const QPointF& featureB,
                         const QPointF& endB) {
    DrawExtensionLine(view, featureA, endA);
    DrawExtensionLine(view, featureB, endB);
    const QPointF a = view.toArea.map(endA);
    const QPointF b = view.toArea.map(endB);
    const QPointF direction = Normalised(b - a);
    view.painter.setPen(MakePen(kDimension, kLineWidth, Qt::FlatCap));
    if (Length(b - a) >= 2 * kArrowLength + 6) {
        view.painter.drawLine(a + direction * (kArrowLength - 1), b - direction * (kArrowLength - 1));
        DrawArrowHead(view.painter, a, -direction);
        DrawArrowHead(view.painter, b, direction);
    } else {
        const double tail = 2 * kArrowLength + 4;
        view.painter.drawLine(a - direction * tail, b + direction * tail);
        DrawArrowHead(view.painter, a, direction);
        DrawArrowHead(view.painter, b, -direction);
    }
}

// A thin dash-dot line marking an axis, e.g. the seat post's centre line.
void DrawCentreLine(const View& view, const QPointF& from, const QPointF& to) {
    QPen pen = MakePen(kDimension, kThinLineWidth, Qt::FlatCap);
    pen.setDashPattern({10, 3, 2, 3});
    DrawModelLine(view, from, to, pen);
}

// An angle at `centre` from `fromDeg` to `toDeg` (counter-clockwise in the model), as an arc with arrowheads.
void DrawAngleDimension(const View& view, const QPointF& centre, double radiusMm, double fromDeg, double toDeg) {
    QPolygonF arc;
    for (int i = 0; i <= kArcSegments; ++i) {
        const double degrees = fromDeg + (toDeg - fromDeg) * i / kArcSegments;
        arc << view.toArea.map(Along(centre, Unit(degrees), radiusMm));
    }
    view.painter.setPen(MakePen(kDimension, kLineWidth, Qt::FlatCap));
    view.painter.drawPolyline(arc);
    DrawArrowHead(view.painter, arc.first(), Normalised(arc[0] - arc[1]));
    DrawArrowHead(view.painter, arc.last(), Normalised(arc[kArcSegments] - arc[kArcSegments - 1]));
}

void DrawCaption(const View& view, const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    int pixels = std::max(7, static_cast<int>(std::lround(view.captionBand.height() * kCaptionFontShare)));
    font.setPixelSize(pixels);
    // A narrow picture shrinks the caption rather than cutting it.
    while (pixels > 7 &&
           QFontMetricsF(font, view.painter.device()).horizontalAdvance(text) > view.captionBand.width() * 0.96) {
        font.setPixelSize(--pixels);
    }
    view.painter.setFont(font);
    view.painter.setPen(QColor::fromRgba(kDimension));
    view.painter.drawText(view.captionBand, Qt::AlignCenter, text);
}

void DrawBikeDimension(const View& view, const BikeModel& bike, int number) {
    const QPointF& bb = bike.bottomBracket;
    const QPointF& bar = bike.handlebar;
    const double barTopY = bar.y() + kHandlebarMm / 2;
    const double highLineY = bike.saddleTop.y() + 75;  // dimensions drawn above the saddle and the bar
    switch (number) {
        case 2: {
            const double x = -170;
            const QPointF saddleNose(bike.saddleClamp.x() - 165, bike.saddleTop.y());
            DrawLinearDimension(view, QPointF(bar.x(), barTopY), QPointF(x, barTopY), saddleNose,
                                QPointF(x, saddleNose.y()));
            break;
        }
        case 3:
            DrawLinearDimension(view, bb, QPointF(bb.x(), highLineY), bar, QPointF(bar.x(), highLineY));
            DrawPointMark(view, bb);
            DrawPointMark(view, bar);
            break;
        case 4: {
            const double x = -130;
            DrawLinearDimension(view, bb, QPointF(x, bb.y()), bike.saddleTop, QPointF(x, bike.saddleTop.y()));
            DrawPointMark(view, bb);
            break;
        }
        case 5: {
            const QPointF rear(bike.saddleRearX, bike.saddleClamp.y() + 35);
            DrawLinearDimension(view, bb, QPointF(bb.x(), highLineY), rear, QPointF(rear.x(), highLineY));
            DrawPointMark(view, bb);
            break;
        }
        case 6: {
            // Parallel to the seat tube, set off behind it.
            const QPointF& seat = bike.seatTubeDirection;
            const QPointF behind(seat.y(), -seat.x());
            DrawCentreLine(view, Along(bb, seat, 60), Along(bike.seatTubeTop, seat, 20));
            DrawLinearDimension(view, bb, Along(bb, behind, 140), bike.saddleTop, Along(bike.saddleTop, behind, 140));
            DrawPointMark(view, bb);
            break;
        }
        case 7: {
            const double x = bike.headTubeTopTube.x() + 175;
            DrawLinearDimension(view, QPointF(x, 0), QPointF(x, 0), QPointF(x, bike.topTubeTopY),
                                QPointF(x, bike.topTubeTopY));
            break;
        }
        case 8: {
            const double x = -190;
            DrawLinearDimension(view, QPointF(x, 0), QPointF(x, 0), bb, QPointF(x, bb.y()));
            DrawPointMark(view, bb);
            break;
        }
        case 9: {
            const double y = bike.seatTubeTopTube.y() + 70;
            const QPointF& seat = bike.seatTubeDirection;
            const QPointF& steer = bike.steeringDirection;
            DrawCentreLine(view, Along(bike.headTubeTopTube, steer, -160), Along(bike.headTubeTopTube, steer, 50));
            DrawCentreLine(view, Along(bike.seatTubeTopTube, seat, -160), Along(bike.seatTubeTopTube, seat, 50));
            DrawLinearDimension(view, bike.headTubeTopTube, QPointF(bike.headTubeTopTube.x(), y), bike.seatTubeTopTube,
                                QPointF(bike.seatTubeTopTube.x(), y));
            DrawPointMark(view, bike.headTubeTopTube);
            DrawPointMark(view, bike.seatTubeTopTube);
            break;
        }
        case 10: {
            const double radius = 250;  // clear of the chainring
            DrawModelLine(view, bb, Along(bb, QPointF(1, 0), radius + 80), MakePen(kDimension, kThinLineWidth));
            DrawModelLine(view, bb, Along(bb, bike.seatTubeDirection, radius + 80),
                          MakePen(kDimension, kThinLineWidth));
            DrawAngleDimension(view, bb, radius, 0, kSeatTubeAngleDeg);
            DrawPointMark(view, bb);
            break;
        }
        case 11: {
            const double y = bike.quillTop.y() + 60;
            DrawLinearDimension(view, bike.quillTop, QPointF(bike.quillTop.x(), y), bar, QPointF(bar.x(), y));
            DrawPointMark(view, bike.quillTop);
            DrawPointMark(view, bar);
            break;
        }
        case 12: {
            const double x = bike.headTubeTopTube.x() + 110;
            DrawLinearDimension(view, QPointF(x, bike.topTubeTopY), QPointF(x, bike.topTubeTopY), bar,
                                QPointF(x, bar.y()));
            DrawPointMark(view, bar);
            break;
        }
        default:
            break;
    }
}

// The close-up: the top of the seat tube with its collar at the origin, the seat post rising along the seat tube
// angle to a head set back behind its axis, the rails, the clamp and the saddle.
void DrawCloseUp(const View& view) {
    const QPointF seat = Bike().seatTubeDirection;
    const auto axisAt = [&seat](double y) { return QPointF(y * seat.x() / seat.y(), y); };
    const double clampY = 150;
    const QPointF axisAtClamp = axisAt(clampY);
    const QPointF clamp = axisAtClamp + QPointF(kSaddleOffsetMm, 0);

    DrawSeatPostAndSaddle(view, axisAt(-20), seat, clamp);
    DrawTubes(view, {
                        {Segment(axisAt(kCloseUpFrame.bottom), axisAt(-16)), 31.8, Qt::FlatCap},
                        {Segment(axisAt(-16), axisAt(0)), 36, Qt::FlatCap},
                    });
    DrawShape(view, Circle(axisAt(-8), 4.5), kInk);  // the collar's bolt

    DrawCentreLine(view, axisAt(kCloseUpFrame.bottom + 10), axisAt(clampY + 12));
    const double y = clampY + 78;  // above the saddle
    DrawLinearDimension(view, axisAtClamp, QPointF(axisAtClamp.x(), y), clamp, QPointF(clamp.x(), y));
    DrawPointMark(view, axisAtClamp);
    DrawPointMark(view, clamp);
}

constexpr std::array<const char*, kBikeSetupPictureCount + 1> kCaptions{
    "",
    "",
    "Saddle Handlebar Delta",
    "Handlebar Reach",
    "Vertical Saddle Height",
    "Saddle Setback",
    "Saddle Height (to Bottom Bracket)",
    "Top Tube Height",
    "Bottom Bracket Height",
    "Top Tube Length",
    "Seat Tube Angle",
    "Stem Length",
    "Stem Rise",
    "Saddle Offset",
};

}  // namespace

void PaintBikeSetupPicture(QPainter& painter, const QRectF& area, int number) {
    painter.save();
    painter.fillRect(area, Qt::white);
    if (number >= 1 && number <= kBikeSetupPictureCount && !area.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const bool closeUp = number == kBikeSetupPictureCount;
        const View view = MakeView(painter, area, closeUp ? kCloseUpFrame : kBikeFrame);
        if (closeUp) {
            DrawCloseUp(view);
        } else {
            DrawBike(view, Bike());
            DrawBikeDimension(view, Bike(), number);
        }
        DrawCaption(view, QString::fromLatin1(kCaptions[static_cast<std::size_t>(number)]));
    }
    painter.restore();
}

QPixmap BikeSetupPicture(int number, const QSize& logicalSize, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(logicalSize.width() * ratio)),
                         static_cast<int>(std::ceil(logicalSize.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    PaintBikeSetupPicture(painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)), number);
    painter.end();
    return pixmap;
}
