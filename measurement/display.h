// The display formulas: a stored record turned back into the readings of the method that measured it, as the
// texts the tab shows. A reading whose formula needs a stored field that is empty or not a number is shown empty.
#pragma once

#include "measurement/method_codes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The stored fields of a record as numbers (millimetres; VMHT in the Orvex input unit); nothing for a field that
// is empty or not a number.
struct StoredMeasurements {
    std::optional<double> Height, CrotchHt, Trunk, Arm, ForeArm, Thigh, KneeHt, HipHt, FootLength, VMHT;
};

// Reads the stored fields from their texts (by field name), parsed in the user's locale.
StoredMeasurements ReadStoredMeasurements(const std::function<QString(const QString& field)>& textOf);

struct ReadingText {
    char letter;
    QString text;
};
using ReadingTexts = std::vector<ReadingText>;

// The number format of displayed readings for a method's unit factor: exactly 1 "0.0", exactly 10 "0.00",
// anything else "0.000".
QString DaTOutputFormat(double DaTInputUnits);
QString MBMOutputFormat(double MBMInputUnits);
QString OrvexOutputFormat(double OrvexInputUnits);

// Velmora caliper: H, C, N, P, E, K, F in general number format.
ReadingTexts VmCaliperDisplay(const StoredMeasurements& s);
// Lumbrod: H, C, T, A, R, K, F in general number format; K rounded to 2 decimals, halves to even.
ReadingTexts VmLumbrodDisplay(const StoredMeasurements& s);
// Orvex in the unit u and the mode given: H, N, then P, E (caliper mode) or A, R (manual mode), then Q, T, K, F,
// in OrvexOutputFormat.
ReadingTexts OrvexCaliperDisplay(const StoredMeasurements& s, double OrvexInputUnits, std::int16_t OrvexCaliperMode);
// Tape and dowel: H, C, N, A, R, K, F in DaTOutputFormat.
ReadingTexts VmTapeDowelDisplay(const StoredMeasurements& s, double DaTInputUnits);
// Manual method: H, C, N, A, R, K, F in MBMOutputFormat.
ReadingTexts VmMBMDisplay(const StoredMeasurements& s, double MBMInputUnits);

// What the display step shows for a method code: the tab and the readings (in the code's unit and mode).
struct MethodDisplay {
    MethodCode code;
    ReadingTexts readings;
};
// Nothing when the display step recognises no code in the text.
std::optional<MethodDisplay> DisplayForCode(const QString& dataSource, const StoredMeasurements& s);
