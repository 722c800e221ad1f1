// Method codes: the table the display step decodes and the code each calculate button writes.
#include "measurement/method_codes.h"

#include "session/numbers.h"

// Translates between the number stored with a measurement record and the method, unit position and
// Orvex mode it stands for. One table, built on the first call and shared afterwards, drives the
// reading direction: DecodeMethodCode searches it, and MethodName turns the entry found into
// display text. MethodCodeText works the other way without the table, joining digits, so a new
// method or unit position needs changes in both places to be readable again.
const std::array<MethodCode, 14>& MethodCodes() {
    static const std::array<MethodCode, 14> codes{{
        {1, MeasuringMethod::Caliper, -1, 0},
        {2, MeasuringMethod::Lumbrod, -1, 0},
        {301, MeasuringMethod::Orvex, 0, 1},
        {300, MeasuringMethod::Orvex, 0, 0},
        {310, MeasuringMethod::Orvex, 1, 0},
        {320, MeasuringMethod::Orvex, 2, 0},
        // Caliper mode after the height entry switched the hidden unit list to centimetres or inches.
        {311, MeasuringMethod::Orvex, 1, 1},
        {321, MeasuringMethod::Orvex, 2, 1},
        {40, MeasuringMethod::TapeDowel, 0, 0},
        {41, MeasuringMethod::TapeDowel, 1, 0},
        {42, MeasuringMethod::TapeDowel, 2, 0},
        {50, MeasuringMethod::Manual, 0, 0},
        {51, MeasuringMethod::Manual, 1, 0},
        {52, MeasuringMethod::Manual, 2, 0},
    }};
    return codes;
}

std::optional<MethodCode> DecodeMethodCode(const QString& dataSource) {
    const std::optional<double> number = ParseNumber(dataSource);
    if (!number) {
        return std::nullopt;
    }
    // The text is compared as a number, so 40.5 matches no entry and falls through to the empty
    // result.
    for (const MethodCode& code : MethodCodes()) {
        if (*number == code.code) {
            return code;
        }
    }
    return std::nullopt;
}

QString MethodName(const QString& dataSource) {
    const std::optional<MethodCode> code = DecodeMethodCode(dataSource);
    if (!code) {
        return QString();
    }
    switch (code->method) {
        case MeasuringMethod::Caliper:
            return QStringLiteral("Velmora Caliper");
        case MeasuringMethod::Lumbrod:
            return QStringLiteral("Lumbrod");
        case MeasuringMethod::Orvex:
            // The unit position plays no part in the name: 301, 311 and 321 are all shown as the
            // caliper mode.
            return code->caliperMode == 1 ? QStringLiteral("Orvex Caliper") : QStringLiteral("Orvex Manual");
        case MeasuringMethod::TapeDowel:
            return QStringLiteral("Tape and Dowel");
        case MeasuringMethod::Manual:
            return QStringLiteral("Manual Method");
    }
    return QString();
}

QString MethodCodeText(MeasuringMethod method, int unitPosition, std::int16_t caliperMode) {
    switch (method) {
        case MeasuringMethod::Caliper:
            return QStringLiteral("1");
        case MeasuringMethod::Lumbrod:
            return QStringLiteral("2");
        case MeasuringMethod::Orvex:
            // The first arg fills %1 and the second %2, so position 2 with mode 1 gives "321". The
            // table knows positions 0 to 2; position 3 with mode 0 would give "330", which
            // DecodeMethodCode does not recognise.
            return QStringLiteral("3%1%2").arg(unitPosition).arg(caliperMode);
        case MeasuringMethod::TapeDowel:
            return QStringLiteral("4%1").arg(unitPosition);
        case MeasuringMethod::Manual:
            return QStringLiteral("5%1").arg(unitPosition);
    }
    return {};
}
