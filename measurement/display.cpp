// Display formulas: each undoes its method's conversion, from the stored millimetres back to the instrument's
// readings in the method's unit.
#include "measurement/display.h"

#include "session/measurement_fields.h"
#include "session/numbers.h"
#include "session/units.h"

namespace {

constexpr double kHalfInchMm = 12.7;
constexpr double kKneeFactor = 0.91;           // the caliper display divides by it
// The product with 0.91 is 0.999999, so a tape knee reading of 500 is stored as 455 and comes back
// as 499.9995 before formatting.
constexpr double kInverseKneeFactor = 1.0989;  // the other displays multiply by this rounded inverse
constexpr double kCmToMm = 10;
// The torso, forearm and foot offsets are in millimetres because they are applied before the
// division by 10; the knee offset is in centimetres because it is added after it.
constexpr double kLumbrodTorsoMm = 61;  // the torso slide offset, 6.1 cm
constexpr double kLumbrodKneeCm = 2.54;
constexpr double kLumbrodForearmMm = 10.7;
constexpr double kLumbrodFootMm = 5;
constexpr double kSeatedHipShare = 0.5;

// A stored value or a value computed from them; empty as soon as one of its inputs is.
class Num {
public:
    Num() = default;
    // This constructor and the next are implicit so that plain constants and optional fields can
    // stand in a formula. The operators are found only when at least one operand is already a Num,
    // which is why each formula wraps its first stored value.
    Num(double value) : m_value(value) {}
    Num(std::optional<double> value) : m_value(value) {}
    const std::optional<double>& value() const { return m_value; }

    friend Num operator+(Num a, Num b) {
        return Combine(a, b, [](double x, double y) { return x + y; });
    }
    friend Num operator-(Num a, Num b) {
        return Combine(a, b, [](double x, double y) { return x - y; });
    }
    friend Num operator*(Num a, Num b) {
        return Combine(a, b, [](double x, double y) { return x * y; });
    }
    friend Num operator/(Num a, Num b) {
        return Combine(a, b, [](double x, double y) { return x / y; });
    }

private:
    template <class Op>
    static Num Combine(Num a, Num b, Op op) {
        // One missing input empties the whole result. In the caliper display, a record without
        // Trunk has no notch height, so N, P and E are blank while H, C, K and F still show.
        if (!a.m_value || !b.m_value) {
            return {};
        }
        return Num(op(*a.m_value, *b.m_value));
    }
    std::optional<double> m_value;
};

// A missing value shows as an empty text rather than as 0, so it cannot be mistaken for a stored
// zero.
QString General(const Num& n) {
    return n.value() ? GeneralNumber(*n.value()) : QString();
}

QString Fixed(const Num& n, const QString& format) {
    return n.value() ? FormatNumber(*n.value(), format) : QString();
}

}  // namespace

// A field whose text does not parse as a number stays empty in the result, and the display
// formulas carry that through to a blank reading.
StoredMeasurements ReadStoredMeasurements(const std::function<QString(const QString& field)>& textOf) {
    const auto read = [&](Measurement field) {
        return ParseNumber(textOf(QString::fromLatin1(MeasurementFieldName(field))));
    };
    StoredMeasurements s;
    s.Height = read(Measurement::Height);
    s.CrotchHt = read(Measurement::CrotchHt);
    s.Trunk = read(Measurement::Trunk);
    s.Arm = read(Measurement::Arm);
    s.ForeArm = read(Measurement::ForeArm);
    s.Thigh = read(Measurement::Thigh);
    s.KneeHt = read(Measurement::KneeHt);
    s.HipHt = read(Measurement::HipHt);
    s.FootLength = read(Measurement::FootLength);
    // VMHT is not one of the nine measurements, so it is asked for by name. The Orvex display uses
    // it as the measuring seat height and multiplies it by the unit factor, so it is in the input
    // unit, not millimetres.
    s.VMHT = ParseNumber(textOf(QStringLiteral("VMHT")));
    return s;
}

// The format depends on the millimetres per unit, not on the list position. The three methods
// share one rule, so equal factors give equal formats.
QString DaTOutputFormat(double DaTInputUnits) {
    return UnitFormat(DaTInputUnits);
}
QString MBMOutputFormat(double MBMInputUnits) {
    return UnitFormat(MBMInputUnits);
}
QString OrvexOutputFormat(double OrvexInputUnits) {
    return UnitFormat(OrvexInputUnits);
}

ReadingTexts VmCaliperDisplay(const StoredMeasurements& s) {
    // The conversion stored the trunk as the notch height less knee and thigh, so adding the three
    // gives the notch back. Hand and elbow then follow by taking off arm and forearm.
    const Num notch = Num(s.KneeHt) + s.Trunk + s.Thigh;  // sternal notch height
    // Offsets are undone in reverse order: a stored knee of 443.443 is divided by 0.91 to 487.3,
    // and adding 12.7 gives the reading of 500.
    return {
        {'H', General(s.Height)},
        {'C', General(Num(s.CrotchHt) - kHalfInchMm)},
        {'N', General(notch)},
        {'P', General(notch - s.Arm)},
        {'E', General(notch - s.ForeArm)},
        {'K', General(Num(s.KneeHt) / kKneeFactor + kHalfInchMm)},
        {'F', General(s.FootLength)},
    };
}

ReadingTexts VmLumbrodDisplay(const StoredMeasurements& s) {
    const Num knee = Num(s.KneeHt) / kCmToMm * kInverseKneeFactor + kLumbrodKneeCm;
    // Rounding to two decimals hides the error of the rounded inverse: a reading of 50 comes back
    // as 49.99995 and shows as 50. The empty case is handled here because the rounding takes a
    // plain number.
    const Num kneeRounded = knee.value() ? Num(RoundHalfEven(*knee.value(), 2)) : Num();
    // T puts back the slide offset and the distance from crotch to hip that the conversion took
    // off: a trunk of 451, hip of 888 and crotch of 800 give (451 + 61 + 888 - 800) / 10 = 60.
    return {
        {'H', General(Num(s.Height) / kCmToMm)},
        {'C', General(Num(s.CrotchHt) / kCmToMm)},
        {'T', General((Num(s.Trunk) + kLumbrodTorsoMm + s.HipHt - s.CrotchHt) / kCmToMm)},
        {'A', General(Num(s.Arm) / kCmToMm)},
        {'R', General((Num(s.ForeArm) - kLumbrodForearmMm) / kCmToMm)},
        {'K', General(kneeRounded)},
        {'F', General((Num(s.FootLength) + kLumbrodFootMm) / kCmToMm)},
    };
}

ReadingTexts OrvexCaliperDisplay(const StoredMeasurements& s, double OrvexInputUnits, std::int16_t OrvexCaliperMode) {
    const Num u = OrvexInputUnits;
    const QString format = OrvexOutputFormat(OrvexInputUnits);
    // The measuring seat counts only on a record that has been calculated (a height above zero).
    Num seat = 0.0;
    // On a calculated record, a missing seat height replaces the 0 and leaves the thigh reading T
    // blank instead of computing it from a seat at floor level.
    if (s.Height && *s.Height > 0) {
        seat = s.VMHT;
    }
    const Num notch = Num(s.KneeHt) + s.Trunk + s.Thigh;                // sternal notch height
    // For this method, CrotchHt holds the seated height. With 1350 there, a height of 1750 and a
    // hip of 925, the seated hip is at 525.
    const Num hipSeated = Num(s.CrotchHt) - (Num(s.Height) - s.HipHt);  // seated hip joint height above the floor
    ReadingTexts readings{{'H', Fixed(Num(s.Height) / u, format)}, {'N', Fixed(notch / u, format)}};
    if (OrvexCaliperMode == 1) {
        readings.push_back({'P', Fixed((notch - s.Arm) / u, format)});
        readings.push_back({'E', Fixed((notch - s.ForeArm) / u, format)});
        readings.push_back({'Q', Fixed((Num(s.CrotchHt) + kHalfInchMm) / u, format)});
        // The hip lies half-way between seat and top of thigh, so dividing by the half share
        // restores the full distance. A seated hip of 525 over a seat of 450 gives 600, and the
        // caliper bar then adds 12.7.
        readings.push_back(
            {'T', Fixed(((hipSeated - seat * u) / kSeatedHipShare + seat * u + kHalfInchMm) / u, format)});
    } else {
        // The conversion added the half inch to both lengths in this mode, so both lose it here,
        // in millimetres and before the unit division.
        readings.push_back({'A', Fixed((Num(s.Arm) - kHalfInchMm) / u, format)});
        readings.push_back({'R', Fixed((Num(s.ForeArm) - kHalfInchMm) / u, format)});
        readings.push_back({'Q', Fixed(Num(s.CrotchHt) / u, format)});
        readings.push_back({'T', Fixed(((hipSeated - seat * u) / kSeatedHipShare + seat * u) / u, format)});
    }
    // No knee factor is undone, because this method reads the knee centre itself.
    readings.push_back({'K', Fixed(Num(s.KneeHt) / u, format)});
    readings.push_back({'F', Fixed(Num(s.FootLength) / u, format)});
    return readings;
}

// Only the knee needs more than a unit division, since this method has no offsets; a height of
// 1778 at 25.4 mm per unit shows as 70.
ReadingTexts VmTapeDowelDisplay(const StoredMeasurements& s, double DaTInputUnits) {
    const Num u = DaTInputUnits;
    const QString format = DaTOutputFormat(DaTInputUnits);
    return {
        {'H', Fixed(Num(s.Height) / u, format)},
        {'C', Fixed(Num(s.CrotchHt) / u, format)},
        {'N', Fixed((Num(s.KneeHt) + s.Trunk + s.Thigh) / u, format)},
        {'A', Fixed(Num(s.Arm) / u, format)},
        {'R', Fixed(Num(s.ForeArm) / u, format)},
        {'K', Fixed(Num(s.KneeHt) * kInverseKneeFactor / u, format)},
        {'F', Fixed(Num(s.FootLength) / u, format)},
    };
}

// The dowel offsets have opposite signs: at 10 mm per unit, a stored arm of 612.7 gives 60 and a
// stored forearm of 337.3 gives 35.
ReadingTexts VmMBMDisplay(const StoredMeasurements& s, double MBMInputUnits) {
    const Num u = MBMInputUnits;
    const QString format = MBMOutputFormat(MBMInputUnits);
    return {
        {'H', Fixed(Num(s.Height) / u, format)},
        {'C', Fixed(Num(s.CrotchHt) / u, format)},
        {'N', Fixed((Num(s.KneeHt) + s.Trunk + s.Thigh) / u, format)},
        {'A', Fixed((Num(s.Arm) - kHalfInchMm) / u, format)},
        {'R', Fixed((Num(s.ForeArm) + kHalfInchMm) / u, format)},
        {'K', Fixed(Num(s.KneeHt) * kInverseKneeFactor / u, format)},
        {'F', Fixed(Num(s.FootLength) / u, format)},
    };
}

std::optional<MethodDisplay> DisplayForCode(const QString& dataSource, const StoredMeasurements& s) {
    // A code that cannot be decoded gives no display at all, which differs from a display whose
    // readings are blank.
    const std::optional<MethodCode> code = DecodeMethodCode(dataSource);
    if (!code) {
        return std::nullopt;
    }
    // A negative position means that the code carries no unit, and 1 then stands in as the factor.
    // The caliper and Lumbrod displays do not use it.
    const double u = code->unitPosition >= 0 ? UnitFactorAt(code->unitPosition) : 1.0;
    switch (code->method) {
        case MeasuringMethod::Caliper:
            return MethodDisplay{*code, VmCaliperDisplay(s)};
        case MeasuringMethod::Lumbrod:
            return MethodDisplay{*code, VmLumbrodDisplay(s)};
        case MeasuringMethod::Orvex:
            return MethodDisplay{*code, OrvexCaliperDisplay(s, u, code->caliperMode)};
        case MeasuringMethod::TapeDowel:
            return MethodDisplay{*code, VmTapeDowelDisplay(s, u)};
        case MeasuringMethod::Manual:
            return MethodDisplay{*code, VmMBMDisplay(s, u)};
    }
    return std::nullopt;
}
