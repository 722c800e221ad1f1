// The calculate buttons' work without the window: conversions in the button's order, texts for the record.
#include "measurement/calculation.h"

#include "session/measurement_fields.h"
#include "session/numbers.h"
#include "session/units.h"

#include <array>
#include <cmath>
#include <map>

namespace {

// The record's field names as static texts, in the order of Measurement: a copy takes no allocation and counts no
// references, where building each name for every conversion cost as much as writing its number.
const std::array<QString, kMeasurementFieldNames.size()> kFieldNames{
    QStringLiteral("Height"), QStringLiteral("CrotchHt"), QStringLiteral("Trunk"),
    QStringLiteral("Arm"),    QStringLiteral("ForeArm"),  QStringLiteral("Thigh"),
    QStringLiteral("KneeHt"), QStringLiteral("HipHt"),    QStringLiteral("FootLength")};

// The enum value is the array index, so the two orders must match; a mismatch would still compile
// and put numbers under the wrong field names.
QString Field(Measurement measurement) {
    return kFieldNames[static_cast<std::size_t>(measurement)];
}

// The nine results in the order every button writes them.
struct Results {
    // Callers fill these by position inside braces. All nine are doubles, so two swapped arguments
    // compile without complaint and store one length under another's name.
    double CrotchHt, Arm, Trunk, KneeHt, Thigh, HipHt, ForeArm, Height, FootLength;
};

Calculation FromResults(const Results& r, const QString& dataSource) {
    Calculation c;
    // CrotchHt has to stay the first entry, because the session value below is read from the front
    // of this list.
    c.fields = {
        {Field(Measurement::CrotchHt), GeneralNumber(r.CrotchHt)},
        {Field(Measurement::Arm), GeneralNumber(r.Arm)},
        {Field(Measurement::Trunk), GeneralNumber(r.Trunk)},
        {Field(Measurement::KneeHt), GeneralNumber(r.KneeHt)},
        {Field(Measurement::Thigh), GeneralNumber(r.Thigh)},
        {Field(Measurement::HipHt), GeneralNumber(r.HipHt)},
        {Field(Measurement::ForeArm), GeneralNumber(r.ForeArm)},
        {Field(Measurement::Height), GeneralNumber(r.Height)},
        {Field(Measurement::FootLength), GeneralNumber(r.FootLength)},
    };
    c.DataSource = dataSource;
    // The unrounded numbers are checked, not their texts, and one bad length leaves the flag
    // false. Zero passes; NaN, infinity and negative lengths do not. A caliper notch of 1400 with
    // a hand height of 1450 gives an arm of -50, which fails.
    for (const double length :
         {r.CrotchHt, r.Arm, r.Trunk, r.KneeHt, r.Thigh, r.HipHt, r.ForeArm, r.Height, r.FootLength}) {
        c.lengthsValid = c.lengthsValid && std::isfinite(length) && length >= 0;
    }
    // The fit takes the crotch height back from the record field, so it carries the 15 digits stored there.
    c.SessionCrotchHt = ParseNumber(c.fields.front().text).value_or(r.CrotchHt);  // the crotch height's text
    return c;
}

}  // namespace

// The list is built on the first call and kept for the rest of the program, so the returned
// reference stays valid.
const QStringList& StoredMeasurementFields() {
    static const QStringList fields = [] {
        QStringList names;
        for (const char* name : kMeasurementFieldNames) {
            names << QString::fromLatin1(name);
        }
        return names;
    }();
    return fields;
}

// The match is exact, including case, and an unknown field name gives an empty text.
QString Calculation::text(const QString& field) const {
    for (const StoredFieldText& f : fields) {
        if (f.field == field) {
            return f.text;
        }
    }
    return {};
}

// Caliper readings are already millimetres, so there is no unit list and -1 goes into the method
// code as the position. With C 800, K 500 and N 1400, the crotch is 812.7, the hip 902.097, the
// knee 443.443, the thigh 458.654 and the trunk 497.903.
Calculation CaliperCalculation(const CaliperReadings& r) {
    return FromResults({VmcCROTCHHT(r), VmcArmLength(r), VmcTrunkLength(r), VmcKNEEHT(r), VmcTHIGH(r), VmcHIPHT(r),
                        VmcForeArm(r), VmcHeight(r), VmcFootLength(r)},
                       MethodCodeText(MeasuringMethod::Caliper, -1, 0));
}

// The formulas themselves turn centimetres into millimetres, so here too the position is -1. With
// T 60 and C 80, the trunk is (60 - 6.1) * 10 less the 88 between crotch and hip, which is 451.
Calculation LumbrodCalculation(const LumbrodReadings& r) {
    return FromResults({LumbrodCROTCHHT(r), LumbrodArmLength(r), LumbrodTrunkLength(r), LumbrodKNEEHT(r),
                        LumbrodTHIGH(r), LumbrodHIPHT(r), LumbrodForeArm(r), LumbrodHeight(r), LumbrodFootLength(r)},
                       MethodCodeText(MeasuringMethod::Lumbrod, -1, 0));
}

Calculation OrvexCalculation(const OrvexReadings& r, int OrvexInputUnitsI, std::int16_t OrvexCaliperMode,
                             double FitSeatHeight) {
    // The seat height goes in unscaled; the formulas multiply it by the same unit factor as the
    // readings.
    const OrvexInputs in{r, UnitFactorAt(OrvexInputUnitsI), OrvexCaliperMode, FitSeatHeight};
    // The record keeps the seated height in its CrotchHt field; the fit gets the crotch height itself.
    Calculation c =
        FromResults({OrvexSeatedHeight(in), OrvexArmLength(in), OrvexTrunkLength(in), OrvexKNEEHT(in), OrvexTHIGH(in),
                     OrvexHIPHT(in), OrvexForeArm(in), OrvexHeight(in), OrvexFootLength(in)},
                    MethodCodeText(MeasuringMethod::Orvex, OrvexInputUnitsI, OrvexCaliperMode));
    // This must follow FromResults, which has just set the value from the seated height. In manual
    // mode and millimetres, H 1750, N 1430, Q 1350 and a seat of 450 put 1350 in the record but
    // hand 850 to the fit.
    c.SessionCrotchHt = OrvexCROTCHHT(in);
    return c;
}

Calculation TapeDowelCalculation(const TapeReadings& r, int DaTInputUnitsI) {
    const double u = UnitFactorAt(DaTInputUnitsI);
    return FromResults({DaTCROTCHHT(r, u), DaTArmLength(r, u), DaTTrunkLength(r, u), DaTKNEEHT(r, u), DaTTHIGH(r, u),
                        DaTHIPHT(r, u), DaTForeArm(r, u), DaTHeight(r, u), DaTFootLength(r, u)},
                       MethodCodeText(MeasuringMethod::TapeDowel, DaTInputUnitsI, 0));
}

// Takes the same readings as the tape method, but the dowel offsets apply after the unit factor.
// At 10 mm per unit, an arm of 60 becomes 612.7 and a forearm of 35 becomes 337.3.
Calculation ManualCalculation(const TapeReadings& r, int MBMInputUnitsI) {
    const double u = UnitFactorAt(MBMInputUnitsI);
    return FromResults({MBMCROTCHHT(r, u), MBMArmLength(r, u), MBMTrunkLength(r, u), MBMKNEEHT(r, u), MBMTHIGH(r, u),
                        MBMHIPHT(r, u), MBMForeArm(r, u), MBMHeight(r, u), MBMFootLength(r, u)},
                       MethodCodeText(MeasuringMethod::Manual, MBMInputUnitsI, 0));
}

namespace {

// Declared ahead so that ConvertReadings can call it; the later unnamed namespace is the same one,
// so this names the function defined there.
ConversionOutcome Calculate(const ReadingsInput& input);

}  // namespace

// When a reading failed to parse, there is no calculation to judge and the outcome passes through
// unchanged. Only a complete calculation with an invalid length is turned into a refusal.
ConversionOutcome ConvertReadings(const ReadingsInput& input) {
    ConversionOutcome outcome = Calculate(input);
    if (outcome.calculation && !outcome.calculation->lengthsValid) {
        QStringList readings;
        // Walks the same checks as Calculate, so the message names the readings that were used, in
        // the same order and as typed.
        for (const ReadingDef& def : ReadingChecks(input.method, input.caliperMode)) {
            readings << QStringLiteral("%1 \"%2\"")
                            .arg(def.label, input.text ? input.text(def.letter).trimmed() : QString());
        }
        outcome.refused = QStringLiteral(
                              "These readings do not give lengths a rider can have, so nothing was stored: "
                              "%1. Check each reading and the unit it is in.")
                              .arg(readings.join(QStringLiteral(", ")));
        // Dropping the calculation keeps a caller that tests only for its presence from storing
        // the bad lengths.
        outcome.calculation.reset();
    }
    return outcome;
}

namespace {

ConversionOutcome Calculate(const ReadingsInput& input) {
    std::map<char, double> value;
    for (const ReadingDef& check : ReadingChecks(input.method, input.caliperMode)) {
        // Without a text callback, each reading counts as an empty text.
        const std::optional<double> number = ParseReading(input.text ? input.text(check.letter) : QString());
        if (!number) {
            return {std::nullopt, check};
        }
        value[check.letter] = *number;
    }
    // A letter that was not among the checks reads as 0. The Orvex formulas use P and E only in
    // caliper mode and A and R only in manual mode, so a 0 in the other pair reaches no result.
    const auto v = [&](char letter) {
        const auto it = value.find(letter);
        return it == value.end() ? 0.0 : it->second;
    };
    // The braces fill each readings struct by position, so the letters must follow the order of
    // its members.
    switch (input.method) {
        case MeasuringMethod::Caliper:
            return {CaliperCalculation({v('H'), v('C'), v('N'), v('P'), v('E'), v('K'), v('F')}), std::nullopt};
        case MeasuringMethod::Lumbrod:
            return {LumbrodCalculation({v('H'), v('C'), v('T'), v('A'), v('R'), v('K'), v('F')}), std::nullopt};
        case MeasuringMethod::Orvex:
            return {OrvexCalculation({v('H'), v('N'), v('P'), v('E'), v('A'), v('R'), v('Q'), v('T'), v('K'), v('F')},
                                     input.unitPosition, input.caliperMode, v('S')),
                    std::nullopt};
        case MeasuringMethod::TapeDowel:
            return {TapeDowelCalculation({v('H'), v('C'), v('N'), v('A'), v('R'), v('K'), v('F')}, input.unitPosition),
                    std::nullopt};
        case MeasuringMethod::Manual:
            return {ManualCalculation({v('H'), v('C'), v('N'), v('A'), v('R'), v('K'), v('F')}, input.unitPosition),
                    std::nullopt};
    }
    // Reached only for a method value outside the enum; the outcome then holds no calculation, no
    // failed reading and no refusal text.
    return {};
}

}  // namespace

int InputUnitForHeight(double height) {
    // Both edges belong to centimetres: 1000 and 100 each give 1. A height of 1750 gives 0, 175
    // gives 1 and 69 gives 2; zero and negative heights also end up as inches.
    if (height > 1000) {
        return 0;
    }
    return height >= 100 ? 1 : 2;
}
