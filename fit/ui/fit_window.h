// The fit preferences window frmVelmora ("Velmora Parameters"): the thigh length and suggested crank range from the
// measurement hand-off, the eight preference lists, "Calculate" (the suggested seat tube angle), the checks and
// "Calculate Fit", which computes the fit and opens the size data report, the help buttons and "Measurements".
#pragma once

#include "fit/fit_hand_off.h"
#include "ui/form.h"

#include <QString>
#include <QVariantMap>

#include <map>

struct PreferenceList;
class QComboBox;
class QLineEdit;
class QPushButton;

class FitWindow : public Form, public FitPreferencesInput {
    Q_OBJECT

public:
    explicit FitWindow(Forms& forms);

    // The checks of "Calculate" (crank length, then cadence). At the first failure: the focus on the list, its
    // message, and false.
    bool CheckCalculate();
    // "Calculate": after its checks, Text2 = the suggested seat tube angle in degrees, "00.00".
    void Calculate();
    // The eight checks of "Calculate Fit" in order; at the first failure the focus goes to the named control, the
    // message is shown and the result is false.
    bool CheckCalculateFit();
    // "Calculate Fit": the checks, the fit, the size data report; FitComputed = 1 and "Draw Rider" enabled.
    void CalculateFit();
    // "Measurements": back to the measurement window; the name line becomes a single blank; this window goes.
    void Measurements();

    QComboBox* list(const PreferenceList& preferences) const;

    bool holdsRider(const QVariant& riderId) const override;
    // The thigh, the suggested crank range and the record position from the measurement window.
    void receive(const FitHandOff& handOff) override;
    FitHandOff heldRider() const override { return m_rider; }
    bool openStoredFit(const QVariantMap& fit) override;

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Stores the fit just shown in the rider's fit history, unless it is the stored fit just opened or the rider's
    // newest, unchanged; a failure is said, the report stays. An open fit history lists the new fit.
    void keepInHistory();
    void buildWindow();
    QComboBox* makeList(QWidget* parent, const PreferenceList& preferences);
    QLineEdit* makeField(QWidget* parent, const QString& name, const QString& text);
    QPushButton* makeHelpButton(QWidget* parent, const QString& name, const QString& title, const QString& text);
    void onSelected(const PreferenceList& preferences, int position);
    // The check when the focus leaves a list; true when it passes.
    bool checkLeaving(QComboBox* leaving);
    void fail(QWidget* focus, const QString& text, const QString& title);

    std::map<const PreferenceList*, QComboBox*> m_lists;
    QLineEdit* m_text1 = nullptr;  // suggested crank length range, from
    QLineEdit* m_text6 = nullptr;  // to
    QLineEdit* m_text3 = nullptr;  // thigh, mm
    QLineEdit* m_text5 = nullptr;  // thigh, inches
    QLineEdit* m_text4 = nullptr;  // hidden: the rider's record position
    QLineEdit* m_text2 = nullptr;  // suggested seat tube angle
    QLineEdit* m_text7 = nullptr;  // hidden: the chosen crank length
    QPushButton* m_calculate = nullptr;
    QPushButton* m_calculateFit = nullptr;
    FitHandOff m_rider;            // the last hand-off: the rider the choices belong to
    QVariantMap m_openedFit;       // the stored fit opened from the fit history, until another fit is kept
    bool m_pressAnswered = false;  // a leaving check has just shown its message
};

// True when a list's text counts as a number: numeric in the user's locale, or the text of a chosen item of the
// list (the items are written with a decimal point, which a locale with a decimal comma would not read).
bool ListHoldsNumber(const QComboBox* list);
