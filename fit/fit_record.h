// A computed fit as the record the fit history keeps: the measurements, the eight list positions, the suggestions
// and the size data report's values in mm, by the history's column names; and a stored fit's choices back.
#pragma once

#include <QDateTime>
#include <QVariant>
#include <QVariantMap>

#include <array>

struct Session;

// Call after a successful CalculateFit, with the rider's ID in anatomicaldata.
QVariantMap FitRecord(const Session& session, const QVariant& riderId, const QDateTime& at);

// The eight list positions of a stored fit, in the order of the fit window's lists; false when one is missing or
// outside its list.
bool StoredPreferencePositions(const QVariantMap& fit, std::array<int, 8>& positions);

// "yyyy-MM-dd HH:mm:ss": sorts as the times do.
inline constexpr const char* kFittedAtFormat = "yyyy-MM-dd HH:mm:ss";
