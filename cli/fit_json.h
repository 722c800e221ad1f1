// The fit coordinates as JSON, the same object in velmora-cli fit and velmora-cli match.
#pragma once

#include "fit/fit_coordinates.h"

#include <string>

// "FitCoordinates": {…} in the order of kFitCoordinateRows (no comma before or after).
void AppendFitCoordinates(std::string& out, const FitCoordinates& coordinates);
