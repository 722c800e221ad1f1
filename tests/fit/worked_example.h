// The rider of the worked example and his preferences, as the fit window would leave them in the session.
#pragma once

#include "fit/fit_formulas.h"
#include "session/session.h"

#include <QJsonDocument>
#include <QJsonObject>

// CrotchHt 850, KneeHt 540, Thigh 420, HipHt 900, Trunk 600, Arm 620 mm; crank 170, cadence 90, seat tube angle
// 73, "Moderate Road Race", "Average Flexible", stem 90 long with 105 rise, stack height 35.
inline Session WorkedExampleSession() {
    Session s;
    s.CrotchHt = 850;
    s.KneeHt = 540;
    s.Thigh = 420;
    s.HipHt = 900;
    s.Trunk = 600;
    s.Arm = 620;
    s.CrankLengthIndex = 12;
    s.CrankRpmIndex = 5;
    s.SeatTubeAngleIndex = 6;
    s.GroundClearanceIndex = 3;
    s.BackFlexIndex = 2;
    s.StemLengthIndex = 6;
    s.StemRiseIndex = 20;
    s.StackHeightIndex = 7;
    BackFlexDegrees(s);
    return s;
}

// The same rider as velmora-cli fit and draw read it.
inline QJsonObject WorkedExampleJson() {
    const Session s = WorkedExampleSession();
    return QJsonObject{{"CrotchHt", s.CrotchHt},
                       {"KneeHt", s.KneeHt},
                       {"Thigh", s.Thigh},
                       {"HipHt", s.HipHt},
                       {"Trunk", s.Trunk},
                       {"Arm", s.Arm},
                       {"CrankLengthIndex", s.CrankLengthIndex},
                       {"CrankRpmIndex", s.CrankRpmIndex},
                       {"SeatTubeAngleIndex", s.SeatTubeAngleIndex},
                       {"GroundClearanceIndex", s.GroundClearanceIndex},
                       {"BackFlexIndex", s.BackFlexIndex},
                       {"StemLengthIndex", s.StemLengthIndex},
                       {"StemRiseIndex", s.StemRiseIndex},
                       {"StackHeightIndex", s.StackHeightIndex}};
}

// A JSON object as one line of compact text.
inline QByteArray CompactJson(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
