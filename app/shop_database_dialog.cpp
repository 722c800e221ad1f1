// The shop database choice: the address is read and a connection tried before it is kept; no password is asked
// for or kept, PostgreSQL's own means log the fitter in.
#include "app/shop_database_dialog.h"

#include "storage/database.h"
#include "storage/shop_database.h"
#include "storage/store_choice.h"
#include "ui/accessible_names.h"
#include "ui/message_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the fitter switch between the local files and a shared PostgreSQL database. The address
// behind KeptShopDatabase and KeepShopDatabase is the state everything turns on: empty stands for
// the local files, any other text for a shop database. The constructor shows that state; either
// choice, once it goes through, writes it, refreshes the label and closes the dialog as accepted.
// Only the shop choice can stop early, which leaves the dialog open and the kept address
// untouched.
const QString kTitle = QStringLiteral("Shop Database");

// Reads the kept address afresh on each call instead of taking it from the text field, so a caller
// that has just changed the choice must keep it first and ask for this text afterwards.
QString CurrentChoice() {
    const QString kept = KeptShopDatabase();
    if (kept.isEmpty()) {
        return QStringLiteral("Now: the local files on this computer.");
    }
    // An address kept by an older version may hold a password: it is never shown.
    const ShopDatabaseAddress read = ReadShopDatabaseAddress(kept);
    return read.ok() ? QStringLiteral("Now: the shop database %1.").arg(ShownShopDatabase(read))
                     : QStringLiteral("Now: a shop database whose address cannot be used. %1").arg(read.error);
}

}  // namespace

ShopDatabaseDialog::ShopDatabaseDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgShopDatabase"));
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(
        QStringLiteral("Several fitting stations can share one rider database on a PostgreSQL server. Give its "
                       "address as postgresql://user@server:port/database. Personal Velmora keeps no password: "
                       "put it in the file .pgpass in your home folder, or use another of PostgreSQL's own ways of "
                       "logging in."),
        this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // An address kept by an older version may hold a password: it is never shown.
    const QString kept = KeptShopDatabase();
    // The field starts empty both for the local files and for a kept address that does not read;
    // the placeholder then shows the expected form.
    m_address = new QLineEdit(ReadShopDatabaseAddress(kept).ok() ? kept : QString(), this);
    m_address->setObjectName(QStringLiteral("txtShopDatabase"));
    m_address->setPlaceholderText(QStringLiteral("postgresql://fitter@shopserver:5432/velmora"));
    m_address->setMinimumWidth(420);
    NameInput(m_address, QStringLiteral("Shop Database Address"));
    layout->addWidget(m_address);
    m_current = new QLabel(CurrentChoice(), this);
    m_current->setObjectName(QStringLiteral("lblCurrentDatabase"));
    layout->addWidget(m_current);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* use = buttons->addButton(QStringLiteral("Use Shop Database"), QDialogButtonBox::AcceptRole);
    use->setObjectName(QStringLiteral("cmdUseShopDatabase"));
    QPushButton* local = buttons->addButton(QStringLiteral("Local files"), QDialogButtonBox::ActionRole);
    local->setObjectName(QStringLiteral("cmdLocalFiles"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("cmdClose"));
    // The button box's own accepted and rejected signals are not connected, so the accept role
    // alone does not close the dialog: useShopDatabase calls accept() itself, and only after the
    // address has passed both checks.
    connect(use, &QPushButton::clicked, this, &ShopDatabaseDialog::useShopDatabase);
    connect(local, &QPushButton::clicked, this, &ShopDatabaseDialog::useLocalFiles);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ShopDatabaseDialog::useShopDatabase() {
    // The same trimmed text is read, tried and kept, so a space pasted along with the address
    // cannot make the kept one differ from the one tried.
    const QString address = m_address->text().trimmed();
    const ShopDatabaseAddress read = ReadShopDatabaseAddress(address);
    if (!read.ok()) {
        MessageBox::Show(this, read.error, kTitle);
        return;
    }
    // An empty result means the connection worked. The trial has to stay ahead of
    // KeepShopDatabase, or a failing address would replace a working choice.
    const QString error = TryShopDatabase(address);
    if (!error.isEmpty()) {
        MessageBox::Show(this, error + QStringLiteral("\n\nThe choice has not been changed."), kTitle);
        return;
    }
    KeepShopDatabase(address);
    m_current->setText(CurrentChoice());
    MessageBox::Show(this,
                     QStringLiteral("Personal Velmora keeps the riders in the shop database %1 from its next start. "
                                    "Close the program and start it again to work there.")
                         .arg(ShownShopDatabase(read)),
                     kTitle);
    accept();
}

void ShopDatabaseDialog::useLocalFiles() {
    // The empty string is what CurrentChoice takes for the local files. There is no connection to
    // try here, so this choice has no failing path.
    KeepShopDatabase(QString());
    m_current->setText(CurrentChoice());
    MessageBox::Show(this,
                     QStringLiteral("Personal Velmora keeps the riders in the local files on this computer from its "
                                    "next start. Close the program and start it again to work there."),
                     kTitle);
    accept();
}
