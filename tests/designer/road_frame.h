// A road frame the designer tests share: 700c wheels, a road fork and lugs, a 130 mm hub in 120 mm of chain stay
// sockets, 73/73 degree handling and a level top tube.
#pragma once

#include "designer/frame_geometry.h"
#include "designer/hardware_variables.h"
#include "session/angles.h"
#include "session/session.h"

#include <QJsonObject>

inline Session RoadFrameSession() {
    Session s;
    s.FrontWheelRadius = s.RearWheelRadius = 340;
    s.FrontRimRadius = s.RearRimRadius = 311;
    s.BrakeAverageReach = 49;
    s.ForkCrownHeight = 12;
    s.HeadSetLowerStack = 13;
    s.TopHeadLug = s.BottomHeadLug = 10;
    s.TopTubeDiameter = 25.4;
    s.SeatTubeDiameter = 28.6;
    s.RearHubWidth = 130;
    s.ChainStaySocketSpacing = 120;
    s.CasterAngleR = Radians(81);
    s.HeadTubeAngleR = Radians(73);
    s.DesignSlopeIndex = 25;  // level
    return s;
}

inline const DesignEntries kRoadFrame{"830", "275", "73", "560", "10", "170"};

// The road frame as the command reads it: its entries, a level top tube, and its hardware by name.
inline QJsonObject RoadFrameRequest() {
    const Session s = RoadFrameSession();
    QJsonObject hardware;
    for (const HardwareNumber& number : kHardwareNumbers) {
        hardware.insert(QLatin1String(number.name), s.*number.member);
    }
    hardware.insert(QStringLiteral("FrontWheelSize"), QStringLiteral("700C"));
    return QJsonObject{{"TopTubeHeight", kRoadFrame.TopTubeHeight},
                       {"BottomBracketHeight", kRoadFrame.BottomBracketHeight},
                       {"SeatTubeAngle", kRoadFrame.SeatTubeAngle},
                       {"TopTubeLength", kRoadFrame.TopTubeLength},
                       {"RearWheelClearance", kRoadFrame.RearWheelClearance},
                       {"CrankLength", kRoadFrame.CrankLength},
                       {"DesignUnitsIndex", 0},
                       {"DesignSlopeIndex", 25},
                       {"hardware", hardware}};
}
