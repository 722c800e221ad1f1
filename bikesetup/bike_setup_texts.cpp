// The bike setup's texts and checks.
#include "bikesetup/bike_setup_texts.h"

#include "fit/fit_formulas.h"
#include "session/angles.h"
#include "session/entry_checks.h"
#include "session/numbers.h"
#include "session/session.h"
#include "session/units.h"

#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerCm = 10;

// Every entry must be a number and at least 1 in its unit (1 mm, 1 cm, 1 inch, 1 degree).
bool AtLeastOne(const QString& text) {
    const std::optional<double> value = ParseNumber(text);
    return value && *value >= 1;
}

struct EntryCheck {
    QString ExistingBikeTexts::*text;
    const char* field;
    const char* name;
};
constexpr EntryCheck kEntryChecks[] = {
    {&ExistingBikeTexts::TopTubeHeight, "Text45", "Top Tube Height"},
    {&ExistingBikeTexts::BottomBracketHeight, "Text46", "Bottom Bracket Height"},
    {&ExistingBikeTexts::TopTubeLength, "Text48", "Top Tube Length"},
    {&ExistingBikeTexts::SeatTubeAngle, "Text47", "Seat Tube Angle"},
};

// The failure of an entry that holds no number of at least 1, with the message its text calls for.
EntryCheckFailure Failure(const QString& field, const QString& text, const QString& missing, const QString& name) {
    return {field, EntryCheckMessage(text, missing, name), name};
}

std::optional<EntryCheckFailure> CheckEntries(const ExistingBikeTexts& texts, int count) {
    for (int i = 0; i < count; ++i) {
        const EntryCheck& check = kEntryChecks[i];
        if (!AtLeastOne(texts.*check.text)) {
            const QString name = QString::fromLatin1(check.name);
            return Failure(QString::fromLatin1(check.field), texts.*check.text,
                           QStringLiteral("Please Provide %1.").arg(name), name);
        }
    }
    return std::nullopt;
}

FieldText Field(const char* name, const QString& text) {
    return {QString::fromLatin1(name), text};
}

// A working value in millimetres: in full, and as the size data report shows millimetres.
FieldText WorkingValue(const char* name, double mm) {
    return {QString::fromLatin1(name), GeneralNumber(mm), FormatNumber(mm, UnitFormat(1))};
}

}  // namespace

QString BikeSetupOutputFormat(const Session& s) {
    return UnitFormat(s.BikeSetupUnitFactor);
}

QString BikeSetupOutputString(const Session& s) {
    return QString::fromLatin1(UnitRowByFactor(s.BikeSetupUnitFactor).text).toLower();
}

double BikeSetupUnitFactorAt(int position) {
    return UnitFactorAt(position);
}

std::array<FieldText, 5> BikeSetupTargets(const Session& s) {
    const QString format = BikeSetupOutputFormat(s);
    const auto shown = [&](double mm) { return FormatNumber(mm / s.BikeSetupUnitFactor, format); };
    return {{
        Field("Text23", shown(FitSaddleHandlebarDelta(s))),
        Field("Text25", shown(FitFrontReach(s))),
        Field("Text21", shown(FitVerticalSaddleHeight(s))),
        Field("Text22", shown(FitSaddleSetback(s))),
        Field("Text24", shown(FitSaddleHeight(s))),
    }};
}

std::vector<FieldText> BikeSetupResults(const Session& s, const ExistingBike& bike) {
    const auto cm = [](double mm) { return FormatNumber(mm / kMmPerCm, QStringLiteral("0.0")); };
    const auto inches = [](double mm) { return FormatNumber(mm / kMmPerInch, QStringLiteral("0.000")); };
    // The stem to buy: whole millimetres, halves to the even neighbour.
    const double stem = RoundHalfEven(YourStemLength(s, bike), 0);
    return {
        Field("Text51", SeatMoveDirection(s, bike)),
        Field("Text1", BikeSetupOutputString(s)),
        WorkingValue("Text2", YourHipOS(s, bike)),
        WorkingValue("Text3", FitHipOS(s)),
        Field("Text6", cm(YourSaddlePlacement(s, bike))),
        Field("Text15", inches(YourSaddlePlacement(s, bike))),
        Field("Text20", cm(RelativeSaddlePlacement(s, bike))),
        Field("Text19", inches(RelativeSaddlePlacement(s, bike))),
        WorkingValue("Text4", YourSaddleOffset(s, bike)),
        WorkingValue("Text5", FitSaddleOffset(s)),
        WorkingValue("Text7", YourNL(s, bike)),
        WorkingValue("Text8", YourEffectiveStemLength(s, bike)),
        WorkingValue("Text9", YourFrontTopTubeLength(s, bike)),
        Field("Text10", inches(stem)),
        Field("Text17", cm(stem)),
        Field("Text11", inches(YourStemRise(s, bike))),
        Field("Text18", cm(YourStemRise(s, bike))),
        WorkingValue("Text12", FitNL(s)),
        WorkingValue("Text13", FitEffectiveStemLength(s)),
        WorkingValue("Text14", FrontReach(s)),
        WorkingValue("Text16", SelectedStemRise(s)),
    };
}

bool StemCannotBeBuilt(const Session& s, const ExistingBike& bike) {
    return !(YourStemLength(s, bike) > 0);
}

QString StemCannotBeBuiltNote() {
    return QStringLiteral(
        "This bike's dimensions cannot carry the fit: the stem would need a length of 0 or less. "
        "Please check the entries and the unit.");
}

std::vector<std::pair<QString, QString>> BikeSetupAdvice(const Session& s, const ExistingBike& bike) {
    const std::vector<FieldText> results = BikeSetupResults(s, bike);
    const auto text = [&results](const char* field) {
        for (const FieldText& result : results) {
            if (result.field == QLatin1String(field)) {
                return result.text;
            }
        }
        return QString();
    };
    std::vector<std::pair<QString, QString>> advice{
        {QStringLiteral("Move the saddle"), text("Text6") + QStringLiteral(" cm ") + text("Text51")},
        {QStringLiteral("Saddle offset"), text("Text20") + QStringLiteral(" cm")},
        {QStringLiteral("Stem length to fit"), text("Text17") + QStringLiteral(" cm")},
        {QStringLiteral("Stem rise to fit"), text("Text18") + QStringLiteral(" cm")}};
    if (StemCannotBeBuilt(s, bike)) {
        advice.emplace_back(StemCannotBeBuiltNote(), QString());
    }
    return advice;
}

std::optional<EntryCheckFailure> ValidateBikeSetup1(const ExistingBikeTexts& texts) {
    return CheckEntries(texts, 3);
}

std::optional<EntryCheckFailure> ValidateBikeSetup2(const ExistingBikeTexts& texts) {
    if (auto failure = CheckEntries(texts, 4)) {
        return failure;
    }
    if (SeatTubeAngleTooSteep(ParseNumber(texts.SeatTubeAngle).value_or(0))) {
        return EntryCheckFailure{QStringLiteral("Text47"), SeatTubeAngleTooSteepMessage(),
                                 QStringLiteral("Seat Tube Angle")};
    }
    return std::nullopt;
}

ExistingBike ReadExistingBike(const ExistingBikeTexts& texts) {
    return {ParseNumber(texts.TopTubeHeight).value_or(0), ParseNumber(texts.BottomBracketHeight).value_or(0),
            ParseNumber(texts.TopTubeLength).value_or(0), ParseNumber(texts.SeatTubeAngle).value_or(0)};
}

QString CalculatorDistanceText(const ExistingBikeTexts& texts) {
    return GeneralNumber(ParseNumber(texts.TopTubeHeight).value_or(0) -
                         ParseNumber(texts.BottomBracketHeight).value_or(0));
}

QString SeatTubeAngleUnitName(const Session& s) {
    return QString::fromLatin1(UnitRowByFactor(s.BikeSetupUnitFactor).text);
}

std::optional<EntryCheckFailure> ValidateSeatTubeAngle(const QString& distance, const QString& offset) {
    if (!AtLeastOne(distance)) {
        return Failure(QStringLiteral("Text1"), distance,
                       QStringLiteral("Please Enter Bottom Bracket to Top Tube Distance."),
                       QStringLiteral("Bottom Bracket to Top Tube Distance"));
    }
    if (!AtLeastOne(offset)) {
        return Failure(QStringLiteral("Text2"), offset, QStringLiteral("Please Enter Seat Tube Offset."),
                       QStringLiteral("Seat Tube Offset"));
    }
    return std::nullopt;
}

double YourSeatTubeLength(double TTBBDistance, double YourSeatTubeOffset) {
    return std::sqrt(TTBBDistance * TTBBDistance + YourSeatTubeOffset * YourSeatTubeOffset);
}

// The seat tube's angle from the horizontal, from its vertical leg over its length.
double YourSeatTubeAngleR(double TTBBDistance, double YourSeatTubeOffset) {
    return ArcSin(TTBBDistance / YourSeatTubeLength(TTBBDistance, YourSeatTubeOffset));
}

QString SeatTubeAngleText(double TTBBDistance, double YourSeatTubeOffset) {
    return GeneralNumber(RoundHalfEven(Degrees(YourSeatTubeAngleR(TTBBDistance, YourSeatTubeOffset)), 2));
}
