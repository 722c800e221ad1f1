// Writing the fit coordinates object.
#include "cli/fit_json.h"

#include "cli/json_lines.h"

void AppendFitCoordinates(std::string& out, const FitCoordinates& coordinates) {
    AppendKey(out, "FitCoordinates");
    out += '{';
    for (const FitCoordinateRow& row : kFitCoordinateRows) {
        // The first row is recognised by its address, so the loop must take rows by reference; a
        // copy would put a comma before it.
        if (&row != &kFitCoordinateRows.front()) {
            out += ',';
        }
        AppendKey(out, row.key);
        AppendNumber(out, coordinates.*row.value);
    }
    out += '}';
}
