// The bike setup's texts and checks.
#include "bikesetup/bike_setup_texts.h"

#include "fit/fit_formulas.h"
#include "session/angles.h"
#include "session/entry_checks.h"
#include "session/numbers.h"
#include "session/session.h"
#include "session/units.h"

#include <array>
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

// The control names are QStringLiterals: static texts, not built for every field of every answer.
FieldText Field(const QString& name, const QString& text) {
    return {name, text};
}

// A working value in millimetres: in full, and as the size data report shows millimetres when asked for.
FieldText WorkingValue(const QString& name, double mm, RoundedWorkingValues rounded) {
    return {name, GeneralNumber(mm),
            rounded == RoundedWorkingValues::Included ? FormatNumber(mm, UnitFormat(1)) : QString()};
}

}  // namespace

QString BikeSetupOutputFormat(const Session& s) {
    return UnitFormat(s.BikeSetupUnitFactor);
}

QString BikeSetupOutputString(const Session& s) {
    // Lowered once: every answer of velmora-cli bikesetup writes one.
    static const std::array<QString, kUnitRows.size()> lowered = [] {
        std::array<QString, kUnitRows.size()> texts;
        for (std::size_t i = 0; i < kUnitRows.size(); ++i) {
            texts[i] = QString::fromLatin1(kUnitRows[i].text).toLower();
        }
        return texts;
    }();
    return lowered[static_cast<std::size_t>(&UnitRowByFactor(s.BikeSetupUnitFactor) - kUnitRows.data())];
}

double BikeSetupUnitFactorAt(int position) {
    return UnitFactorAt(position);
}

std::array<FieldText, 5> BikeSetupTargets(const Session& s) {
    const QString format = BikeSetupOutputFormat(s);
    const auto shown = [&](double mm) { return FormatNumber(mm / s.BikeSetupUnitFactor, format); };
    return {{
        Field(QStringLiteral("Text23"), shown(FitSaddleHandlebarDelta(s))),
        Field(QStringLiteral("Text25"), shown(FitFrontReach(s))),
        Field(QStringLiteral("Text21"), shown(FitVerticalSaddleHeight(s))),
        Field(QStringLiteral("Text22"), shown(FitSaddleSetback(s))),
        Field(QStringLiteral("Text24"), shown(FitSaddleHeight(s))),
    }};
}

std::vector<FieldText> BikeSetupResults(const Session& s, const ExistingBike& bike, RoundedWorkingValues rounded) {
    const auto cm = [](double mm) { return FormatNumber(mm / kMmPerCm, QStringLiteral("0.0")); };
    const auto inches = [](double mm) { return FormatNumber(mm / kMmPerInch, QStringLiteral("0.000")); };
    const auto working = [rounded](const QString& name, double mm) { return WorkingValue(name, mm, rounded); };
    const double frontReach = FrontReach(s);
    // The stem to buy: whole millimetres, halves to the even neighbour.
    const double stem = RoundHalfEven(YourStemLengthFrom(s, bike, frontReach), 0);
    return {
        Field(QStringLiteral("Text51"), SeatMoveDirection(s, bike)),
        Field(QStringLiteral("Text1"), BikeSetupOutputString(s)),
        working(QStringLiteral("Text2"), YourHipOS(s, bike)),
        working(QStringLiteral("Text3"), FitHipOS(s)),
        Field(QStringLiteral("Text6"), cm(YourSaddlePlacement(s, bike))),
        Field(QStringLiteral("Text15"), inches(YourSaddlePlacement(s, bike))),
        Field(QStringLiteral("Text20"), cm(RelativeSaddlePlacement(s, bike))),
        Field(QStringLiteral("Text19"), inches(RelativeSaddlePlacement(s, bike))),
        working(QStringLiteral("Text4"), YourSaddleOffset(s, bike)),
        working(QStringLiteral("Text5"), FitSaddleOffset(s)),
        working(QStringLiteral("Text7"), YourNL(s, bike)),
        working(QStringLiteral("Text8"), YourEffectiveStemLengthFrom(s, bike, frontReach)),
        working(QStringLiteral("Text9"), YourFrontTopTubeLength(s, bike)),
        Field(QStringLiteral("Text10"), inches(stem)),
        Field(QStringLiteral("Text17"), cm(stem)),
        Field(QStringLiteral("Text11"), inches(YourStemRise(s, bike))),
        Field(QStringLiteral("Text18"), cm(YourStemRise(s, bike))),
        working(QStringLiteral("Text12"), FitNL(s)),
        working(QStringLiteral("Text13"), FitEffectiveStemLength(s)),
        working(QStringLiteral("Text14"), frontReach),
        working(QStringLiteral("Text16"), SelectedStemRise(s)),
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
    const std::vector<FieldText> results = BikeSetupResults(s, bike, RoundedWorkingValues::Left);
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
    return CalculatorDistanceText(ReadExistingBike(texts));
}

QString CalculatorDistanceText(const ExistingBike& bike) {
    return GeneralNumber(bike.TopTubeHeight - bike.BottomBracketHeight);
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
