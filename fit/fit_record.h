// A computed fit as the record the fit history keeps: the measurements, the eight list positions, the suggestions
// and the size data report's values in mm, by the history's column names; and a stored fit's choices back.
#pragma once

#include "fit/preference_lists.h"
#include "fit/size_data.h"
#include "session/measurement_fields.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <cstddef>
#include <string_view>

struct Session;

// The values a stored fit keeps, in the fit history's column order after ID, RiderID and FittedAt: the measurements
// the fit used, the eight list positions, the suggestions, and the size data report's values in the report's order.
enum class FitColumn : std::size_t {
    CrotchHt,
    KneeHt,
    Thigh,
    HipHt,
    Trunk,
    Arm,
    CrankLengthIndex,
    CrankRpmIndex,
    SeatTubeAngleIndex,
    GroundClearanceIndex,
    BackFlexIndex,
    StemLengthIndex,
    StemRiseIndex,
    StackHeightIndex,
    SuggestedCrankLengthMin,
    SuggestedCrankLengthMax,
    SuggestedSeatTubeAngle,
    TopTubeHeight,
    BottomBracketHeight,
    SeatTubeLength,
    SeatTubeAngle,
    SeatTubeOffset,
    TopTubeLength,
    StemLength,
    StemRise,
    CrankLength,
    CrankRpm,
    SaddleHeight,
    SaddleToTopTube,
    LumbrodSetback,
    LumbrodSaddleHeight,
    LumbrodHandlebarReach,
    LumbrodHandlebarAngle,
    Count
};
inline constexpr std::size_t kFitColumnCount = static_cast<std::size_t>(FitColumn::Count);

// The column names, the one list of them: the fit history table's layout is checked against it.
inline constexpr std::array<const char*, kFitColumnCount> kFitColumnNames{"CrotchHt",
                                                                          "KneeHt",
                                                                          "Thigh",
                                                                          "HipHt",
                                                                          "Trunk",
                                                                          "Arm",
                                                                          "CrankLengthIndex",
                                                                          "CrankRpmIndex",
                                                                          "SeatTubeAngleIndex",
                                                                          "GroundClearanceIndex",
                                                                          "BackFlexIndex",
                                                                          "StemLengthIndex",
                                                                          "StemRiseIndex",
                                                                          "StackHeightIndex",
                                                                          "SuggestedCrankLengthMin",
                                                                          "SuggestedCrankLengthMax",
                                                                          "SuggestedSeatTubeAngle",
                                                                          "TopTubeHeight",
                                                                          "BottomBracketHeight",
                                                                          "SeatTubeLength",
                                                                          "SeatTubeAngle",
                                                                          "SeatTubeOffset",
                                                                          "TopTubeLength",
                                                                          "StemLength",
                                                                          "StemRise",
                                                                          "CrankLength",
                                                                          "CrankRpm",
                                                                          "SaddleHeight",
                                                                          "SaddleToTopTube",
                                                                          "LumbrodSetback",
                                                                          "LumbrodSaddleHeight",
                                                                          "LumbrodHandlebarReach",
                                                                          "LumbrodHandlebarAngle"};

// The measurements keep their record names, the list positions the session's names for them, and the report's
// values its order.
inline constexpr std::size_t kFirstListColumn = static_cast<std::size_t>(FitColumn::CrankLengthIndex);
inline constexpr std::size_t kFirstReportColumn = static_cast<std::size_t>(FitColumn::TopTubeHeight);
static_assert([] {
    constexpr Measurement kKept[] = {Measurement::CrotchHt, Measurement::KneeHt, Measurement::Thigh,
                                     Measurement::HipHt,    Measurement::Trunk,  Measurement::Arm};
    for (std::size_t i = 0; i < std::size(kKept); ++i) {
        if (std::string_view(kFitColumnNames[i]) != MeasurementFieldName(kKept[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < kPreferenceLists.size(); ++i) {
        if (std::string_view(kFitColumnNames[kFirstListColumn + i]) != kPreferenceLists[i]->sessionName) {
            return false;
        }
    }
    return kFirstReportColumn + kSizeDataFieldCount == kFitColumnCount;
}());

inline QString FitColumnName(FitColumn column) {
    return QString::fromLatin1(kFitColumnNames[static_cast<std::size_t>(column)]);
}
// Every value column, in stored order.
QStringList FitColumnNames();

// Call after a successful CalculateFit, with the rider's ID in anatomicaldata.
QVariantMap FitRecord(const Session& session, const QVariant& riderId, const QDateTime& at);

// The eight list positions of a stored fit, in the order of the fit window's lists; false when one is missing or
// outside its list.
bool StoredPreferencePositions(const QVariantMap& fit, std::array<int, 8>& positions);

// True when two fits hold the same values in every value column (the measurements, the choices, the suggestions
// and the report), whatever their ID, rider and time: a fit read back from the history and the same fit computed
// again count as one.
bool SameFitValues(const QVariantMap& one, const QVariantMap& other);

// "yyyy-MM-dd HH:mm:ss": sorts as the times do.
inline constexpr const char* kFittedAtFormat = "yyyy-MM-dd HH:mm:ss";
