// The handling window frmKestraneHandling ("Kestrane Handling"): a stability rating and a maneuverability
// requirement give the head tube angle, the trail and the fork rake, handed back to the design parameters screen.
// Modal over that screen.
#pragma once

#include "designer/handling.h"
#include "ui/form.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class HandlingWindow : public Form {
    Q_OBJECT

public:
    explicit HandlingWindow(Forms& forms);

    // "Calculate Front End Geometry": the head tube angle, the trail and the rake.
    void CalculateFrontEndGeometry();
    // "Return To Design Parameters": refused with a message until a calculation was made; then the values go to
    // the design parameters screen and this window closes.
    void ReturnToDesignParameters();

protected:
    void onLoad() override;
    void onUnload() override;

private:
    HandlingChoice m_designHandling;  // the design's handling when the window opened
    bool m_handedBack = false;
    QListWidget* m_stability = nullptr;        // List1
    QListWidget* m_maneuverability = nullptr;  // List2
    QLineEdit* m_rake = nullptr;
    QLineEdit* m_trail = nullptr;
    QLineEdit* m_headTubeAngle = nullptr;
    QPushButton* m_calculate = nullptr;
};
