// The size data report frmVelmoraDataOut ("Velmora Size Data"): the rider's name, the sixteen fit values in the
// chosen output unit with the Lumbrod setup block, the way back to the fit preferences, "Close", the printed page,
// and ShowSizeData, which fills and shows the report at the end of "Calculate Fit".
#pragma once

#include "fit/size_data.h"
#include "ui/form.h"

#include <QString>

#include <array>

class Forms;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRectF;

// What the printed report shows: the window's heading, unit and field texts as they stand.
struct SizeDataPage {
    QString riderName;
    int unitsIndex = 0;  // position in the output unit list
    std::array<QString, kSizeDataFieldCount> texts;
    QString date;  // the day of printing
};

// Lays the report out on one page (A4 or Letter, portrait), `page` in device coordinates.
void PaintSizeDataPage(QPainter& painter, const QRectF& page, const SizeDataPage& content);

class SizeDataWindow : public Form {
    Q_OBJECT

public:
    explicit SizeDataWindow(Forms& forms);

    static QString formName() { return QStringLiteral("frmVelmoraDataOut"); }

    // Writes the sixteen field texts for the session's output unit, Text1 first.
    void fillFields();

    // "Velmora Parameters": back to the fit preferences, every choice kept; the report goes.
    void VelmoraParameters();
    // "Close": the fit ends; both windows go and the name line is emptied.
    void CloseReport();

    SizeDataPage page() const;
    void print();
    void saveAsPdf();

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
};

// Fills the report (creating it in millimetres when it is not loaded), shows it and hides the fit preferences.
void ShowSizeData(Forms& forms);
