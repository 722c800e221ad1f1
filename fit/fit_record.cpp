// The fit history's record of a fit.
#include "fit/fit_record.h"

#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "fit/size_data.h"
#include "session/angles.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <cmath>

// Follows kFitColumnNames from front to back, so the list keeps the stored order. ID, RiderID and
// FittedAt are not in it.
QStringList FitColumnNames() {
    QStringList names;
    for (const char* name : kFitColumnNames) {
        names << QString::fromLatin1(name);
    }
    return names;
}

// Fills the record in three passes: measurements and suggestions by name, then the list positions
// and the report values by column offset. The suggestions are worked out anew from the session
// here, and the seat tube angle is turned from radians into degrees.
QVariantMap FitRecord(const Session& s, const QVariant& riderId, const QDateTime& at) {
    QVariantMap fit{{QStringLiteral("RiderID"), riderId},
                    {QStringLiteral("FittedAt"), at.toString(QString::fromLatin1(kFittedAtFormat))},
                    {FitColumnName(FitColumn::CrotchHt), s.CrotchHt},
                    {FitColumnName(FitColumn::KneeHt), s.KneeHt},
                    {FitColumnName(FitColumn::Thigh), s.Thigh},
                    {FitColumnName(FitColumn::HipHt), s.HipHt},
                    {FitColumnName(FitColumn::Trunk), s.Trunk},
                    {FitColumnName(FitColumn::Arm), s.Arm},
                    {FitColumnName(FitColumn::SuggestedCrankLengthMin), SuggestedCrankLengthMin(s)},
                    {FitColumnName(FitColumn::SuggestedCrankLengthMax), SuggestedCrankLengthMax(s)},
                    {FitColumnName(FitColumn::SuggestedSeatTubeAngle), Degrees(SuggestedSeatTubeAngleR(s))}};
    // List i belongs to column kFirstListColumn + i: list 0 goes to column 6, CrankLengthIndex,
    // and list 7 to column 13, StackHeightIndex. The header's static_assert stops the build when
    // the two orders drift apart.
    for (std::size_t i = 0; i < kPreferenceLists.size(); ++i) {
        fit.insert(QString::fromLatin1(kFitColumnNames[kFirstListColumn + i]),
                   static_cast<int>(kPreferenceLists[i]->position(s)));
    }
    const SizeDataValues report = SizeDataValuesOf(s);
    // Report row 0 lands in column 17, TopTubeHeight. The row shown AsIs takes its value from
    // report.cadence instead of the values array.
    for (std::size_t i = 0; i < kSizeDataFieldCount; ++i) {
        fit.insert(QString::fromLatin1(kFitColumnNames[kFirstReportColumn + i]),
                   kSizeDataRows[i].shownAs == ShownAs::AsIs ? QVariant(report.cadence) : QVariant(report.values[i]));
    }
    return fit;
}

// Positions are written as they pass, so after a false return the array may be partly filled and
// must not be used.
bool StoredPreferencePositions(const QVariantMap& fit, std::array<int, 8>& positions) {
    for (std::size_t i = 0; i < kPreferenceLists.size(); ++i) {
        const PreferenceList& list = *kPreferenceLists[i];
        bool ok = false;
        const int position = fit.value(QString::fromLatin1(kFitColumnNames[kFirstListColumn + i])).toInt(&ok);
        // A missing column gives an invalid QVariant, which leaves ok false. A list of five items
        // accepts 0 to 4.
        if (!ok || position < 0 || position >= static_cast<int>(list.items.size())) {
            return false;
        }
        positions[i] = position;
    }
    return true;
}

bool SameFitValues(const QVariantMap& one, const QVariantMap& other) {
    for (const char* name : kFitColumnNames) {
        const QVariant a = one.value(QString::fromLatin1(name));
        const QVariant b = other.value(QString::fromLatin1(name));
        // Null or missing on both sides counts as equal, on one side only as a difference.
        if (a.isNull() || b.isNull()) {
            if (a.isNull() != b.isNull()) {
                return false;
            }
            continue;
        }
        bool numberA = false;
        bool numberB = false;
        const double x = a.toDouble(&numberA);
        const double y = b.toDouble(&numberB);
        // Unless both values read as numbers, their texts must match exactly.
        if (!numberA || !numberB) {
            if (a.toString() != b.toString()) {
                return false;
            }
            continue;
        }
        // A database may hand a stored number back with its last binary digit changed.
        if (std::fabs(x - y) > 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)})) {
            // The tolerance grows with the values: 5e-7 at 500, but never below 1e-9.
            return false;
        }
    }
    return true;
}
