// The design parameters screen frmDesignParameters ("Frame Design Parameters"): one FrameData row per design with
// the rider's names from Customers, the design unit and top tube slope lists, the ways to the hardware selection
// and the handling, and "Process Frame", which checks the entries, computes the frame and opens the frame data
// report.
#pragma once

#include "designer/designed_frame_source.h"
#include "designer/ui/handling_hand_off.h"
#include "fit/design_hand_off.h"
#include "storage/ui/bound_table.h"
#include "ui/form.h"

#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

class DesignParametersWindow : public Form,
                               public DesignParametersInput,
                               public HandlingInput,
                               public DesignedFrameSource {
    Q_OBJECT

public:
    explicit DesignParametersWindow(Forms& forms);

    void startNewDesign(const NewDesign& design) override;
    void openDesign() override;
    void receiveHandling(const HandlingHandBack& handling) override;
    DesignEntries designEntries() const override;

    // "Select Hardware": the hardware selection, modeless.
    void SelectHardware();
    // "Kestrane": takes the design unit for the frame, then the handling window, modal.
    void Kestrane();
    // The checks of "Process Frame", both always run; false when either failed (focus moved, message shown).
    bool ValidateProcessFrame();
    // "Process Frame": after the checks, the frame into the report, this screen hidden, the design drawn from now.
    void ProcessFrame();

    BoundTable& designs() { return m_designs; }

protected:
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* entry(const QString& name, const QString& field);
    QLineEdit* field(const char* name) const;  // a bound entry by its objectName
    bool ValidateDesignParameters();
    void showRider(const QVariant& customerId, const QString& firstName, const QString& lastName);
    // Moves the Customers navigator to that rider's row, when there is one, and shows the design's rider.
    void followRider(const QVariant& customerId);
    void showDesignRider();
    void onDesignChanged();
    void showHardwareSelection(bool modal);

    BoundTable m_designs;                  // FrameData
    BoundTable m_riders;                   // Customers, read only
    QHash<QString, QLineEdit*> m_fields;   // the FrameData entries by objectName
    QLineEdit* m_firstName = nullptr;      // Text13
    QLineEdit* m_lastName = nullptr;       // Text14
    QLineEdit* m_unitsIndex = nullptr;     // Text11, hidden
    QLineEdit* m_trail = nullptr;          // Text15, hidden
    double m_handledFrontWheelRadius = 0;  // mm, the front wheel the handed-back handling was computed for
    QComboBox* m_units = nullptr;          // Combo1
    QComboBox* m_slope = nullptr;          // Combo2
    QPushButton* m_hardware = nullptr;
    QPushButton* m_kestrane = nullptr;
    QPushButton* m_process = nullptr;
};
