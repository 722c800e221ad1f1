// What the bike setup window and its seat tube angle calculator show, as texts: the fitted column, the results
// of "Calculate Bike Setup", the entry checks with their messages, and the calculator's angle. The window, the
// calculator and velmora-cli all come through here.
#pragma once

#include "bikesetup/bike_comparison.h"
#include "session/numbers.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Session;

// A field by its control name and the text it receives.
struct FieldText {
    QString field;
    QString text;
    // A working value at the report's millimetre precision, which the window shows with `text` (the full number)
    // as its tool tip; empty for every other field.
    QString rounded = QString();
};

// "0.0", "0.00" or "0.000" for a unit factor of exactly 1, exactly 10, or anything else (25.4).
QString BikeSetupOutputFormat(const Session& s);
// "millimeters", "centimeters" or "inches", chosen the same way.
QString BikeSetupOutputString(const Session& s);
// The factor of a unit list position (the list has the size data report's rows).
double BikeSetupUnitFactorAt(int position);

// A field's content before it becomes text: `text` itself, or `number` written in the general format
// (GeneralNumber) or with `decimals` places ("0.0", "0.00", ...). Output that needs only the bytes writes the
// numbers without a QString each.
struct FieldContent {
    static constexpr int kText = -2;
    static constexpr int kGeneral = -1;
    QString field;
    QString text;
    double number = 0;
    int decimals = kText;
};
// The field's text, as FieldText carries it.
QString ShownText(const FieldContent& content);
// A number field's text as UTF-8 bytes appended to `out` (the same characters as ShownText).
void AppendShownNumber(std::string& out, const FieldContent& content, const NumberSymbols& symbols);

// The five fitted dimensions in the bike setup's unit, in the order they are written: Text23, Text25, Text21,
// Text22, Text24.
std::array<FieldText, 5> BikeSetupTargets(const Session& s);
std::array<FieldContent, 5> BikeSetupTargetContents(const Session& s);
// The caption of Text25 (Label39), by which the rider's fit sheet names the same reach.
inline constexpr const char* kHandlebarReachCaption = "Handlebar Reach";

// Whether the working values come with their text at the report's millimetre precision (`rounded`), which only the
// window shows.
enum class RoundedWorkingValues { Included, Left };

// What "Calculate Bike Setup" writes into the result and working fields, in its order (Text51 first, Text16 last).
std::vector<FieldText> BikeSetupResults(const Session& s, const ExistingBike& bike,
                                        RoundedWorkingValues rounded = RoundedWorkingValues::Included);
// The same fields' contents (the working values in the general format, in full).
std::vector<FieldContent> BikeSetupResultContents(const Session& s, const ExistingBike& bike);

// True when the advice cannot be built on this frame: the stem would be 0 mm long or less.
bool StemCannotBeBuilt(const Session& s, const ExistingBike& bike);
QString StemCannotBeBuiltNote();

// The advice of "Calculate Bike Setup" as the rider's fit sheet lists it (label, text): the saddle move, the saddle
// offset, the stem length and rise, in centimetres as the results show them, and the note when no stem fits.
std::vector<std::pair<QString, QString>> BikeSetupAdvice(const Session& s, const ExistingBike& bike);

// The four entries as typed.
struct ExistingBikeTexts {
    QString TopTubeHeight;        // Text45
    QString BottomBracketHeight;  // Text46
    QString TopTubeLength;        // Text48
    QString SeatTubeAngle;        // Text47
};

// The first entry that fails its check: its field, the message and the message box title.
struct EntryCheckFailure {
    QString field;
    QString message;
    QString title;
};

// The checks of "Seat Tube Angle Calculator" (the three lengths) and of "Calculate Bike Setup" (the four
// entries): each a number of at least 1, and the seat tube angle below 90 degrees.
std::optional<EntryCheckFailure> ValidateBikeSetup1(const ExistingBikeTexts& texts);
std::optional<EntryCheckFailure> ValidateBikeSetup2(const ExistingBikeTexts& texts);

// The entries as numbers (0 for a text that holds none; the checks run first).
ExistingBike ReadExistingBike(const ExistingBikeTexts& texts);

// What the calculator's first field receives: top tube height less bottom bracket height, as typed.
QString CalculatorDistanceText(const ExistingBikeTexts& texts);
// The same from the entries read beforehand (ReadExistingBike).
QString CalculatorDistanceText(const ExistingBike& bike);

// ---- The seat tube angle calculator ----

// "Millimeters", "Centimeters" or "Inches" after "Dimensions should be entered in".
QString SeatTubeAngleUnitName(const Session& s);
// The calculator's checks on its distance (Text1) and offset (Text2) texts.
std::optional<EntryCheckFailure> ValidateSeatTubeAngle(const QString& distance, const QString& offset);
// YourSeatTubeLength and YourSeatTubeAngleR of the calculator, from the two legs in one unit.
double YourSeatTubeLength(double TTBBDistance, double YourSeatTubeOffset);
double YourSeatTubeAngleR(double TTBBDistance, double YourSeatTubeOffset);
// Text3 after "Calculate Seat Tube Angle": the angle in degrees, halves to even at 2 decimals, general format.
QString SeatTubeAngleText(double TTBBDistance, double YourSeatTubeOffset);
