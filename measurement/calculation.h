// What each calculate button of the measurement window computes: the nine stored measurements as the texts the
// record receives (general number format), the method code, and the crotch height handed to the fit session.
// The window and velmora-cli both come through here, so a reading is converted the same way in both.
#pragma once

#include "measurement/conversions.h"
#include "measurement/method_codes.h"
#include "measurement/readings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The nine calculated fields of anatomicaldata.
const QStringList& StoredMeasurementFields();

struct StoredFieldText {
    QString field;
    QString text;
};

struct Calculation {
    // The nine measurements in the order the button writes them: CrotchHt, Arm, Trunk, KneeHt, Thigh, HipHt,
    // ForeArm, Height, FootLength.
    std::vector<StoredFieldText> fields;
    QString DataSource;
    // The session's CrotchHt: the stored crotch height read back as a number; for the Orvex method the computed
    // crotch height (the record stores the seated height in its place).
    double SessionCrotchHt = 0;
    // False when a stored measurement is no finite length of 0 or more (readings far out of range, or readings
    // that contradict each other, such as a hand above the sternal notch).
    bool lengthsValid = true;

    QString text(const QString& field) const;
};

Calculation CaliperCalculation(const CaliperReadings& r);
Calculation LumbrodCalculation(const LumbrodReadings& r);
// The unit factor is that of the list position; FitSeatHeight is in the same unit as the readings.
Calculation OrvexCalculation(const OrvexReadings& r, int OrvexInputUnitsI, std::int16_t OrvexCaliperMode,
                             double FitSeatHeight);
Calculation TapeDowelCalculation(const TapeReadings& r, int DaTInputUnitsI);
Calculation ManualCalculation(const TapeReadings& r, int MBMInputUnitsI);

// A calculation from reading texts, as a calculate button takes them from its tab.
struct ReadingsInput {
    MeasuringMethod method = MeasuringMethod::Caliper;
    int unitPosition = 0;               // the method's unit list position (tape and dowel, manual, Orvex)
    std::int16_t caliperMode = 0;       // Orvex: 1 caliper mode, 0 manual mode
    std::function<QString(char)> text;  // the text of a reading by its letter; 'S' is the Orvex measuring seat height
};

struct ConversionOutcome {
    std::optional<Calculation> calculation;
    // The first reading, in the button's check order, whose text is not a number of 0 or more; no calculation then.
    std::optional<ReadingDef> failed;
    // Why readings that are numbers still give no measurements a rider can have, naming them; no calculation then.
    QString refused = {};
};

// The title of the message that refuses such readings.
inline const QString kRefusedReadingsTitle = QStringLiteral("Measurements");

// Parses each reading in the user's locale and calculates; stops at the first reading that is not a number of 0 or
// more.
ConversionOutcome ConvertReadings(const ReadingsInput& input);

// The unit list position a typed height implies: above 1000 millimetres (0), from 100 centimetres (1), below that
// inches (2).
int InputUnitForHeight(double height);
