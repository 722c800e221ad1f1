// Export and import of riders from the File menu; the work is the storage library's, shared with velmora-cli.
#include "app/rider_csv_actions.h"

#include "session/file_output.h"
#include "storage/store.h"
#include "ui/file_choice.h"
#include "ui/message_box.h"
#include "ui/rider_actions.h"

#include <QDir>
#include <QFile>

namespace {

const QString kFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

}  // namespace

void ExportRidersToFile(QWidget* parent, const Store& store) {
    const QString title = QStringLiteral("Export Riders");
    const QString path = FileChoice::AskSaveFileName(parent, title, QStringLiteral("riders.csv"), kFilter);
    if (path.isEmpty()) {
        return;
    }
    const RiderExport exported = store.exportRiders();
    if (!exported.error.isEmpty()) {
        MessageBox::Show(parent, QStringLiteral("The riders cannot be read: %1").arg(exported.error), title);
        return;
    }
    // A failed write never leaves half a file under the name, nor loses the earlier one.
    if (const QString failure = WriteFileWhole(path, exported.csv); !failure.isEmpty()) {
        MessageBox::Show(parent, failure, title);
        return;
    }
    MessageBox::Show(parent,
                     QStringLiteral("%1 exported to \"%2\".")
                         .arg(exported.riders == 1 ? QStringLiteral("1 rider was")
                                                   : QStringLiteral("%1 riders were").arg(exported.riders),
                              QDir::toNativeSeparators(path)),
                     title);
}

void ImportRidersFromFile(QWidget* parent, const Store& store, RiderActions* riders) {
    const QString title = QStringLiteral("Import Riders");
    const QString path = FileChoice::AskOpenFileName(parent, title, kFilter);
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox::Show(parent,
                         QStringLiteral("The file \"%1\" cannot be read: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()),
                         title);
        return;
    }
    const RiderImport result = store.importRiders(file.readAll());
    if (result.ok() && result.imported > 0 && riders != nullptr) {
        riders->readRidersAgain();
    }
    MessageBox::Show(parent, RiderImportSummary(result), title);
}
