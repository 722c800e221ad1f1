// The copy into the shop database from the File menu; the work is the storage library's, shared with velmora-cli's
// copy command.
#include "app/database_copy_action.h"

#include "storage/database_copy.h"
#include "storage/opened_store.h"
#include "storage/shop_database.h"
#include "storage/sql_dialect.h"
#include "storage/store_choice.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QCursor>

namespace {

// Copies the riders and the hardware catalogue of the local files into the shop database kept in
// the settings. Three checks come first, each ending in a message: an address is kept, it can be
// read, and the program is not already working on a shop database. After the fitter's
// confirmation, four connections are opened, two to read and two to write, and CopyDatabase runs
// only if all of them opened. Every later failure goes through one `failure` text, where empty
// means that nothing has gone wrong.
const QString kTitle = QStringLiteral("Copy Local Files to Shop Database");

// The first failure of opening either store of a place, or empty.
QString OpeningFailure(const OpenedStore& riders, const OpenedStore& hardware) {
    // Once the riders' store is open the answer is the hardware store's own error, which is empty
    // when that one opened too.
    return riders.ok() ? hardware.error() : riders.error();
}

}  // namespace

void CopyLocalFilesToShopDatabase(QWidget* parent, const Store& riders, const Store& hardware) {
    const QString address = KeptShopDatabase();
    if (address.isEmpty()) {
        MessageBox::Show(parent,
                         QStringLiteral("No shop database is chosen yet. Choose File > \"Shop Database…\", enter the "
                                        "shop database's address and press \"Use Shop Database\"; then copy the local "
                                        "files into it."),
                         kTitle);
        return;
    }
    const ShopDatabaseAddress read = ReadShopDatabaseAddress(address);
    if (!read.ok()) {
        MessageBox::Show(parent, read.error + QStringLiteral(" Choose it again in File > \"Shop Database…\"."), kTitle);
        return;
    }
    // The stores passed in are the source, so one that is itself a shop database would leave no
    // local files to copy from.
    if (IsShopDatabaseAddress(riders.identity())) {
        MessageBox::Show(parent,
                         QStringLiteral("Personal Velmora works on the shop database now, not on the local files. To "
                                        "copy them, choose \"Local files\" in File > \"Shop Database…\" and start the "
                                        "program again; then choose the shop database there once more and copy."),
                         kTitle);
        return;
    }
    const QString shown = ShownShopDatabase(read);
    const bool confirmed = MessageBox::Ask<bool>(
        parent,
        QStringLiteral("Copy every rider, contact, fit and frame design and the hardware catalogue of the local files "
                       "on this computer into the shop database %1? What the shop database holds already is "
                       "skipped, and the local files stay as they are.")
            .arg(shown),
        kTitle, {{QStringLiteral("Cancel"), false}, {QStringLiteral("Copy"), true}});
    if (!confirmed) {
        return;
    }
    // No return may be put between here and restoreOverrideCursor(): Qt stacks override cursors,
    // and one left behind would keep the wait cursor over the whole program.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Connections of the copy's own, so that the windows' open records are not read inside its transaction.
    const OpenedStore fromRiders(DatabaseKind::Velmora, riders.identity());
    const OpenedStore fromHardware(DatabaseKind::Hardware, hardware.identity());
    const OpenedStore toRiders(DatabaseKind::Velmora, address);
    const OpenedStore toHardware(DatabaseKind::Hardware, address);
    // A failure of the local files is reported ahead of one of the shop database, whose errors are
    // looked at only when both local stores opened.
    QString failure = OpeningFailure(fromRiders, fromHardware);
    if (failure.isEmpty()) {
        failure = OpeningFailure(toRiders, toHardware);
    }
    DatabaseCopy copy;
    if (failure.isEmpty()) {
        // Source first, destination second, and in each pair the riders before the hardware.
        copy = CopyDatabase({fromRiders.store(), fromHardware.store()}, {toRiders.store(), toHardware.store()});
        failure = copy.error;
    }
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        MessageBox::Show(parent, QStringLiteral("Nothing was copied. %1").arg(failure), kTitle);
        return;
    }
    // Both values go into one arg() call, which fills %1 and %2 in a single pass, so a percent
    // sign in the shown address is not taken for a placeholder.
    MessageBox::Show(parent,
                     QStringLiteral("The local files were copied into the shop database %1:\n\n%2\n\nPersonal Velmora "
                                    "works on the shop database from its next start.")
                         .arg(shown, DatabaseCopyCounts(copy)),
                     kTitle);
}
