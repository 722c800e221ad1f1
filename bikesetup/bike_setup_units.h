// What the size data report asks of the bike setup window, which the bike setup window implements: to follow the
// report's unit and to show the fit's dimensions afresh.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class BikeSetupUnits {
public:
    // The position in the unit list (0 millimetres, 1 centimetres, 2 inches); a change runs the list's selection.
    virtual void setUnitsIndex(int position) = 0;
    // ShowBikeSetupTargets: the five fitted dimensions in the chosen unit.
    virtual void ShowBikeSetupTargets() = 0;
    // The advice of the last "Calculate Bike Setup", label and text, while the session still holds the fit it was
    // calculated for; empty otherwise.
    virtual std::vector<std::pair<QString, QString>> setupAdvice() const = 0;

protected:
    ~BikeSetupUnits() = default;
};
