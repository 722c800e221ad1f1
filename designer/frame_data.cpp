// The frame data report's rows and their texts.
#include "designer/frame_data.h"

#include "designer/hardware_selection.h"
#include "session/angles.h"
#include "session/numbers.h"
#include "session/session.h"

#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using K = FrameDataKind;
using D = const DesignNumbers&;
using S = const Session&;

// These numbers index kFrameDataTabs in FrameDataKey, so they must follow the order of that table.
constexpr int kCustomer = 0;
constexpr int kInput = 1;
constexpr int kHardware = 2;
constexpr int kMachineShop = 3;
constexpr int kFixture = 4;

// Longer explanations for two machine shop rows whose short labels do not say where the height is
// measured.
constexpr const char* kTopLugTip = "Height of Top Tube Center Line at Intersection with Head Tube Center Line";
constexpr const char* kSeatLugTip = "Height of Top Tube Center Line at Intersection with Seat Tube Center Line";

// The handling window's head tube angle and the stability shown as the index that was chosen.
double HandlingHeadTubeAngle(S s, D) {
    // The design numbers are not needed, but the parameter stays: every function in kRows must
    // have the same signature to fit the row's function pointer.
    return s.HeadTubeAngle;
}
double Stability(S s, D) {
    // The session holds half of the chosen index, so an offset of 1.5 is shown as 3.
    return 2 * s.StabilityOffset;
}
double TopTubeSlope(S s, D) {
    return DesignTopTubeSlope(s);
}
double SeatTubeLengthRow(S s, D d) {
    return SeatTubeLength(s, d);
}
double ForkRakeRow(S s, D) {
    return ForkRake(s);
}
double TrailRow(S s, D) {
    return Trail(s);
}
double DownTubeAngle(S s, D d) {
    // The miter comes in radians, while angle rows are formatted from degrees. The same value
    // serves "Bottom Head Miter" and "Down Tube Angle".
    return Degrees(BottomHeadMiter(s, d));
}
double BottomBracketAngleRow(S s, D d) {
    return Degrees(BottomBracketAngle(s, d));
}
double DownTubeLengthRow(S s, D d) {
    return DownTubeLength(s, d);
}
// Makes a separate plain function for each session member named as the template argument, so a
// hardware value can stand in the table without a function written by hand.
template <double Session::*member>
double Hardware(S s, D) {
    return s.*member;
}
double UnitFactorRow(S s, D) {
    // This row shows the numeric factor of the design unit, not the unit's name.
    return DesignUnitFactor(s);
}

// Each row gives tab, label, kind, value function, text member and, for some, a tip. A Text row
// needs the member and has no function; other kinds need the function, because FrameDataText calls
// it without testing for null. Length values are in mm and get converted, Angle values are in
// degrees, and Number values are shown as they are. A label must be unique within its tab, since
// FrameDataKey identifies the row by the two together.
const FrameDataRow kRows[] = {
    {kCustomer, "Top Tube Height", K::Length, DesignTopTubeHeight, nullptr},
    {kCustomer, "Bottom Bracket Height", K::Length, DesignBottomBracketHeight, nullptr},
    {kCustomer, "Seat Sube Angle", K::Angle, DesignSeatTubeAngle, nullptr},
    {kCustomer, "Seat Tube Length", K::Length, SeatTubeLengthRow, nullptr},
    {kCustomer, "Top Tube Length", K::Length, DesignTopTubeLength, nullptr},
    {kCustomer, "Head Tube Angle", K::Angle, HandlingHeadTubeAngle, nullptr},
    {kCustomer, "Fork Rake", K::Length, ForkRakeRow, nullptr},
    {kCustomer, "Trail", K::Length, TrailRow, nullptr},
    {kCustomer, "Stability", K::Number, Stability, nullptr},
    {kCustomer, "Toe Clip Clearance", K::Length, ToeClipClearance, nullptr},
    {kCustomer, "Front Center", K::Length, FrontCenter, nullptr},
    {kCustomer, "Rear Center", K::Length, RearCenter, nullptr},
    {kCustomer, "WheelBase", K::Length, WheelBase, nullptr},

    {kInput, "Top Tube Height", K::Length, DesignTopTubeHeight, nullptr},
    {kInput, "Bottom Bracket Height", K::Length, DesignBottomBracketHeight, nullptr},
    {kInput, "Seat Tube Angle", K::Angle, DesignSeatTubeAngle, nullptr},
    {kInput, "Top Tube Length", K::Length, DesignTopTubeLength, nullptr},
    {kInput, "Rear Wheel Clearance", K::Length, DesignRearWheelClearance, nullptr},
    {kInput, "Rake", K::Length, ForkRakeRow, nullptr},
    {kInput, "Trail", K::Length, TrailRow, nullptr},
    {kInput, "Head Tube Angle", K::Angle, HandlingHeadTubeAngle, nullptr},
    {kInput, "Top Tube Slope", K::Angle, TopTubeSlope, nullptr},
    {kInput, "Design Input Units", K::Number, UnitFactorRow, nullptr},

    {kHardware, "Front Wheel", K::Text, nullptr, &Session::FrontWheelSize},
    {kHardware, "Front Wheel Radius", K::Length, Hardware<&Session::FrontWheelRadius>, nullptr},
    {kHardware, "Front Rim Radius", K::Length, Hardware<&Session::FrontRimRadius>, nullptr},
    {kHardware, "Front Hub Width", K::Number, Hardware<&Session::FrontHubWidth>, nullptr},
    {kHardware, "Rear Wheel", K::Text, nullptr, &Session::RearWheelSize},
    {kHardware, "Rear Wheel Radius", K::Length, Hardware<&Session::RearWheelRadius>, nullptr},
    {kHardware, "Rear Rim Radius", K::Length, Hardware<&Session::RearRimRadius>, nullptr},
    {kHardware, "Rear Hub Width", K::Number, Hardware<&Session::RearHubWidth>, nullptr},
    {kHardware, "Crank Length", K::Number, DesignCrankLength, nullptr},
    {kHardware, "HS Upper Stack", K::Length, Hardware<&Session::HeadSetUpperStack>, nullptr},
    {kHardware, "HS Lower Stack", K::Length, Hardware<&Session::HeadSetLowerStack>, nullptr},
    {kHardware, "Fork Crown Brand", K::Text, nullptr, &Session::ForkCrownBrand},
    {kHardware, "Fork Crown Model", K::Text, nullptr, &Session::ForkCrownModel},
    {kHardware, "Fork Crown Height", K::Length, Hardware<&Session::ForkCrownHeight>, nullptr},
    {kHardware, "Lug Brand", K::Text, nullptr, &Session::HeadLugBrand},
    {kHardware, "Lug Model", K::Text, nullptr, &Session::HeadLugModel},
    {kHardware, "Top Head Lug", K::Length, Hardware<&Session::TopHeadLug>, nullptr},
    {kHardware, "Bottom Head Lug", K::Length, Hardware<&Session::BottomHeadLug>, nullptr},
    {kHardware, "Bottom Bracket", K::Text, nullptr, &Session::BottomBracketBrand},
    {kHardware, "B B Model", K::Text, nullptr, &Session::BottomBracketModel},
    {kHardware, "Chain Stay Spacing", K::Length, Hardware<&Session::ChainStaySocketSpacing>, nullptr},
    {kHardware, "Head Tube Dia.", K::Length, Hardware<&Session::HeadTubeDiameter>, nullptr},
    {kHardware, "Top Tube Dia.", K::Length, Hardware<&Session::TopTubeDiameter>, nullptr},
    {kHardware, "Seat Tube Dia", K::Length, Hardware<&Session::SeatTubeDiameter>, nullptr},
    {kHardware, "Down Tube Dia", K::Length, Hardware<&Session::DownTubeDiameter>, nullptr},
    // The brake's reach in the linear unit, not rounded.
    {kHardware, "Brake Size", K::Number, [](S s, D) { return s.BrakeAverageReach / FrameDataUnitFactor(s); }, nullptr},

    {kMachineShop, "Top Tube Slope", K::Angle, TopTubeSlope, nullptr},
    {kMachineShop, "Top Tube Length Actual", K::Length,
     [](S s, D d) { return TopTubeFrontPart(s, d) + TopTubeRearPart(s, d); }, nullptr},
    {kMachineShop, "Head Tube Angle", K::Angle, HandlingHeadTubeAngle, nullptr},
    {kMachineShop, "Top Tube Head Miter", K::Angle, [](S s, D) { return Degrees(TopTubeHeadMiter(s)); }, nullptr},
    {kMachineShop, "Top Head Lug Height", K::Length, TopHeadLugHeight, nullptr, kTopLugTip},
    {kMachineShop, "Seat Tube Angle", K::Angle, DesignSeatTubeAngle, nullptr},
    {kMachineShop, "Seat Miter Angle", K::Angle, [](S s, D d) { return Degrees(SeatMiterAngle(s, d)); }, nullptr},
    {kMachineShop, "Seat Tube Length", K::Length, SeatTubeLengthRow, nullptr},
    {kMachineShop, "Down Tube Length", K::Length, DownTubeLengthRow, nullptr},
    {kMachineShop, "Bottom Head Miter", K::Angle, DownTubeAngle, nullptr},
    {kMachineShop, "Bottom Bracket Angle", K::Angle, BottomBracketAngleRow, nullptr},
    {kMachineShop, "Chain Stay Spacing", K::Length, Hardware<&Session::ChainStaySocketSpacing>, nullptr},
    {kMachineShop, "Chain Stay Angle", K::Angle, [](S s, D d) { return Degrees(ChainStayAngle(s, d)); }, nullptr},
    {kMachineShop, "Chain Stay Length", K::Length, ChainStayLength, nullptr},
    {kMachineShop, "Seat Lug Height", K::Length, SeatLugHeight, nullptr, kSeatLugTip},

    {kFixture, "Head Tube Angle", K::Angle, HandlingHeadTubeAngle, nullptr},
    {kFixture, "Head Tube Length", K::Length, HeadTubeLength, nullptr},
    {kFixture, "Seat Tube Angle", K::Angle, DesignSeatTubeAngle, nullptr},
    {kFixture, "Seat Tube Length", K::Length, SeatTubeLengthRow, nullptr},
    {kFixture, "Down Tube Angle", K::Angle, DownTubeAngle, nullptr},
    {kFixture, "Down Tube Length", K::Length, DownTubeLengthRow, nullptr},
    {kFixture, "Bottom Bracket Angle", K::Angle, BottomBracketAngleRow, nullptr},
    {kFixture, "Top Tube - Bottom Bracket", K::Length, TopTubeAboveBottomBracket, nullptr},
    {kFixture, "Top Tube Angle", K::Angle, TopTubeSlope, nullptr},
    {kFixture, "Actual Head Tube Length", K::Length, ActualHeadTubeLength, nullptr},
    {kFixture, "Fork Length", K::Length, [](S s, D) { return ForkLength(s); }, nullptr},
    {kFixture, "Fork Rake", K::Length, ForkRakeRow, nullptr},
    {kFixture, "Rear Drop", K::Length, RearDrop, nullptr},
    {kFixture, "Rear Length", K::Length, RearCenterHorizontal, nullptr},
    {kFixture, "Rear Hub Width", K::Number, Hardware<&Session::RearHubWidth>, nullptr},
    {kFixture, "Seat Stay Length", K::Length, SeatStayLength, nullptr},
    {kFixture, "Brake Bridge Height", K::Length, [](S s, D) { return BrakeBridgeHeight(s); }, nullptr},
    {kFixture, "Front Drop", K::Length, FrontDrop, nullptr},
    {kFixture, "Seat Tube Offset", K::Length, SeatTubeOffset, nullptr},
    {kFixture, "Actual Seat Tube Length", K::Length, ActualSeatTubeLength, nullptr},
    {kFixture, "Stack", K::Length, DesignStack, nullptr},
    {kFixture, "Reach", K::Length, DesignReach, nullptr},
};

// The whole part of a finite size as integer text ("73", "32768"), however large. Below 1e15 the number's fifteen
// significant digits are the integer's own, so its digits are written directly.
QString WholeText(double x) {
    // The fraction is cut off, not rounded: 59.9 gives "59".
    const double whole = std::trunc(x);
    if (whole >= 0 && whole < 1e15) {
        return QString::number(static_cast<qint64>(whole));
    }
    // Numbers of 1e15 and more go through the general formatter, as do negative ones, though Split
    // passes none of those.
    return FormatNumber(whole, QStringLiteral("0"));
}

// Limits the value before the cast, because converting a double outside the target's range is
// undefined: 40000 becomes 32767.
std::int16_t ToInt16(double x) {
    return static_cast<std::int16_t>(std::clamp(x, -32768.0, 32767.0));
}

// An angle's size in whole degrees, minutes and seconds, each truncated.
struct Dms {
    // Kept as doubles so that DmsText can show angles too large for the session's 16-bit fields.
    double degrees;
    double minutes;
    double seconds;
};
// For 73.5625 the degrees are 73, the remaining 0.5625 * 60 = 33.75 gives 33 minutes, and 0.75 *
// 60 gives 45 seconds.
Dms Split(double x) {
    // The sign is dropped here, so -2.5 and 2.5 both give 2, 30 and 0.
    const double a = std::fabs(x);
    const double degrees = std::trunc(a);
    const double minutes = std::trunc((a - degrees) * 60);
    return {degrees, minutes, std::trunc(((a - degrees) * 60 - minutes) * 60)};
}

// Also leaves the parts in the session's Dms fields, which is why the session cannot be const here
// or in its callers. Parts are not padded with zeros: 73.03125 reads "73:1:52".
QString DmsText(Session& s, double x) {
    SplitDegreesMinutesSeconds(s, x);
    // Text from the doubles, so an angle beyond the integers' range still shows its true degrees.
    const Dms dms = Split(x);
    // Built in one piece (%): joining with + copied the text over for every part.
    return WholeText(dms.degrees) % QLatin1Char(':') % WholeText(dms.minutes) % QLatin1Char(':') %
           WholeText(dms.seconds);
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and can be
// fetched again at no cost.
std::span<const FrameDataRow> FrameDataRows() {
    return kRows;
}

// The hardware tab is the only one with a third column.
int FrameDataTabColumns(int tab) {
    return tab == kHardware ? 3 : 2;
}

// The number of mm in one unit of the report: lengths in mm are divided by it.
double FrameDataUnitFactor(const Session& s) {
    return UnitFactor(UnitRowAt(s.FrameDataUnitsIndex).itemData);
}

int FrameDataAngleFormat(const Session& s) {
    // The clamp keeps a stored index outside the two rows from reading past the table; an index of
    // 5 is taken as 1.
    return kFrameDataAngleRows[static_cast<std::size_t>(std::clamp<int>(s.FrameDataAngleIndex, 0, 1))].itemData;
}

// The format follows from the unit factor, so changing the report's unit changes the divisor and
// the format together.
QString FrameDataNumberFormat(const Session& s) {
    return UnitFormat(FrameDataUnitFactor(s));
}

// Only the stored copies are limited to 16 bits: for 40000 degrees the session keeps 32767, while
// DmsText still writes 40000.
void SplitDegreesMinutesSeconds(Session& s, double x) {
    const Dms dms = Split(x);
    s.DmsDegrees = ToInt16(dms.degrees);
    s.DmsMinutes = ToInt16(dms.minutes);
    s.DmsSeconds = ToInt16(dms.seconds);
}

bool IsUndefined(const Session& s, const DesignNumbers& d, const FrameDataRow& row) {
    // Text rows have no function and so are never undefined. For the others, infinity and NaN are
    // how a formula shows that it has no answer.
    return row.value != nullptr && !std::isfinite(row.value(s, d));
}

QString FrameDataText(Session& s, const DesignNumbers& d, const FrameDataRow& row) {
    // Must come before the call below, since a Text row's function pointer is null.
    if (row.kind == FrameDataKind::Text) {
        return s.*row.text;
    }
    return FrameDataValueText(s, row, row.value(s, d));
}

// For callers that already hold the row's value and need not compute it again; a Text row ignores
// `value`.
QString FrameDataValueText(Session& s, const FrameDataRow& row, double value) {
    if (row.kind == FrameDataKind::Text) {
        return s.*row.text;
    }
    // The same test as in IsUndefined, so the rows that function names are the ones left blank
    // here.
    if (!std::isfinite(value)) {
        return {};
    }
    switch (row.kind) {
        case FrameDataKind::Length:
            // With a unit factor of 10, a length of 560 mm is formatted as 56.
            return FormatNumber(value / FrameDataUnitFactor(s), FrameDataNumberFormat(s));
        case FrameDataKind::Angle:
            // 73.5 reads "73:30:0" in degrees, minutes and seconds. Only that branch writes to the
            // session.
            return FrameDataAngleFormat(s) == kDmsAngles ? DmsText(s, value)
                                                         : FormatNumber(value, QStringLiteral("0.000"));
        default:
            // Hub widths, crank length and the stability index arrive here and are not divided by
            // the unit factor.
            return GeneralNumber(value);
    }
}

// The tab is part of the key because labels repeat between tabs: "Fork Rake" stands on both the
// customer and the fixture tab.
QString FrameDataKey(const FrameDataRow& row) {
    return QString::fromLatin1(kFrameDataTabs[static_cast<std::size_t>(row.tab)]) + QLatin1Char('/') +
           QString::fromLatin1(row.label);
}

// Collects every specific cause it finds, in a fixed order, and falls back to a general one only
// when there is none. The specific causes are reported without checking whether a row is actually
// undefined; UndefinedFrameDataLine makes that check first.
QStringList UndefinedFrameDataReasons(const Session& s, const DesignEntries& d) {
    const DesignNumbers numbers(d);
    QStringList reasons;
    // Points at the texts in `d` rather than at `numbers`, because the message must quote what was
    // typed.
    const std::pair<const char*, const QString*> entries[] = {
        {"Top Tube Height", &d.TopTubeHeight},           {"Bottom Bracket Height", &d.BottomBracketHeight},
        {"Seat Tube Angle", &d.SeatTubeAngle},           {"Top Tube Length", &d.TopTubeLength},
        {"Rear Wheel Clearance", &d.RearWheelClearance}, {"Crank Length", &d.CrankLength}};
    for (const auto& [name, text] : entries) {
        if (!IsNumeric(*text)) {
            // Both arguments go into one arg() call, so a percent sign in the typed text is not
            // taken for a placeholder.
            reasons << QStringLiteral("the %1 \"%2\" is not a number").arg(QLatin1String(name), *text);
        }
    }
    // Zero in either angle is read as not chosen yet.
    if (s.HeadTubeAngleR == 0 || s.CasterAngleR == 0) {
        reasons << QStringLiteral("no handling has been chosen with Kestrane");
    }
    const bool noHardware = !HardwareSelected(s);
    if (noHardware) {
        reasons << QStringLiteral("no hardware has been selected");
    }
    // The IsNumeric test keeps an entry that is no number from being reported a second time here.
    // An angle of 0 has a sine of exactly 0 and is caught.
    if (IsNumeric(d.SeatTubeAngle) && std::sin(DesignSeatTubeAngleR(s, numbers)) == 0) {
        reasons
            << QStringLiteral("a seat tube angle of %1\u00b0 never meets the top tube").arg(d.SeatTubeAngle.trimmed());
    }
    // Asked only once hardware is selected; otherwise a radius not yet filled in could add a
    // second, misleading reason.
    if (!noHardware && s.FrontWheelRadius < ToeClipChordHeight) {
        reasons << QStringLiteral("the front wheel radius of %1 mm is below the toe clip chord height of 90 mm")
                       .arg(GeneralNumber(s.FrontWheelRadius));
    }
    if (reasons.isEmpty()) {
        const auto rows = FrameDataRows();
        // Runs the row formulas only when each input looks right by itself, and stops at the first
        // one without a finite result.
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const FrameDataRow& row) { return IsUndefined(s, numbers, row); })) {
            reasons << QStringLiteral("these dimensions cannot be joined into a frame");
        }
    }
    return reasons;
}

QString UndefinedFrameDataLine(const Session& s, const DesignEntries& d) {
    const DesignNumbers numbers(d);
    QStringList labels;
    for (const FrameDataRow& row : FrameDataRows()) {
        const QString label = QString::fromLatin1(row.label);
        // A quantity shown on several tabs is named once: "Trail" is on both the customer and the
        // input tab.
        if (IsUndefined(s, numbers, row) && !labels.contains(label)) {
            labels << label;
        }
    }
    // With no undefined row there is no line, even if UndefinedFrameDataReasons would have
    // something to say.
    if (labels.isEmpty()) {
        return {};
    }
    // At least one row is undefined at this point, so the general reason applies if no specific
    // one does.
    QStringList reasons = UndefinedFrameDataReasons(s, d);
    QString why = reasons.join(QStringLiteral("; "));
    // Indexing the first character needs a text that is not empty.
    if (!why.isEmpty()) {
        why[0] = why[0].toUpper();
    }
    // Without handling, for example, the line ends in "No handling has been chosen with Kestrane."
    return QStringLiteral("Cannot be computed: %1. %2.").arg(labels.join(QStringLiteral(", ")), why);
}
