// "Calculate Fit" and "Calculate" (the suggested seat tube angle) with their guards: a rider whose measurements
// do not fit the model, or whose hand never comes down to the handlebar, gets a message instead of NaN or a hang.
// Errors are values; the fit window shows them with MessageBox::Show(parent, error.text, error.title).
#pragma once

#include "fit/fit_formulas.h"

#include <QString>

#include <array>
#include <optional>

struct Session;

enum class FitErrorKind {
    InvalidChoice,  // a list position names no item of its list (never from the fit window, whose lists set them)
    UndefinedFit,   // the measurements cannot close the model's triangles or give a value that cannot be computed
    BendLimit,      // the hand is still above the handlebar when the upper back would bend past horizontal
};

struct FitError {
    FitErrorKind kind;
    QString title;  // the message box title
    QString text;   // the message, naming the measurements and choices that do not fit
};

// The titles of the messages, for the window and for tests.
QString UndefinedFitTitle();   // "Measurements Do Not Fit"
QString BendLimitTitle();      // "Handlebar Out of Reach"
QString InvalidChoiceTitle();  // "Fit Preferences"

// The outcome of "Calculate Fit": the number of bend steps made, or the error and no fit.
struct FitOutcome {
    int bendSteps = 0;
    std::optional<FitError> error;
    // With a fit, every fit value of the fitted session (FitValues), as the last check computed them: whoever writes
    // them out need not compute them again.
    std::array<FitValue, kFitValueCount> values{};

    explicit operator bool() const { return !error.has_value(); }
};

// "Calculate Fit": sets LowerBackAngle, MidBackAngle and UpperBackAngle and bends the back forward until the hand
// is at or below the handlebar height. Before it changes anything it checks the list positions, that the leg
// triangles close (the seat tube angle suggestion's too, since the rider drawing uses its angle) and that the
// top tube stands above the bottom bracket; it gives up when a step would bend the upper back past horizontal;
// afterwards it checks that every fit value (FitValues) is finite. On any error the three back angles are left as
// they were. Needs BackFlexAngle set by BackFlexDegrees, as selecting the back flexibility list does.
// Every call sets the three back angles afresh before bending, so the same inputs give the same result.
FitOutcome CalculateFit(Session& session);

// The outcome of "Calculate": the suggested seat tube angle in degrees (the window shows it as "00.00").
struct SeatTubeAngleSuggestion {
    double degrees = 0;
    std::optional<FitError> error;

    explicit operator bool() const { return !error.has_value(); }
};
SeatTubeAngleSuggestion SuggestSeatTubeAngle(const Session& session);

// The checks on their own, in the order CalculateFit runs them; nothing when all pass.
std::optional<FitError> CheckPreferencePositions(const Session& session);
std::optional<FitError> CheckSeatTubeAngleModel(const Session& session);  // the triangle with the crank forward
std::optional<FitError> CheckLegModel(const Session& session);            // the triangle at the top of the stroke
std::optional<FitError> CheckSeatTubeLength(const Session& session);      // a seat tube longer than 0 mm
// With the back angles in place: the Lumbrod handlebar angle and every value of FitValues.
std::optional<FitError> CheckFitValues(const Session& session);
