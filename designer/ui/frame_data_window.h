// The frame data report frmFrameDataOut ("Frame Data"): the processed frame on five tabs in the chosen linear
// unit and angle format, a red line naming what cannot be computed, the way back to the design parameters, and
// the printed machine shop sheet.
#pragma once

#include "designer/frame_data.h"
#include "designer/ui/frame_data_sheet.h"
#include "ui/form.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

class FrameDataWindow : public Form {
    Q_OBJECT

public:
    explicit FrameDataWindow(Forms& forms);

    // "Process Frame": the report of this design, starting in the design unit at `unitsPosition`.
    void processFrame(const FrameDesign& design, int unitsPosition);

    // Every L, N and T field of the five tabs, from the current values.
    void FillFrameDataLengths();
    // Every A field.
    void FillFrameDataAngles();

    // "Design Parameters": the main window's figures go, this window hides and the design screen comes back.
    void DesignParameters();
    // "Close": the report is unloaded.
    void CloseReport();

    FrameDataSheet sheet();

protected:
    void onLoad() override;

private:
    void buildWindow();
    void fill(bool angles);

    FrameDesign m_design;
    QComboBox* m_linear = nullptr;   // Combo1
    QComboBox* m_angular = nullptr;  // Combo2
    QLabel* m_undefined = nullptr;
    std::vector<QLineEdit*> m_fields;  // one per report row
};

// Processes the frame into the report (loading it when needed) and shows it, modeless, owned by the main window.
void ShowFrameData(Forms& forms, const FrameDesign& design, int unitsPosition);
