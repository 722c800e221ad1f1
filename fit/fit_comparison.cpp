// The comparison's rows: the report's values first (what the fitter sets on the bike), then the choices and the
// measurements they came from. Numbers are written as the report writes them, in mm, degrees or cm.
#include "fit/fit_comparison.h"

#include "fit/fit_record.h"
#include "fit/preference_lists.h"
#include "session/numbers.h"

#include <cmath>

namespace {

// How a value's change is said.
enum class Kind { Height, Length, Angle, Reading, Choice, Text };

// One row of the comparison: the column finds the stored value, the kind picks the wording of its
// change. The unit is appended directly to the number, so it carries its own leading space where
// one is wanted.
struct ComparedValue {
    const char* label;
    FitColumn column;
    Kind kind;
    const char* unit;  // after the number: " mm", "°", " cm"
};

// The order here is the order of the rows. The Lumbrod angle entry also marks where CompareFits
// inserts the choices, so without it they would not appear.
constexpr ComparedValue kValues[] = {
    {"Saddle height", FitColumn::SaddleHeight, Kind::Height, " mm"},
    {"Saddle to top tube", FitColumn::SaddleToTopTube, Kind::Height, " mm"},
    {"Top tube height", FitColumn::TopTubeHeight, Kind::Height, " mm"},
    {"Bottom bracket height", FitColumn::BottomBracketHeight, Kind::Height, " mm"},
    {"Seat tube length", FitColumn::SeatTubeLength, Kind::Length, " mm"},
    {"Seat tube angle", FitColumn::SeatTubeAngle, Kind::Angle, "°"},
    {"Seat tube offset", FitColumn::SeatTubeOffset, Kind::Length, " mm"},
    {"Top tube length", FitColumn::TopTubeLength, Kind::Length, " mm"},
    {"Stem length", FitColumn::StemLength, Kind::Length, " mm"},
    {"Stem rise", FitColumn::StemRise, Kind::Height, " mm"},
    {"Crank length", FitColumn::CrankLength, Kind::Length, " mm"},
    {"Crank RPM", FitColumn::CrankRpm, Kind::Text, ""},
    {"Lumbrod setback", FitColumn::LumbrodSetback, Kind::Reading, " cm"},
    {"Lumbrod saddle height", FitColumn::LumbrodSaddleHeight, Kind::Reading, " cm"},
    {"Lumbrod handlebar reach", FitColumn::LumbrodHandlebarReach, Kind::Reading, " cm"},
    {"Lumbrod angle", FitColumn::LumbrodHandlebarAngle, Kind::Reading, "°"},
    {"Suggested crank length from", FitColumn::SuggestedCrankLengthMin, Kind::Length, " mm"},
    {"Suggested crank length to", FitColumn::SuggestedCrankLengthMax, Kind::Length, " mm"},
    {"Suggested seat tube angle", FitColumn::SuggestedSeatTubeAngle, Kind::Angle, "°"},
    {"Crotch height", FitColumn::CrotchHt, Kind::Length, " mm"},
    {"Knee height", FitColumn::KneeHt, Kind::Length, " mm"},
    {"Thigh", FitColumn::Thigh, Kind::Length, " mm"},
    {"Hip height", FitColumn::HipHt, Kind::Length, " mm"},
    {"Trunk", FitColumn::Trunk, Kind::Length, " mm"},
    {"Arm", FitColumn::Arm, Kind::Length, " mm"},
};

// Tenths are as fine as a fitter sets anything.
QString Number(double value) {
    return GeneralNumber(RoundHalfEven(value, 1));
}

// A missing or null value gives an empty text, so an empty fit yields a blank column without a
// check of its own.
QString Shown(const QVariantMap& fit, const ComparedValue& value) {
    const QVariant stored = fit.value(FitColumnName(value.column));
    if (!stored.isValid() || stored.isNull()) {
        return {};
    }
    if (value.kind == Kind::Text) {
        return stored.toString();
    }
    return Number(stored.toDouble()) + QString::fromUtf8(value.unit);
}

QString Change(const QVariantMap& older, const QVariantMap& newer, const ComparedValue& value) {
    const QString column = FitColumnName(value.column);
    if (older.isEmpty() || newer.isEmpty()) {
        return {};
    }
    // Texts have no amount or direction, so they are only compared for equality.
    if (value.kind == Kind::Text) {
        return older.value(column).toString() == newer.value(column).toString() ? QString() : QStringLiteral("changed");
    }
    // From the values as shown, to the tenth: a change the two shown numbers contradict is never said.
    const double difference = RoundHalfEven(
        RoundHalfEven(newer.value(column).toDouble(), 1) - RoundHalfEven(older.value(column).toDouble(), 1), 1);
    // NaN is unequal to 0 and not greater than 0, so without its own test it would be worded as a
    // decrease.
    if (difference == 0 || std::isnan(difference)) {
        return {};
    }
    // Only the size goes into the amount; the direction is in the words. A height from 745 to 751
    // gives "up 6 mm", a length from 120 to 110 gives "10 mm shorter".
    const QString amount = Number(std::fabs(difference)) + QString::fromUtf8(value.unit);
    const bool more = difference > 0;
    switch (value.kind) {
        case Kind::Height:
            return (more ? QStringLiteral("up ") : QStringLiteral("down ")) + amount;
        case Kind::Length:
            return amount + (more ? QStringLiteral(" longer") : QStringLiteral(" shorter"));
        case Kind::Angle:
            return amount + (more ? QStringLiteral(" steeper") : QStringLiteral(" slacker"));
        // Of the kinds in kValues only Reading arrives here: a reading from 62.5 to 61 cm gives
        // "-1.5 cm".
        default:
            return (more ? QStringLiteral("+") : QStringLiteral("-")) + amount;
    }
}

// Turns the list position stored under the list's session name into the item's text, or an empty
// text when the position is missing or outside the list.
QString Choice(const QVariantMap& fit, const PreferenceList& list) {
    bool ok = false;
    const int position = fit.value(QString::fromLatin1(list.sessionName)).toInt(&ok);
    // A failed conversion returns 0, which is also a valid first position, so ok must be checked
    // to tell them apart. The range check has to come before the items are indexed.
    if (!ok || position < 0 || position >= static_cast<int>(list.items.size())) {
        return {};
    }
    return QString::fromLatin1(list.items[static_cast<std::size_t>(position)].text).trimmed();
}

}  // namespace

// Every entry gets its row even when both texts are blank, so the set and order of rows do not
// depend on which fits are given.
std::vector<FitComparisonRow> CompareFits(const QVariantMap& older, const QVariantMap& newer) {
    std::vector<FitComparisonRow> rows;
    for (const ComparedValue& value : kValues) {
        rows.push_back(
            {QString::fromUtf8(value.label), Shown(older, value), Shown(newer, value), Change(older, newer, value)});
        // This column occurs once in kValues, so the choices are inserted once.
        if (value.column == FitColumn::LumbrodHandlebarAngle) {
            // The choices follow the report's values: they explain most of the changes above.
            for (const PreferenceList* list : kPreferenceLists) {
                const QString label = QStringLiteral("Chosen ") + QString::fromLatin1(list->name);
                const QString was = Choice(older, *list);
                const QString is = Choice(newer, *list);
                const bool both = !older.isEmpty() && !newer.isEmpty();
                // The item texts are compared, not the positions. With one fit empty its text is
                // blank and would differ from any real choice, hence the test that both fits hold
                // data.
                rows.push_back({label, was, is, both && was != is ? QStringLiteral("changed") : QString()});
            }
        }
    }
    return rows;
}
