// The bike setup window frmBikeSetup ("Bike Setup"): the fit's five dimensions from the bottom bracket in the
// chosen unit, the four entries of the rider's existing bicycle, "Calculate Bike Setup" with the stem and saddle
// advice in inches and centimetres, the help pictures, and the way to the seat tube angle calculator.
#pragma once

#include "bikesetup/bike_setup_texts.h"
#include "bikesetup/bike_setup_units.h"
#include "bikesetup/ui/seat_tube_angle_hand_off.h"
#include "ui/form.h"

#include <QString>

#include <map>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

class BikeSetupWindow : public Form, public BikeSetupUnits, public SeatTubeAngleInput {
    Q_OBJECT

public:
    explicit BikeSetupWindow(Forms& forms);

    void setUnitsIndex(int position) override;
    void ShowBikeSetupTargets() override;
    std::vector<std::pair<QString, QString>> setupAdvice() const override;
    // "Return to Bike Setup" of the calculator: the angle text goes into "Seat Tube Angle" as it is.
    void receiveSeatTubeAngle(const QString& text) override;

    // The checks of "Seat Tube Angle Calculator" and "Calculate Bike Setup". At the first failing entry: its
    // message, the focus in it, and false.
    bool ValidateBikeSetup1();
    bool ValidateBikeSetup2();
    // "Calculate Bike Setup": the checks, then every result and working field.
    void CalculateBikeSetup();
    // "Seat Tube Angle Calculator": the first three checks, then the calculator with the distance filled in.
    void OpenSeatTubeAngleCalculator();

    // The number (1 to 13) of the help picture on show.
    int visiblePicture() const;

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildDimensions();
    QWidget* buildResults();
    QWidget* buildWorkingValues();
    // The contents in a scroller that opens within a small screen.
    QWidget* scrolled(QWidget* contents);
    QWidget* buildPictures();
    QLineEdit* makeField(QWidget* parent, const QString& name, const QString& toolTip, bool entry = false);
    QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int picture = 0);
    QLineEdit* field(const QString& name) const;
    ExistingBikeTexts entries() const;
    void onUnitSelected(int position);
    bool passes(const std::optional<EntryCheckFailure>& failure);
    // Shows a help picture; the label of that dimension (when there is one) in italics, every other upright.
    void showPicture(int number);

    QComboBox* m_units = nullptr;
    QLabel* m_riderName = nullptr;
    QLabel* m_stemNote = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_calculator = nullptr;
    QStackedLayout* m_pictures = nullptr;
    std::map<QString, QLineEdit*> m_fields;     // every text field by its name
    std::map<QLabel*, int> m_dimensionLabels;   // the twelve labels that show a picture, and its number
    std::map<QLineEdit*, int> m_entryPictures;  // the four entries and the picture entering them shows
    // The last advice and the fit it belongs to (saddle height and front reach, mm).
    std::vector<std::pair<QString, QString>> m_advice;
    double m_adviceSaddleHeight = 0;
    double m_adviceFrontReach = 0;
};
