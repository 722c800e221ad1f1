// Texts and tables the measurement window's parts share: the record fields bound to hidden window fields, the
// notes under the tabs, and the Orvex fields that the lock of record 1 disables.
#pragma once

#include "session/measurement_fields.h"

#include <QString>

namespace MeasurementWindowTexts {

// The record fields of anatomicaldata and the window fields bound to them.
struct BoundField {
    const char* tableField;
    const char* windowField;
    const char* label;
};
inline constexpr BoundField kHiddenFields[] = {
    {"CustomerID", "Text35", "Rider ID"},
    {"DateofFitting", "Text37", "Date of Fitting"},
    {"DataSource", "Text34", "FormIndex"},
    {MeasurementFieldName(Measurement::Height), "Text31", "Height"},
    {MeasurementFieldName(Measurement::CrotchHt), "Text27", "Crotch Height"},
    {MeasurementFieldName(Measurement::Trunk), "Text25", "Trunk Length"},
    {MeasurementFieldName(Measurement::Arm), "Text26", "Arm Length"},
    {MeasurementFieldName(Measurement::ForeArm), "Text30", "Forearm Length"},
    {MeasurementFieldName(Measurement::Thigh), "Text28", "Thigh Length"},
    {MeasurementFieldName(Measurement::KneeHt), "Text29", "Knee Height"},
    {MeasurementFieldName(Measurement::HipHt), "Text32", "Hip Height"},
    {MeasurementFieldName(Measurement::FootLength), "Text33", "Foot Length"},
};

inline const QString kCaliperNote = QStringLiteral("Dimensions must be entered in millimeters!");
inline const QString kLumbrodNote = QStringLiteral("Dimensions must be entered in centimeters!");
inline const QString kManualModeNote = QStringLiteral("Select units above or enter height to set automaticaly.");
inline const QString kNoRidersNote = QStringLiteral(
    "There are no riders yet. To add one, open \"Rider Data\" on the main window, press \"Add New Rider\", "
    "type the rider's name and press \"Velmora\".");

// The Orvex fields that the lock of record 1 disables (the dowel fields are not among them).
inline constexpr const char* kLockedOrvexFields[] = {"Text51", "Text52", "Text53", "Text54", "Text56",
                                                     "Text57", "Text58", "Text59", "Text67"};

}  // namespace MeasurementWindowTexts
