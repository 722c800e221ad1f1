// The small interface through which the windows that change a rider's stored fits (the fit window keeping a fit,
// the measurement window deleting a rider) tell the fit history window, which lists them.
#pragma once

#include <QtGlobal>

// Implemented by the fit history window.
class FitHistoryView {
public:
    // The stored fits of this rider (one measurement record of a person) have changed: a window listing the
    // person's fits reads them again.
    virtual void fitsChanged(qint64 riderId) = 0;

protected:
    ~FitHistoryView() = default;
};
