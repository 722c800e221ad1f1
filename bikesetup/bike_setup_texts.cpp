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
    // A text that holds no number gives an empty optional and fails before the comparison; 0.9
    // fails, 1 passes.
    const std::optional<double> value = ParseNumber(text);
    return value && *value >= 1;
}

// One row per entry. `text` is a pointer to member, so CheckEntries can pick the entry out of
// whichever ExistingBikeTexts it is given.
struct EntryCheck {
    QString ExistingBikeTexts::*text;
    const char* field;
    const char* name;
};
// The order matters twice: it decides which failure is reported first, and CheckEntries checks a
// leading part of the table. The three lengths must stay ahead of the angle, because
// ValidateBikeSetup1 asks for the first three rows only.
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

// Checks the first `count` rows and stops at the first failure, so the user gets one message at a
// time. `count` must not exceed the table's four rows.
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
FieldContent Text(const QString& name, const QString& text) {
    // `decimals` keeps its default kText, which is what marks the content as text for ShownText.
    return {name, text};
}

// `decimals` is a number of places, or FieldContent::kGeneral for the general format.
FieldContent Number(const QString& name, double number, int decimals) {
    return {name, QString(), number, decimals};
}

// The decimals of a format such as "0.00".
int DecimalsOf(const QString& format) {
    // "0.00" has 4 characters and its point at index 1, so 4 - 1 - 1 = 2 decimals; a format
    // without a point has none.
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(format.size() - point - 1);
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
    // The row's index is its distance from the start of kUnitRows. This holds only while
    // UnitRowByFactor returns a reference into that very table, not to a copy of a row.
    return lowered[static_cast<std::size_t>(&UnitRowByFactor(s.BikeSetupUnitFactor) - kUnitRows.data())];
}

double BikeSetupUnitFactorAt(int position) {
    return UnitFactorAt(position);
}

// kText and kGeneral are negative markers, not numbers of places, so both are sorted out before
// `decimals` reaches FixedNumber.
QString ShownText(const FieldContent& content) {
    if (content.decimals == FieldContent::kText) {
        return content.text;
    }
    if (content.decimals == FieldContent::kGeneral) {
        return GeneralNumber(content.number);
    }
    return FixedNumber(content.number, content.decimals);
}

// For number fields only: a kText content isn't sorted out here, and its marker -2 would be passed
// on as a number of places.
void AppendShownNumber(std::string& out, const FieldContent& content, const NumberSymbols& symbols) {
    if (content.decimals == FieldContent::kGeneral) {
        AppendGeneralNumber(out, content.number, symbols);
    } else {
        AppendFixedNumber(out, content.number, content.decimals, symbols);
    }
}

std::array<FieldContent, 5> BikeSetupTargetContents(const Session& s) {
    const int decimals = DecimalsOf(BikeSetupOutputFormat(s));
    // The fit's values are millimetres and the factor is millimetres per unit, so dividing
    // converts: 254 mm at 25.4 is 10 inches, shown with three decimals.
    const auto shown = [&](const QString& name, double mm) {
        return Number(name, mm / s.BikeSetupUnitFactor, decimals);
    };
    return {{
        shown(QStringLiteral("Text23"), FitSaddleHandlebarDelta(s)),
        shown(QStringLiteral("Text25"), FitFrontReach(s)),
        shown(QStringLiteral("Text21"), FitVerticalSaddleHeight(s)),
        shown(QStringLiteral("Text22"), FitSaddleSetback(s)),
        shown(QStringLiteral("Text24"), FitSaddleHeight(s)),
    }};
}

std::array<FieldText, 5> BikeSetupTargets(const Session& s) {
    std::array<FieldText, 5> targets;
    const std::array<FieldContent, 5> contents = BikeSetupTargetContents(s);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        targets[i] = {contents[i].field, ShownText(contents[i])};
    }
    return targets;
}

// Centimetre and inch fields have fixed units and decimals whatever the session's unit: 120 mm
// gives 12.0 and 4.724. The stem is rounded before it is converted, so both its fields describe
// the same whole-millimetre stem: 104.5 mm becomes 104, shown as 10.4 cm and 4.094 inches.
// BikeSetupAdvice finds its values by these field names, so renaming one means changing it there
// too.
std::vector<FieldContent> BikeSetupResultContents(const Session& s, const ExistingBike& bike) {
    const auto cm = [](const QString& name, double mm) { return Number(name, mm / kMmPerCm, 1); };
    const auto inches = [](const QString& name, double mm) { return Number(name, mm / kMmPerInch, 3); };
    // A working value in millimetres, in full.
    const auto working = [](const QString& name, double mm) { return Number(name, mm, FieldContent::kGeneral); };
    // Serves both stem calculations and is itself shown in Text14.
    const double frontReach = FrontReach(s);
    // The stem to buy: whole millimetres, halves to the even neighbour.
    const double stem = RoundHalfEven(YourStemLengthFrom(s, bike, frontReach), 0);
    // Each shown in two units, worked out once.
    const double saddlePlacement = YourSaddlePlacement(s, bike);
    const double relativePlacement = RelativeSaddlePlacement(s, bike);
    const double stemRise = YourStemRise(s, bike);
    return {
        Text(QStringLiteral("Text51"), SeatMoveDirection(s, bike)),
        Text(QStringLiteral("Text1"), BikeSetupOutputString(s)),
        working(QStringLiteral("Text2"), YourHipOS(s, bike)),
        working(QStringLiteral("Text3"), FitHipOS(s)),
        cm(QStringLiteral("Text6"), saddlePlacement),
        inches(QStringLiteral("Text15"), saddlePlacement),
        cm(QStringLiteral("Text20"), relativePlacement),
        inches(QStringLiteral("Text19"), relativePlacement),
        working(QStringLiteral("Text4"), YourSaddleOffset(s, bike)),
        working(QStringLiteral("Text5"), FitSaddleOffset(s)),
        working(QStringLiteral("Text7"), YourNL(s, bike)),
        working(QStringLiteral("Text8"), YourEffectiveStemLengthFrom(s, bike, frontReach)),
        working(QStringLiteral("Text9"), YourFrontTopTubeLength(s, bike)),
        inches(QStringLiteral("Text10"), stem),
        cm(QStringLiteral("Text17"), stem),
        inches(QStringLiteral("Text11"), stemRise),
        cm(QStringLiteral("Text18"), stemRise),
        working(QStringLiteral("Text12"), FitNL(s)),
        working(QStringLiteral("Text13"), FitEffectiveStemLength(s)),
        working(QStringLiteral("Text14"), frontReach),
        working(QStringLiteral("Text16"), SelectedStemRise(s)),
    };
}

// Turns each content into text in the same order. kGeneral is what tells a working value from the
// others here, so a result field switched to the general format would gain a `rounded` text as
// well.
std::vector<FieldText> BikeSetupResults(const Session& s, const ExistingBike& bike, RoundedWorkingValues rounded) {
    const std::vector<FieldContent> contents = BikeSetupResultContents(s, bike);
    std::vector<FieldText> results;
    results.reserve(contents.size());
    for (const FieldContent& content : contents) {
        // A working value comes with its text at the report's millimetre precision too, when asked for.
        const bool working = content.decimals == FieldContent::kGeneral && rounded == RoundedWorkingValues::Included;
        results.push_back(
            {content.field, ShownText(content), working ? FormatNumber(content.number, UnitFormat(1)) : QString()});
    }
    return results;
}

bool StemCannotBeBuilt(const Session& s, const ExistingBike& bike) {
    // Written as a negation so that a length that is not a number also counts as impossible; `<=
    // 0` would be false for it.
    return !(YourStemLength(s, bike) > 0);
}

QString StemCannotBeBuiltNote() {
    return QStringLiteral(
        "This bike's dimensions cannot carry the fit: the stem would need a length of 0 or less. "
        "Please check the entries and the unit.");
}

std::vector<std::pair<QString, QString>> BikeSetupAdvice(const Session& s, const ExistingBike& bike) {
    // The advice reuses the result texts, so the fit sheet and the window show the same digits.
    // The rounded texts are left out because nothing here reads them.
    const std::vector<FieldText> results = BikeSetupResults(s, bike, RoundedWorkingValues::Left);
    // Looks a result up by its control name; a name that is not among the results gives an empty
    // text, not an error.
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
    // The note travels as a label with an empty text, after the four regular lines, which stay in
    // the list even then.
    if (StemCannotBeBuilt(s, bike)) {
        advice.emplace_back(StemCannotBeBuiltNote(), QString());
    }
    return advice;
}

std::optional<EntryCheckFailure> ValidateBikeSetup1(const ExistingBikeTexts& texts) {
    // The angle is left unchecked, since it is the value the calculator is opened to find.
    return CheckEntries(texts, 3);
}

std::optional<EntryCheckFailure> ValidateBikeSetup2(const ExistingBikeTexts& texts) {
    if (auto failure = CheckEntries(texts, 4)) {
        return failure;
    }
    // Comes after CheckEntries, so the text is known to hold a number and the fallback 0 doesn't
    // come into play. CheckEntries sets only a lower bound; this adds the upper one.
    if (SeatTubeAngleTooSteep(ParseNumber(texts.SeatTubeAngle).value_or(0))) {
        return EntryCheckFailure{QStringLiteral("Text47"), SeatTubeAngleTooSteepMessage(),
                                 QStringLiteral("Seat Tube Angle")};
    }
    return std::nullopt;
}

// The values are matched to ExistingBike's fields by position. All four are doubles, so a changed
// order would still compile and silently swap entries. They stay in the entry unit; nothing is
// converted here.
ExistingBike ReadExistingBike(const ExistingBikeTexts& texts) {
    return {ParseNumber(texts.TopTubeHeight).value_or(0), ParseNumber(texts.BottomBracketHeight).value_or(0),
            ParseNumber(texts.TopTubeLength).value_or(0), ParseNumber(texts.SeatTubeAngle).value_or(0)};
}

QString CalculatorDistanceText(const ExistingBikeTexts& texts) {
    return CalculatorDistanceText(ReadExistingBike(texts));
}

// Heights of 800 and 270 give 530. A top tube less than 1 unit above the bottom bracket gives a
// text that ValidateSeatTubeAngle then refuses.
QString CalculatorDistanceText(const ExistingBike& bike) {
    return GeneralNumber(bike.TopTubeHeight - bike.BottomBracketHeight);
}

QString SeatTubeAngleUnitName(const Session& s) {
    return QString::fromLatin1(UnitRowByFactor(s.BikeSetupUnitFactor).text);
}

// Text1 and Text2 are the calculator's own fields here, not the result fields of the same names in
// BikeSetupResultContents. The distance is checked first, so it is the one reported when both
// fail.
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
    // The unit cancels out in the ratio, but both legs must share one. Two zero legs would divide
    // 0 by 0; ValidateSeatTubeAngle requires at least 1 for each.
    return ArcSin(TTBBDistance / YourSeatTubeLength(TTBBDistance, YourSeatTubeOffset));
}

QString SeatTubeAngleText(double TTBBDistance, double YourSeatTubeOffset) {
    // Converted to degrees before rounding, so the two decimals are those of the degrees. Legs of
    // 520 and 160 give about 72.897, rounded to 72.90; the general format drops the trailing zero
    // and leaves 72.9.
    return GeneralNumber(RoundHalfEven(Degrees(YourSeatTubeAngleR(TTBBDistance, YourSeatTubeOffset)), 2));
}
