// The seat tube angle calculator frmSeatTubeAngle ("Seat Tube Angle Calculator"): the seat tube's angle from its
// vertical leg (bottom bracket to top tube) and its horizontal offset, handed back to the bike setup window.
#pragma once

#include "bikesetup/ui/seat_tube_angle_hand_off.h"
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class SeatTubeAngleWindow : public Form, public SeatTubeAngleCalculatorInput {
    Q_OBJECT

public:
    explicit SeatTubeAngleWindow(Forms& forms);

    void receiveDistance(const QString& text) override;

    // The two checks; at the first failure its message, then the focus in the field, and false.
    bool ValidateSeatTubeAngle();
    // "Calculate Seat Tube Angle": the checks, then Text3.
    void CalculateSeatTubeAngle();
    // "Return to Bike Setup": Text3 as it stands into the bike setup's seat tube angle; this window goes.
    void ReturnToBikeSetup();

protected:
    void onActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showUnitName();

    QLineEdit* m_distance = nullptr;  // Text1
    QLineEdit* m_offset = nullptr;    // Text2
    QLineEdit* m_angle = nullptr;     // Text3
    QLabel* m_unit = nullptr;         // Label5
    QPushButton* m_calculate = nullptr;
};
