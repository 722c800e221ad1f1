// The hardware selection frmHardwareSelection ("Hardware Selection"): one navigator per catalogue table (the wheel
// table twice, front and rear), the picked rows' descriptions shown and their dimensions bound but hidden, and
// "Design Parameters", which copies the picks into the session and hides the window.
#pragma once

#include "designer/hardware_selection.h"
#include "ui/form.h"

#include <array>
#include <memory>

class BoundTable;

class HardwareSelectionWindow : public Form {
    Q_OBJECT

public:
    explicit HardwareSelectionWindow(Forms& forms);
    ~HardwareSelectionWindow() override;

    // "Design Parameters": the picks into the hardware variables (a message and nothing copied when a pick has
    // no dimension), then the window hides.
    void DesignParameters();

    BoundTable& group(int index) { return *m_groups[static_cast<std::size_t>(index)]; }

protected:
    void onLoad() override;
    void onUnload() override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_shownBefore = false;
    std::array<std::unique_ptr<BoundTable>, kHardwareGroups.size()> m_groups;
};
