// The name of every window of the program, which is also its objectName: windows open, show and find each other
// by these, through Forms.
#pragma once

#include <QString>

namespace WindowName {

inline const QString kMain = QStringLiteral("frmMain");
inline const QString kSplash = QStringLiteral("frmSplash");
inline const QString kAbout = QStringLiteral("frmAbout");
inline const QString kBodyMeasurements = QStringLiteral("frmVmBodyMeasurements");
inline const QString kCustomerData = QStringLiteral("frmCustomerData");
inline const QString kFitPreferences = QStringLiteral("frmVelmora");
inline const QString kSizeData = QStringLiteral("frmVelmoraDataOut");
inline const QString kBikeSetup = QStringLiteral("frmBikeSetup");
inline const QString kSeatTubeAngle = QStringLiteral("frmSeatTubeAngle");
inline const QString kDesignParameters = QStringLiteral("frmDesignParameters");
inline const QString kKestraneHandling = QStringLiteral("frmKestraneHandling");
inline const QString kFrameData = QStringLiteral("frmFrameDataOut");
inline const QString kHardwareSelection = QStringLiteral("frmHardwareSelection");
inline const QString kHardwareMaintenance = QStringLiteral("frmHdwrDataMaint");
inline const QString kFitHistory = QStringLiteral("frmFitHistory");  // an addition: a rider's stored fits
// An addition: the production frames the fit can be set up on.
inline const QString kBikesThatFit = QStringLiteral("frmBikesThatFit");

}  // namespace WindowName
