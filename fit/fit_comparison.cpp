// The comparison's rows: the report's values first (what the fitter sets on the bike), then the choices and the
// measurements they came from. Numbers are written as the report writes them, in mm, degrees or cm.
#include "fit/fit_comparison.h"

#include "fit/preference_lists.h"
#include "session/numbers.h"

#include <cmath>

namespace {

// How a value's change is said.
enum class Kind { Height, Length, Angle, Reading, Choice, Text };

struct ComparedValue {
    const char* label;
    const char* column;
    Kind kind;
    const char* unit;  // after the number: " mm", "°", " cm"
};

constexpr ComparedValue kValues[] = {
    {"Saddle height", "SaddleHeight", Kind::Height, " mm"},
    {"Saddle to top tube", "SaddleToTopTube", Kind::Height, " mm"},
    {"Top tube height", "TopTubeHeight", Kind::Height, " mm"},
    {"Bottom bracket height", "BottomBracketHeight", Kind::Height, " mm"},
    {"Seat tube length", "SeatTubeLength", Kind::Length, " mm"},
    {"Seat tube angle", "SeatTubeAngle", Kind::Angle, "°"},
    {"Seat tube offset", "SeatTubeOffset", Kind::Length, " mm"},
    {"Top tube length", "TopTubeLength", Kind::Length, " mm"},
    {"Stem length", "StemLength", Kind::Length, " mm"},
    {"Stem rise", "StemRise", Kind::Height, " mm"},
    {"Crank length", "CrankLength", Kind::Length, " mm"},
    {"Crank RPM", "CrankRpm", Kind::Text, ""},
    {"Lumbrod setback", "LumbrodSetback", Kind::Reading, " cm"},
    {"Lumbrod saddle height", "LumbrodSaddleHeight", Kind::Reading, " cm"},
    {"Lumbrod handlebar reach", "LumbrodHandlebarReach", Kind::Reading, " cm"},
    {"Lumbrod angle", "LumbrodHandlebarAngle", Kind::Reading, "°"},
    {"Suggested crank length from", "SuggestedCrankLengthMin", Kind::Length, " mm"},
    {"Suggested crank length to", "SuggestedCrankLengthMax", Kind::Length, " mm"},
    {"Suggested seat tube angle", "SuggestedSeatTubeAngle", Kind::Angle, "°"},
    {"Crotch height", "CrotchHt", Kind::Length, " mm"},
    {"Knee height", "KneeHt", Kind::Length, " mm"},
    {"Thigh", "Thigh", Kind::Length, " mm"},
    {"Hip height", "HipHt", Kind::Length, " mm"},
    {"Trunk", "Trunk", Kind::Length, " mm"},
    {"Arm", "Arm", Kind::Length, " mm"},
};

// Tenths are as fine as a fitter sets anything.
QString Number(double value) {
    return GeneralNumber(RoundHalfEven(value, 1));
}

QString Shown(const QVariantMap& fit, const ComparedValue& value) {
    const QVariant stored = fit.value(QString::fromLatin1(value.column));
    if (!stored.isValid() || stored.isNull()) {
        return {};
    }
    if (value.kind == Kind::Text) {
        return stored.toString();
    }
    return Number(stored.toDouble()) + QString::fromUtf8(value.unit);
}

QString Change(const QVariantMap& older, const QVariantMap& newer, const ComparedValue& value) {
    const QString column = QString::fromLatin1(value.column);
    if (older.isEmpty() || newer.isEmpty()) {
        return {};
    }
    if (value.kind == Kind::Text) {
        return older.value(column).toString() == newer.value(column).toString() ? QString() : QStringLiteral("changed");
    }
    const double difference = RoundHalfEven(newer.value(column).toDouble() - older.value(column).toDouble(), 1);
    if (difference == 0 || std::isnan(difference)) {
        return {};
    }
    const QString amount = Number(std::fabs(difference)) + QString::fromUtf8(value.unit);
    const bool more = difference > 0;
    switch (value.kind) {
        case Kind::Height:
            return (more ? QStringLiteral("up ") : QStringLiteral("down ")) + amount;
        case Kind::Length:
            return amount + (more ? QStringLiteral(" longer") : QStringLiteral(" shorter"));
        case Kind::Angle:
            return amount + (more ? QStringLiteral(" steeper") : QStringLiteral(" slacker"));
        default:
            return (more ? QStringLiteral("+") : QStringLiteral("-")) + amount;
    }
}

QString Choice(const QVariantMap& fit, const PreferenceList& list) {
    bool ok = false;
    const int position = fit.value(QString::fromLatin1(list.sessionName)).toInt(&ok);
    if (!ok || position < 0 || position >= static_cast<int>(list.items.size())) {
        return {};
    }
    return QString::fromLatin1(list.items[static_cast<std::size_t>(position)].text).trimmed();
}

}  // namespace

std::vector<FitComparisonRow> CompareFits(const QVariantMap& older, const QVariantMap& newer) {
    std::vector<FitComparisonRow> rows;
    for (const ComparedValue& value : kValues) {
        rows.push_back(
            {QString::fromUtf8(value.label), Shown(older, value), Shown(newer, value), Change(older, newer, value)});
        if (QLatin1String(value.column) == QLatin1String("LumbrodHandlebarAngle")) {
            // The choices follow the report's values: they explain most of the changes above.
            for (const PreferenceList* list : kPreferenceLists) {
                const QString label = QStringLiteral("Chosen ") + QString::fromLatin1(list->name);
                const QString was = Choice(older, *list);
                const QString is = Choice(newer, *list);
                const bool both = !older.isEmpty() && !newer.isEmpty();
                rows.push_back({label, was, is, both && was != is ? QStringLiteral("changed") : QString()});
            }
        }
    }
    return rows;
}
