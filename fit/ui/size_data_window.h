// The size data report frmVelmoraDataOut ("Velmora Size Data"): the rider's name, the sixteen fit values in the
// chosen output unit with the Lumbrod setup block, the way back to the fit preferences, "Close", the printed page,
// and ShowSizeData, which fills and shows the report at the end of "Calculate Fit".
#pragma once

#include "fit/fit_coordinates.h"
#include "fit/size_data.h"
#include "graphics/size_data_page.h"
#include "ui/form.h"
#include "ui/printing.h"

#include <QString>

#include <array>

class Forms;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SizeDataWindow : public Form {
    Q_OBJECT

public:
    explicit SizeDataWindow(Forms& forms);

    // Writes the sixteen field texts for the session's output unit, Text1 first.
    void fillFields();

    // "Bike Setup": the bike setup window, owned by this report, in the report's unit with the fit's dimensions.
    void BikeSetup();
    // "Send Data to Designer": a new frame design from this fit in the design parameters screen.
    void SendDataToDesigner();
    // "Velmora Parameters": back to the fit preferences, every choice kept; the report goes.
    void VelmoraParameters();
    // "Close": the fit ends; both windows go and the name line is emptied.
    void CloseReport();

    SizeDataPage page() const;
    // The rider's fit sheet of this report, printed or saved as a PDF.
    Printing::Job fitSheetJob() const;

protected:
    void onLoad() override;
    // The close box acts like "Close".
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void onUnitSelected(int position);
    // Erases the drawing while FitComputed still says a rider is drawn, then clears the flag and "Draw Rider".
    void leaveFit();

    QLabel* m_heading = nullptr;
    QComboBox* m_units = nullptr;
    std::array<QLineEdit*, kSizeDataFieldCount> m_fields{};
    std::array<QLineEdit*, kFitCoordinateRows.size()> m_coordinates{};  // the fit coordinates, in their list's order
};

// Fills the report (creating it in millimetres when it is not loaded), shows it and hides the fit preferences.
void ShowSizeData(Forms& forms);
// Back to the fit preferences by the report's own road, "Velmora Parameters", when a report is open (the fit ends,
// the report goes with its bike setup); else the fit preferences show.
void ReturnToFitPreferences(Forms& forms);
