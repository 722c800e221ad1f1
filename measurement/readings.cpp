// Reading tables of the five methods and the check messages.
#include "measurement/readings.h"

#include "session/entry_checks.h"
#include "session/numbers.h"

namespace {

// Holds the fixed reading tables of the five methods and derives from them what a calculate button
// checks. Reading builds one table row from Latin-1 literals, MethodReadings picks a method's
// table, and ReadingChecks narrows the Orvex table to the mode in use and adds the seat height.
// For each row, ParseReading decides whether the typed text is usable and CheckMessageFor turns
// the row's check key into the message and title to show. The tables are built once and never
// altered, so the order of their rows is also the order of the checks.
ReadingDef Reading(char letter, const char* field, const char* label, const char* key, const char* tip = "",
                   OrvexModes modes = OrvexModes::Both) {
    return {letter,
            QString::fromLatin1(field),
            QString::fromLatin1(label),
            QString::fromLatin1(key),
            QString::fromLatin1(tip),
            modes};
}

}  // namespace

// The tables are function statics, all five filled on the first call whichever method is asked
// for. The returned reference stays valid for the rest of the run, so callers can keep it without
// copying. Field names do not repeat between methods, which lets one window hold the fields of all
// the tabs.
const std::vector<ReadingDef>& MethodReadings(MeasuringMethod method) {
    static const std::vector<ReadingDef> caliper{
        Reading('H', "Text1", "Height", "Rider Height"),
        Reading('C', "Text2", "Crotch Height", "Crotch Height"),
        Reading('N', "Text3", "Sternal Notch Height", "Sternal Notch Height"),
        Reading('P', "Text4", "Hand Height", "Hand Height"),
        Reading('E', "Text5", "Elbow Height", "Elbow Height"),
        Reading('K', "Text6", "Top Knee Height", "Top Knee Height"),
        Reading('F', "Text7", "Foot Length", "Foot Length"),
    };
    // The label and the check key can differ: here the tab says "Fore Arm Length" while the
    // message says "Forearm Length". Changing a label therefore leaves the message as it was.
    static const std::vector<ReadingDef> lumbrod{
        Reading('H', "Text8", "Height", "Rider Height"),
        Reading('C', "Text9", "Crotch Height", "Crotch Height"),
        Reading('T', "Text10", "Torso Length", "Torso Length"),
        Reading('A', "Text11", "Arm Length", "Arm Length"),
        Reading('R', "Text12", "Fore Arm Length", "Forearm Length"),
        Reading('K', "Text13", "Top Knee Height", "Top Knee Height"),
        Reading('F', "Text14", "Foot Length", "Foot Length"),
    };
    // A letter has meaning only together with its method: 'T' is the torso length in the Lumbrod
    // table but the thigh height here. The hand and elbow rows are limited to caliper mode and the
    // arm and forearm rows to manual mode; rows without a mode argument belong to both.
    static const std::vector<ReadingDef> orvex{
        Reading('H', "Text51", "Height", "Rider Height", "Use top caliper bar for this measurement."),
        Reading('N', "Text52", "Sternal Notch Height", "Sternal Notch Height",
                "Use top caliper bar for this measurement"),
        Reading('P', "Text53", "Hand Height", "Hand Height",
                "Grip lower bar while shoulder joint is in contact 45 degrees below the center of upper bar.",
                OrvexModes::CaliperOnly),
        Reading('E', "Text54", "Elbow Height", "Elbow Height", "Grip upper bar and slide lower bar up to elbow.",
                OrvexModes::CaliperOnly),
        Reading('A', "Text55", "Arm Length", "Arm Length", "Distance from shoulder joint to closest edge of dowel.",
                OrvexModes::ManualOnly),
        Reading('R', "Text64", "Forearm Length", "Forearm Length", "Distance from table to lower edge of dowel.",
                OrvexModes::ManualOnly),
        Reading('Q', "Text56", "Seated Height", "Seated Height", "Use lower bar for this measurement"),
        Reading('T', "Text57", "Top of Thigh When Seated", "Thigh Height", "Use lower bar for this measurement."),
        Reading('K', "Text58", "Knee Center Height", "Knee Height",
                "Place center of lower bar even with the center of the knee at the side of the knee."),
        Reading('F', "Text59", "Foot Length", "Foot Length", "Measure foot length using the scale on the floor."),
    };
    // These rows have the same letters and check keys as the manual table below, but their own
    // fields, so a value typed on one tab is not read for the other.
    static const std::vector<ReadingDef> tapeDowel{
        Reading('H', "Text22", "Height", "Rider Height"),
        Reading('C', "Text23", "Crotch Height", "Crotch Height"),
        Reading('N', "Text24", "Sternal Notch Height", "Sternal Notch Height"),
        Reading('A', "Text40", "Arm Length", "Arm Length"),
        Reading('R', "Text41", "Forearm Length", "Forearm Length"),
        Reading('K', "Text42", "Top Knee Height", "Top Knee Height"),
        Reading('F', "Text43", "Foot Length", "Foot Length"),
    };
    static const std::vector<ReadingDef> manual{
        Reading('H', "Text15", "Height", "Rider Height"),
        Reading('C', "Text16", "Crotch Height", "Crotch Height"),
        Reading('N', "Text17", "Sternal Notch Height", "Sternal Notch Height"),
        Reading('A', "Text18", "Arm Length", "Arm Length"),
        Reading('R', "Text19", "Forearm Length", "Forearm Length"),
        Reading('K', "Text20", "Top Knee Height", "Top Knee Height"),
        Reading('F', "Text21", "Foot Length", "Foot Length"),
    };
    switch (method) {
        case MeasuringMethod::Caliper:
            return caliper;
        case MeasuringMethod::Lumbrod:
            return lumbrod;
        case MeasuringMethod::Orvex:
            return orvex;
        case MeasuringMethod::TapeDowel:
            return tapeDowel;
        case MeasuringMethod::Manual:
            return manual;
    }
    // Reached only by a value outside the enumeration, for instance from a cast; the caliper table
    // then keeps the returned reference valid.
    return caliper;
}

// Returns a copy the caller may change without touching the shared table. The mode matters for the
// Orvex method alone; other methods get their whole table.
std::vector<ReadingDef> ReadingChecks(MeasuringMethod method, std::int16_t caliperMode) {
    if (method != MeasuringMethod::Orvex) {
        return MethodReadings(method);
    }
    // Names the group to leave out, not the one to keep, so rows marked Both pass in either mode.
    // With mode 1 the ten Orvex rows lose 'A' and 'R', and the seat height makes nine checks; any
    // other mode loses 'P' and 'E' instead.
    const OrvexModes hidden = caliperMode == 1 ? OrvexModes::ManualOnly : OrvexModes::CaliperOnly;
    std::vector<ReadingDef> checks;
    for (const ReadingDef& reading : MethodReadings(method)) {
        if (reading.modes != hidden) {
            checks.push_back(reading);
        }
    }
    // The same field and message in both modes; only the title differs.
    checks.push_back(
        Reading('S', "Text67", "Measuring Seat Height", caliperMode == 1 ? "Seat Height" : "Measuring Seat Height"));
    return checks;
}

std::optional<double> ParseReading(const QString& text) {
    const std::optional<double> number = ParseNumber(text);
    // The empty result is tested first because the value may not be read without it. Zero passes,
    // while -1 is refused.
    if (!number || *number < 0) {
        return std::nullopt;
    }
    return number;
}

CheckMessage CheckMessageFor(const QString& key, const QString& text) {
    // Both seat height keys lead to one wording. Without this case the caliper mode's key would
    // give "Please Provide Seat Height." and the two modes would ask for the same field
    // differently.
    const bool seatHeight = key == QLatin1String("Seat Height") || key == QLatin1String("Measuring Seat Height");
    const QString missing = seatHeight ? QStringLiteral("Please Provide Measuring Seat Height.")
                                       : QStringLiteral("Please Provide %1.").arg(key);
    // The wording for a missing entry is handed over together with the field's text, so
    // EntryCheckMessage can choose the message by what was typed. The title is the key itself,
    // which keeps the two seat height titles apart.
    return {EntryCheckMessage(text, missing, key), key};
}
