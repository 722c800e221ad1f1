// "Shop Database…": where the riders and the catalogue are kept, the local files or a shop's PostgreSQL database.
// The choice is tried, kept in the user's settings, and used from the next start.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

class ShopDatabaseDialog : public QDialog {
    Q_OBJECT

public:
    explicit ShopDatabaseDialog(QWidget* parent = nullptr);

private:
    void useShopDatabase();
    void useLocalFiles();

    QLineEdit* m_address = nullptr;
    QLabel* m_current = nullptr;
};
