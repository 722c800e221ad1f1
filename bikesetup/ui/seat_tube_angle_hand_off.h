// The two hand-offs between the bike setup window and its seat tube angle calculator, each implemented by the
// window that receives.
#pragma once

#include <QString>

// Implemented by the calculator: the bottom bracket to top tube distance the bike setup writes when it opens it.
class SeatTubeAngleCalculatorInput {
public:
    virtual void receiveDistance(const QString& text) = 0;

protected:
    ~SeatTubeAngleCalculatorInput() = default;
};

// Implemented by the bike setup window: "Return to Bike Setup" hands back the calculator's angle text unchanged.
class SeatTubeAngleInput {
public:
    virtual void receiveSeatTubeAngle(const QString& text) = 0;

protected:
    ~SeatTubeAngleInput() = default;
};
