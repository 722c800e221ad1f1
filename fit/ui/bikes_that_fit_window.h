// "Bikes That Fit": the production frames of the hardware catalogue the fit can be set up on, each with the spacers
// and stem that bring the handlebar closest to the fit's and how far the saddle sits from the seat tube line;
// filtered by brand or model as the fitter types, printed or saved as PDF.
#pragma once

#include "fit/frame_match.h"
#include "ui/form.h"
#include "ui/printing.h"

class QLabel;
class QLineEdit;
class QTableWidget;

class BikesThatFitWindow : public Form {
    Q_OBJECT

public:
    explicit BikesThatFitWindow(Forms& forms);

    // Reads the catalogue again and matches its frames to the fit in the session.
    void matchCatalogue();

private:
    void showFiltered();
    // The matches the filter lets through, in their order.
    std::vector<const FrameMatch*> shownMatches() const;
    Printing::Job printJob() const;

    FrameMatches m_matches;
    QString m_readError;  // why the catalogue could not be read, or empty
    QLineEdit* m_filter;
    QTableWidget* m_table;
    QLabel* m_note;
};

// Shows the window for the fit the size data report holds; false (and nothing shown) when no fit is computed.
bool ShowBikesThatFit(Forms& forms);
