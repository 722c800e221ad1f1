// What the size data report asks of the bike setup window, which the bike setup window implements: to show its
// comparison in the unit the report has just switched to.
#pragma once

class BikeSetupUnits {
public:
    // The position in the unit list (0 millimetres, 1 centimetres, 2 inches).
    virtual void setUnitsIndex(int position) = 0;

protected:
    ~BikeSetupUnits() = default;
};
