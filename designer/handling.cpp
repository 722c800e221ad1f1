// The handling lists and the front end geometry they give.
#include "designer/handling.h"

#include "designer/frame_geometry.h"
#include "session/angles.h"
#include "session/numbers.h"
#include "session/session.h"

// Turns a position in one of two fixed lists into angles in the session, and turns those angles
// into text for display and hand-back. A selection writes the degrees and their radians in the
// same call, so the pairs stay in step. The trail and the rake are then computed from that
// session, so a selection has to come before the texts. A snapshot of the five variables can be
// taken beforehand and written back to undo selections.
const std::array<HandlingItem, 11> kStabilityItems{{
    {"    6\t    Overly Stable", 30},
    {"    5\t    Overly Stable", 25},
    {"    4\t    Overly Stable", 20},
    {"    3\t    More Stable", 15},
    {"    2\t    Optimal", 10},
    {"    1\t    Less Stable", 5},
    {"    0\t    Neutral", 0},
    {"   -1 \t    Unstable Avoid", -5},  // one blank more than its neighbours, as the list has always shown it
    {"   -2\t    Unstable Avoid", -10},
    {"   -3\t    Unstable Avoid", -15},
    {"   -4\t    Unstable Avoid", -20},
}};

const std::array<HandlingItem, 21> kManeuverabilityItems{{
    {"0.0\tMost Maneuverable", 780}, {"0.5\tMore Maneuverable", 775}, {"1.0\tMore Maneuverable", 770},
    {"1.5\tMore Maneuverable", 765}, {"2.0\tMore Maneuverable", 760}, {"2.5\tCriterium Sprint", 755},
    {"3.0\tCriterium Sprint", 750},  {"3.5\tCriterium Sprint", 745},  {"4.0\tCriterium Sprint", 740},
    {"4.5\tRoad Points", 735},       {"5.0\tRoad Points Club", 730},  {"5.5\tL Touring TT", 725},
    {"6.0\tM Touring Kilo", 720},    {"6.5\tH Touring Pursuit", 715}, {"7.0\tH Touring Pursuit", 710},
    {"7.5\tLess Maneuverable", 705}, {"8.0\tLess Maneuverable", 700}, {"8.5\tLess Maneuverable", 695},
    {"9.0\tLess Maneuverable", 690}, {"9.5\tLess Maneuverable", 685}, {"10\tLeast Maneuverable", 680},
}};

namespace {

constexpr double kCasterBaseDegrees = 80;  // the caster angle of a neutral stability

}  // namespace

void SelectStability(Session& s, int position) {
    // A position outside the list makes at() throw before the session is touched. Position 4 holds
    // 10, which gives an offset of 1 degree and a caster angle of 81; position 10 holds -20 and
    // gives 78.
    s.StabilityOffset = kStabilityItems.at(static_cast<std::size_t>(position)).itemData * 0.1;
    s.CasterAngle = kCasterBaseDegrees + s.StabilityOffset;
    s.CasterAngleR = Radians(s.CasterAngle);
}

void SelectManeuverability(Session& s, int position) {
    s.HeadTubeAngle = kManeuverabilityItems.at(static_cast<std::size_t>(position)).itemData / 10.0;
    s.HeadTubeAngleR = Radians(s.HeadTubeAngle);
}

HandlingChoice CurrentHandling(const Session& s) {
    return {s.StabilityOffset, s.CasterAngle, s.CasterAngleR, s.HeadTubeAngle, s.HeadTubeAngleR};
}

void RestoreHandling(Session& s, const HandlingChoice& choice) {
    // The saved values go back as they were, radians included, with nothing computed again.
    s.StabilityOffset = choice.StabilityOffset;
    s.CasterAngle = choice.CasterAngle;
    s.CasterAngleR = choice.CasterAngleR;
    s.HeadTubeAngle = choice.HeadTubeAngle;
    s.HeadTubeAngleR = choice.HeadTubeAngleR;
}

double OutputDesignUnits(const Session& s) {
    const double factor = DesignUnitFactor(s);
    if (factor == 1) {
        return 1;
    }
    return factor == 10 ? 0.1 : 1 / 25.4;
}

FrontEndTexts CalculateFrontEndGeometry(const Session& s) {
    return {GeneralNumber(s.HeadTubeAngle), GeneralNumber(Trail(s)), GeneralNumber(RoundHalfEven(ForkRake(s), 3))};
}

HandlingHandBack HandBackToDesign(const Session& s) {
    // The rake is rounded after the conversion, so the three decimals count in the design unit: 45
    // mm becomes 4.5 at a factor of 10 and 1.772 at 1/25.4.
    return {GeneralNumber(s.HeadTubeAngle), GeneralNumber(RoundHalfEven(ForkRake(s) * OutputDesignUnits(s), 3)),
            GeneralNumber(Trail(s)), s.FrontWheelRadius};
}
