// The fit history's record of a fit.
#include "fit/fit_record.h"

#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "fit/size_data.h"
#include "session/angles.h"
#include "session/session.h"

#include <array>

namespace {

// The report's values by the history's names, in the report's order (Text1 .. Text16).
constexpr std::array<const char*, kSizeDataFieldCount> kReportColumns{
    "TopTubeHeight",        "BottomBracketHeight", "SeatTubeLength", "SeatTubeAngle",       "SeatTubeOffset",
    "TopTubeLength",        "StemLength",          "StemRise",       "CrankLength",         "CrankRpm",
    "SaddleHeight",         "SaddleToTopTube",     "LumbrodSetback", "LumbrodSaddleHeight", "LumbrodHandlebarReach",
    "LumbrodHandlebarAngle"};

}  // namespace

QVariantMap FitRecord(const Session& s, const QVariant& riderId, const QDateTime& at) {
    QVariantMap fit{{QStringLiteral("RiderID"), riderId},
                    {QStringLiteral("FittedAt"), at.toString(QString::fromLatin1(kFittedAtFormat))},
                    {QStringLiteral("CrotchHt"), s.CrotchHt},
                    {QStringLiteral("KneeHt"), s.KneeHt},
                    {QStringLiteral("Thigh"), s.Thigh},
                    {QStringLiteral("HipHt"), s.HipHt},
                    {QStringLiteral("Trunk"), s.Trunk},
                    {QStringLiteral("Arm"), s.Arm},
                    {QStringLiteral("SuggestedCrankLengthMin"), SuggestedCrankLengthMin(s)},
                    {QStringLiteral("SuggestedCrankLengthMax"), SuggestedCrankLengthMax(s)},
                    {QStringLiteral("SuggestedSeatTubeAngle"), Degrees(SuggestedSeatTubeAngleR(s))}};
    for (const PreferenceList* list : kPreferenceLists) {
        fit.insert(QString::fromLatin1(list->sessionName), static_cast<int>(list->position(s)));
    }
    const SizeDataValues report = SizeDataValuesOf(s);
    for (std::size_t i = 0; i < kReportColumns.size(); ++i) {
        const QString column = QString::fromLatin1(kReportColumns[i]);
        fit.insert(column,
                   kSizeDataRows[i].shownAs == ShownAs::AsIs ? QVariant(report.cadence) : QVariant(report.values[i]));
    }
    return fit;
}

bool StoredPreferencePositions(const QVariantMap& fit, std::array<int, 8>& positions) {
    for (std::size_t i = 0; i < kPreferenceLists.size(); ++i) {
        const PreferenceList& list = *kPreferenceLists[i];
        bool ok = false;
        const int position = fit.value(QString::fromLatin1(list.sessionName)).toInt(&ok);
        if (!ok || position < 0 || position >= static_cast<int>(list.items.size())) {
            return false;
        }
        positions[i] = position;
    }
    return true;
}
