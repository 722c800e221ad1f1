// The hardware data maintenance frmHdwrDataMaint ("Hardware Data Maintenance"): one tab per catalogue table (two
// tables on "Hubs"), the rows browsed, edited, added and deleted, every dimension in millimetres.
#pragma once

#include "ui/form.h"

#include <memory>
#include <vector>

class BoundTable;
class QPushButton;
class QTabWidget;

class HardwareMaintenanceWindow : public Form {
    Q_OBJECT

public:
    explicit HardwareMaintenanceWindow(Forms& forms);
    ~HardwareMaintenanceWindow() override;

    // "Apply": stores the pending edits of the current tab's tables. False (with the message shown) when one
    // cannot be stored.
    bool Apply();
    // "OK": stores them and closes; a failed store keeps the window open with the edits.
    void Ok();

    BoundTable& table(int index) { return *m_tables[static_cast<std::size_t>(index)].table; }

protected:
    void onLoad() override;
    void onUnload() override;

private:
    struct TableOnTab {
        int tab;
        std::unique_ptr<BoundTable> table;
        QPushButton* deleteButton;
    };
    void addRecord(TableOnTab& entry);
    void deleteRecord(TableOnTab& entry);
    void updateDeleteButtons();

    QTabWidget* m_tabs = nullptr;
    std::vector<TableOnTab> m_tables;
};
