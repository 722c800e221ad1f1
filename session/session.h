// The fit session: every program-wide variable, under the name every window and formula uses.
// One object per running program, passed to the windows and calculations; nothing here is saved.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct Session {
    // Rider measurements of the current rider, millimetres.
    double CrotchHt = 0;  // the computed crotch height for Orvex riders, not the stored seated height
    double Arm = 0;
    double Trunk = 0;
    double KneeHt = 0;
    double Thigh = 0;
    double HipHt = 0;
    double ForeArm = 0;
    double FootLength = 0;
    std::optional<std::int32_t> RiderRecordPosition;  // 0-based row last handed to the fit window
    QString RiderRecordSource;                        // the table the measurement window reads

    // Fit preferences: list positions; the angle in radians.
    double BackFlexAngle = 0;
    double BackFlexIndex = 0;
    double GroundClearanceIndex = 0;
    std::int16_t CrankRpmIndex = 0;
    std::int16_t CrankLengthIndex = 0;
    std::int16_t SeatTubeAngleIndex = 0;
    std::int16_t StemLengthIndex = 0;
    std::int16_t StemRiseIndex = 0;
    std::int16_t StackHeightIndex = 0;

    // Fit results: the trunk segments' angles in radians from the forward horizontal.
    double UpperBackAngle = 0;
    double MidBackAngle = 0;
    double LowerBackAngle = 0;

    // Unit choices.
    std::int16_t OutputUnitsIndex = 0;
    std::int16_t BikeSetupUnitsIndex = 0;
    double BikeSetupUnitFactor = 0;  // mm per bike setup entry unit

    // Flags, 0 or 1.
    std::int16_t FitComputed = 0;
    std::int16_t DesignComputed = 0;

    // Drawing state, twips on the main window's drawing area; scales in twips per mm.
    double BikeOriginX = 0;
    double BikeGroundY = 0;
    double BikeGroundLeftX = 0;
    double BikeScale = 0;
    double RiderScale = 0;
    double RiderGroundY = 0;
    double RiderGroundLeftX = 0;
    double RiderGroundRightX = 0;
    double RiderOriginX = 0;

    // Frame designer: the selected catalogue rows (mm) and the handling choices.
    QString HeadLugBrand, HeadLugModel;
    double TopHeadLug = 0, BottomHeadLug = 0;
    QString ForkCrownBrand, ForkCrownModel;
    double ForkCrownHeight = 0;
    QString HeadSetBrand, HeadSetModel;
    double HeadSetLowerStack = 0, HeadSetUpperStack = 0;
    QString BrakeBrand, BrakeModel, BrakeType;
    double BrakeAverageReach = 0;
    QString FrontWheelSize;
    double FrontRimRadius = 0, FrontWheelRadius = 0;
    QString RearWheelSize;
    double RearRimRadius = 0, RearWheelRadius = 0;
    QString FrontHubWidthLabel, RearHubWidthLabel;
    double FrontHubWidth = 0, RearHubWidth = 0;
    double TopTubeDiameter = 0, SeatTubeDiameter = 0, DownTubeDiameter = 0, HeadTubeDiameter = 0;
    QString BottomBracketBrand, BottomBracketModel;
    double ChainStaySocketSpacing = 0;
    std::int16_t DesignUnitsIndex = 0;
    std::int16_t FrameDataUnitsIndex = 0;
    double DesignSlopeIndex = 0;
    double StabilityOffset = 0;  // degrees
    double CasterAngle = 0;      // degrees
    double CasterAngleR = 0;
    double HeadTubeAngle = 0;  // degrees
    double HeadTubeAngleR = 0;
    std::int16_t FrameDataAngleIndex = 0;
    std::int16_t DmsDegrees = 0, DmsMinutes = 0, DmsSeconds = 0;
};
