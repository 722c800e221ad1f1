// The bike setup's texts and checks.
#include "bikesetup/bike_setup_texts.h"

#include "fit/fit_formulas.h"
#include "session/angles.h"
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

// A seat tube at 90 degrees or more leans forward, and the advice would come out reversed.
constexpr double kSteepestSeatTubeDegrees = 90;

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

EntryCheckFailure Failure(const char* field, const char* name) {
    return {QString::fromLatin1(field), QStringLiteral("Please Provide %1.").arg(QLatin1String(name)),
            QString::fromLatin1(name)};
}

std::optional<EntryCheckFailure> CheckEntries(const ExistingBikeTexts& texts, int count) {
    for (int i = 0; i < count; ++i) {
        const EntryCheck& check = kEntryChecks[i];
        if (!AtLeastOne(texts.*check.text)) {
            return Failure(check.field, check.name);
        }
    }
    return std::nullopt;
}

FieldText Field(const char* name, const QString& text) {
    return {QString::fromLatin1(name), text};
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
    const auto plain = [](double value) { return GeneralNumber(value); };
    const auto cm = [](double mm) { return FormatNumber(mm / kMmPerCm, QStringLiteral("0.0")); };
    const auto inches = [](double mm) { return FormatNumber(mm / kMmPerInch, QStringLiteral("0.000")); };
    // The stem to buy: whole millimetres, halves to the even neighbour.
    const double stem = RoundHalfEven(YourStemLength(s, bike), 0);
    return {
        Field("Text51", SeatMoveDirection(s, bike)),
        Field("Text1", BikeSetupOutputString(s)),
        Field("Text2", plain(YourHipOS(s, bike))),
        Field("Text3", plain(FitHipOS(s))),
        Field("Text6", cm(YourSaddlePlacement(s, bike))),
        Field("Text15", inches(YourSaddlePlacement(s, bike))),
        Field("Text20", cm(RelativeSaddlePlacement(s, bike))),
        Field("Text19", inches(RelativeSaddlePlacement(s, bike))),
        Field("Text4", plain(YourSaddleOffset(s, bike))),
        Field("Text5", plain(FitSaddleOffset(s))),
        Field("Text7", plain(YourNL(s, bike))),
        Field("Text8", plain(YourEffectiveStemLength(s, bike))),
        Field("Text9", plain(YourFrontTopTubeLength(s, bike))),
        Field("Text10", inches(stem)),
        Field("Text17", cm(stem)),
        Field("Text11", inches(YourStemRise(s, bike))),
        Field("Text18", cm(YourStemRise(s, bike))),
        Field("Text12", plain(FitNL(s))),
        Field("Text13", plain(FitEffectiveStemLength(s))),
        Field("Text14", plain(FrontReach(s))),
        Field("Text16", plain(SelectedStemRise(s))),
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

std::optional<EntryCheckFailure> ValidateBikeSetup1(const ExistingBikeTexts& texts) {
    return CheckEntries(texts, 3);
}

std::optional<EntryCheckFailure> ValidateBikeSetup2(const ExistingBikeTexts& texts) {
    if (auto failure = CheckEntries(texts, 4)) {
        return failure;
    }
    if (ParseNumber(texts.SeatTubeAngle).value_or(0) >= kSteepestSeatTubeDegrees) {
        return Failure("Text47", "Seat Tube Angle");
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
        return EntryCheckFailure{QStringLiteral("Text1"),
                                 QStringLiteral("Please Enter Bottom Bracket to Top Tube Distance."),
                                 QStringLiteral("Bottom Bracket to Top Tube Distance")};
    }
    if (!AtLeastOne(offset)) {
        return EntryCheckFailure{QStringLiteral("Text2"), QStringLiteral("Please Enter Seat Tube Offset."),
                                 QStringLiteral("Seat Tube Offset")};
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
