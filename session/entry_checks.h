// What the windows' entry checks say beyond "Please Provide …": a field that holds text which is no number on
// this desktop, and a seat tube angle that leans forward. Every check that parses a number or an angle uses these.
#pragma once

#include <QString>

// Says that the field expects a number written with the desktop's decimal separator, with an example ("80,5" on
// a German desktop), so a fitter who typed "80.5" there is not told the field is empty.
QString NumberExpectedMessage(const QString& fieldName);

// The message of a failed check: NumberExpectedMessage when the field holds text that is no number on this
// desktop, else `missing` (an empty field, or a number out of range).
QString EntryCheckMessage(const QString& text, const QString& missing, const QString& fieldName);

// A seat tube at 90 degrees or more stands upright or leans forward: no bicycle's, and the formulas would give
// reversed advice or no frame.
inline constexpr double kSteepestSeatTubeDegrees = 90;
bool SeatTubeAngleTooSteep(double degrees);
QString SeatTubeAngleTooSteepMessage();
