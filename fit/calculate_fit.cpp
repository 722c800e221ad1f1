// "Calculate Fit" and "Calculate": the fit sequence with its guards against riders the model cannot place.
#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "session/angles.h"
#include "session/numbers.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace {

// An arc function's argument is usable only strictly inside (-1, 1); NaN and infinity (a zero divisor) are not.
bool InsideArcRange(double x) {
    return std::fabs(x) < 1;
}

QString Mm(double value) {
    return GeneralNumber(value) + QStringLiteral(" mm");
}

FitError Undefined(const QString& text) {
    return {FitErrorKind::UndefinedFit, UndefinedFitTitle(), text};
}

std::optional<FitError> CheckPosition(const Session& s, const PreferenceList& list) {
    const double position = list.position(s);
    if (IsListPosition(list, position)) {
        return std::nullopt;
    }
    const QString name = QString::fromLatin1(list.name);
    return FitError{FitErrorKind::InvalidChoice, InvalidChoiceTitle(),
                    QStringLiteral("The %1 position %2 is not in its list. Please choose the %1 again.")
                        .arg(name, GeneralNumber(position))};
}

// Leaves the three back angles as they were unless the fit is committed.
class BackAngleGuard {
public:
    explicit BackAngleGuard(Session& s)
        : m_session(s), m_lower(s.LowerBackAngle), m_mid(s.MidBackAngle), m_upper(s.UpperBackAngle) {}
    ~BackAngleGuard() {
        if (!m_committed) {
            m_session.LowerBackAngle = m_lower;
            m_session.MidBackAngle = m_mid;
            m_session.UpperBackAngle = m_upper;
        }
    }
    BackAngleGuard(const BackAngleGuard&) = delete;
    BackAngleGuard& operator=(const BackAngleGuard&) = delete;
    void commit() { m_committed = true; }

private:
    Session& m_session;
    double m_lower;
    double m_mid;
    double m_upper;
    bool m_committed = false;
};

FitError ValueCannotBeCalculated(const Session& s, const char* name) {
    return Undefined(QStringLiteral("The measurements (crotch height %1, knee height %2, thigh %3, hip height %4, "
                                    "trunk %5, arm %6) do not fit the model of the rider on the bicycle: %7 cannot "
                                    "be calculated. Please check the measurements.")
                         .arg(Mm(s.CrotchHt), Mm(s.KneeHt), Mm(s.Thigh), Mm(s.HipHt), Mm(s.Trunk), Mm(s.Arm),
                              QString::fromLatin1(name)));
}

}  // namespace

QString UndefinedFitTitle() {
    return QStringLiteral("Measurements Do Not Fit");
}

QString BendLimitTitle() {
    return QStringLiteral("Handlebar Out of Reach");
}

QString InvalidChoiceTitle() {
    return QStringLiteral("Fit Preferences");
}

std::optional<FitError> CheckPreferencePositions(const Session& s) {
    for (const PreferenceList* list : kPreferenceLists) {
        if (auto error = CheckPosition(s, *list)) {
            return error;
        }
    }
    return std::nullopt;
}

std::optional<FitError> CheckSeatTubeAngleModel(const Session& s) {
    for (const PreferenceList* list : {&kCrankLengthList, &kCrankRpmList}) {
        if (auto error = CheckPosition(s, *list)) {
            return error;
        }
    }
    // The triangle BB-knee-hip with the crank forward must close, and the law of sines must give an angle at the
    // BB short of a right angle; a zero thigh or a hip on the BB makes the arguments infinite and fails here too.
    if (!InsideArcRange(FrontKneeAngleCosine(s)) || !InsideArcRange(SeatTubeKneeAngleSine(s)) ||
        !InsideArcRange(BBKneeElevationSine(s))) {
        const QString rpm = QString::fromLatin1(kCrankRpmItems[static_cast<std::size_t>(s.CrankRpmIndex)].text);
        return Undefined(QStringLiteral("The thigh (%1), knee height (%2) and crank length (%3) cannot close the "
                                        "leg triangle with the crank forward at %4 rpm. Please check the thigh and "
                                        "knee height measurements, or choose another crank length or crank RPM.")
                             .arg(Mm(s.Thigh), Mm(s.KneeHt), Mm(SelectedCrankLength(s)), rpm));
    }
    return std::nullopt;
}

std::optional<FitError> CheckLegModel(const Session& s) {
    if (auto error = CheckPosition(s, kCrankLengthList)) {
        return error;
    }
    // At the top of the stroke the lower leg and crank lie in one line: the triangle hip-knee-BB closes only with
    // a crank shorter than the thigh and a knee height above zero.
    if (!InsideArcRange(TopKneeFlexAngleCosine(s)) || !InsideArcRange(TopHipAngleSine(s))) {
        return Undefined(QStringLiteral("The thigh (%1), knee height (%2) and crank length (%3) cannot close the "
                                        "leg triangle at the top of the pedal stroke. Please check the thigh and "
                                        "knee height measurements, or choose a shorter crank length.")
                             .arg(Mm(s.Thigh), Mm(s.KneeHt), Mm(SelectedCrankLength(s))));
    }
    return std::nullopt;
}

std::optional<FitError> CheckSeatTubeLength(const Session& s) {
    // The top tube must stand above the bottom bracket, or the frame has no seat tube at all. Both heights come
    // from the crotch height and the ground clearance (the crank length too, which the fitter rarely changes).
    if (!(FitSeatTubeLength(s) > 0)) {
        const QString clearance =
            QString::fromLatin1(kGroundClearanceItems[static_cast<std::size_t>(s.GroundClearanceIndex)].text);
        return Undefined(QStringLiteral("With a crotch height of %1 the top tube (%2) stands no higher than the "
                                        "bottom bracket (%3) that the ground clearance \"%4\" and the crank length "
                                        "(%5) need, so the frame has no seat tube. Please check the crotch height, "
                                        "or choose a lower ground clearance or a shorter crank length.")
                             .arg(Mm(s.CrotchHt), Mm(FitTopTubeHeight(s)), Mm(FitBottomBracketHeight(s)),
                                  clearance.trimmed(), Mm(SelectedCrankLength(s))));
    }
    return std::nullopt;
}

namespace {

std::optional<FitError> CheckFitValues(const Session& s, const std::array<FitValue, kFitValueCount>& values) {
    // The Lumbrod handlebar angle is undefined when the bar stands straight above or below the BB (no front reach).
    const double drop = SaddleToHandlebarDrop(s);
    const double reach = FitFrontReach(s);
    if (std::isfinite(drop) && std::isfinite(reach) && !InsideArcRange(LumbrodHandlebarAngleSineFrom(drop, reach))) {
        return Undefined(QStringLiteral("With the hip height (%1), trunk (%2) and arm (%3) and a stem length of %4 "
                                        "the handlebar stands straight above the bottom bracket, where the Lumbrod "
                                        "handlebar angle cannot be measured. Please check these measurements, or "
                                        "choose another stem length.")
                             .arg(Mm(s.HipHt), Mm(s.Trunk), Mm(s.Arm), Mm(SelectedStemLength(s))));
    }
    for (const FitValue& value : values) {
        if (!std::isfinite(value.value)) {
            return ValueCannotBeCalculated(s, value.name);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<FitError> CheckFitValues(const Session& s) {
    return CheckFitValues(s, FitValues(s));
}

FitOutcome CalculateFit(Session& s) {
    for (auto check : {CheckPreferencePositions, CheckSeatTubeAngleModel, CheckLegModel, CheckSeatTubeLength}) {
        if (auto error = check(s)) {
            return {0, error};
        }
    }

    BackAngleGuard guard(s);
    SetLowerBackAngle(s);
    SetMidBackAngle(s);
    SetUpperBackAngle(s);

    // Only the middle and upper segments move, so the hip height plus the lower segment's rise, the segment length
    // and the shoulder angle stay fixed. Written out with the same operations in the same order as HandHeight
    // (MidBackRise, UpperBackRise, ArmDrop), the loop's test gives exactly HandHeight's value at every step.
    const double handlebarHeight = HandlebarHeight(s);
    const double hipAndLowerBack = FitHipHeight(s) + LowerBackRise(s);
    const double segment = TrunkSegmentLength(s);
    const double shoulderR = Radians(ShoulderAngle(s));
    const double pi = Pi();
    const auto handHeight = [&] {
        return hipAndLowerBack + segment * std::sin(s.MidBackAngle) + segment * std::sin(s.UpperBackAngle) -
               s.Arm * std::sin(pi - s.UpperBackAngle - shoulderR);
    };
    if (!std::isfinite(handlebarHeight)) {
        return {0, ValueCannotBeCalculated(s, "HandlebarHeight")};
    }
    if (!std::isfinite(handHeight())) {
        return {0, ValueCannotBeCalculated(s, "HandHeight")};
    }

    // Each step lowers the upper segment further; once a step would tip it past horizontal no real rider could
    // reach the bar this way, so the fit is refused instead of bending the trunk round in circles.
    //
    // A sine moves no further than its angle, so one step lowers the hand by at most `stepReach`. While the hand
    // stands more than k such moves above the bar, the next k steps cannot bring it down to the bar: they change
    // only the angles, and the sines are taken again where the bar may be reached. The steps, the angles and the
    // answer are those of testing after every step; only the sines nobody needed are left out.
    const double midStepR = Radians(kMidBackStepDegrees);
    const double upperStepR = Radians(kUpperBackStepDegrees);
    const double stepReach = (std::fabs(segment) * (midStepR + upperStepR) + std::fabs(s.Arm) * upperStepR) * 1.000001;
    const double roundingMargin = 1e-9 * (std::fabs(hipAndLowerBack) + 2 * std::fabs(segment) + std::fabs(s.Arm) + 1);
    constexpr double kMostStepsUnseen = 1 << 20;  // the bend limit ends the loop long before this
    int steps = 0;
    for (double hand = handHeight(); handlebarHeight < hand; hand = handHeight()) {
        const double unseen = std::floor((hand - handlebarHeight - roundingMargin) / stepReach);
        const int stepsNow = 1 + static_cast<int>(std::clamp(std::isnan(unseen) ? 0.0 : unseen, 0.0, kMostStepsUnseen));
        for (int i = 0; i < stepsNow; ++i) {
            if (s.UpperBackAngle - upperStepR < 0) {
                return {steps, FitError{FitErrorKind::BendLimit, BendLimitTitle(),
                                        QStringLiteral("The hand cannot reach the handlebar with these measurements "
                                                       "and stems: with the upper back bent level the hand is still "
                                                       "above the handlebar. Please check the hip height (%1), trunk "
                                                       "(%2) and arm (%3), or choose a higher stem rise than %4.")
                                            .arg(Mm(s.HipHt), Mm(s.Trunk), Mm(s.Arm), Mm(SelectedStemRise(s)))}};
            }
            BendForwardStep(s);
            ++steps;
        }
    }

    const std::array<FitValue, kFitValueCount> values = FitValues(s);
    if (auto error = CheckFitValues(s, values)) {
        return {steps, error};
    }
    guard.commit();
    return {steps, std::nullopt, values};
}

SeatTubeAngleSuggestion SuggestSeatTubeAngle(const Session& s) {
    if (auto error = CheckSeatTubeAngleModel(s)) {
        return {0, error};
    }
    const double degrees = Degrees(SuggestedSeatTubeAngleR(s));
    if (!std::isfinite(degrees)) {
        return {0, ValueCannotBeCalculated(s, "SuggestedSeatTubeAngleR")};
    }
    return {degrees, std::nullopt};
}
