// Entry check messages.
#include "session/entry_checks.h"

#include "session/numbers.h"

namespace {

constexpr double kExampleReading = 80.5;  // a length as fitters type it

}  // namespace

QString NumberExpectedMessage(const QString& fieldName) {
    // One arg() call fills all three places in a single pass, so a "%2" inside a field name stays
    // as it is.
    return QStringLiteral("%1 must be a number, written with this desktop's decimal separator \"%2\" (for example %3).")
        .arg(fieldName, LocaleNumberSymbols().decimalPoint, FormatNumber(kExampleReading, QStringLiteral("0.0")));
}

QString EntryCheckMessage(const QString& text, const QString& missing, const QString& fieldName) {
    // Blanks alone count as an empty field, so they give `missing`.
    const bool holdsOtherText = !text.trimmed().isEmpty() && !IsNumeric(text);
    return holdsOtherText ? NumberExpectedMessage(fieldName) : missing;
}

bool SeatTubeAngleTooSteep(double degrees) {
    // Exactly 90 is refused and 89.9 passes; a NaN compares false and passes too.
    return degrees >= kSteepestSeatTubeDegrees;
}

QString SeatTubeAngleTooSteepMessage() {
    return QStringLiteral("The Seat Tube Angle must be below 90\u00b0.");
}
