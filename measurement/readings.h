// The readings of each measuring method's tab (letter, field, label, help tip) and the checks a calculate button
// runs on them, with the message and title of each check. The window builds its tabs from these tables and the
// command line reports a reading that is not a number with the same message.
#pragma once

#include "measurement/method_codes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Which Orvex mode shows a reading.
enum class OrvexModes { Both, CaliperOnly, ManualOnly };

struct ReadingDef {
    char letter;       // the letter the conversions name the reading by
    QString field;     // the window field (objectName)
    QString label;     // its label on the tab
    QString checkKey;  // the check that tests it (CheckMessageFor)
    QString toolTip;   // empty when the field has none
    OrvexModes modes = OrvexModes::Both;
};

// Every reading field of a method's tab in the order the tab shows them (the Orvex tab has both hand/elbow and
// arm/forearm, one pair visible per mode). The Orvex measuring seat height is a record field, not listed here.
const std::vector<ReadingDef>& MethodReadings(MeasuringMethod method);

// The reading checks of a method's calculate button, in the order they run; for the Orvex method those of its mode
// followed by the measuring seat height (letter 'S', field `Text67`). The two name checks come after these.
std::vector<ReadingDef> ReadingChecks(MeasuringMethod method, std::int16_t caliperMode);

// The value of a reading's text: a number of 0 or more in the user's locale. A negative reading is no length a
// tape or caliper gives, so it fails its check exactly as a text that is not a number.
std::optional<double> ParseReading(const QString& text);

struct CheckMessage {
    QString text;
    QString title;
};

// The message of a check key, for example "Crotch Height" gives "Please Provide Crotch Height." titled
// "Crotch Height". Keys: the reading keys of the tables, "Seat Height", "Measuring Seat Height", "First Name",
// "Last Name".
// With the text the field holds: text that is no number on this desktop is told which decimal separator the field
// reads instead (NumberExpectedMessage).
CheckMessage CheckMessageFor(const QString& key, const QString& text = QString());
