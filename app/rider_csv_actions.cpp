// Export and import of riders, and the import of frame geometry, from the File menu; the work is the storage library's,
// shared with velmora-cli.
#include "app/rider_csv_actions.h"

#include "session/file_output.h"
#include "storage/store.h"
#include "ui/file_choice.h"
#include "ui/message_box.h"
#include "ui/rider_actions.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

const QString kFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

// The bytes of the CSV file the fitter chooses; nothing when the choice is cancelled or the file cannot be read
// (which the fitter is told).
std::optional<QByteArray> ChosenCsvFile(QWidget* parent, const QString& title) {
    const QString path = FileChoice::AskOpenFileName(parent, title, kFilter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox::Show(parent,
                         QStringLiteral("The file \"%1\" cannot be read: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()),
                         title);
        return std::nullopt;
    }
    return file.readAll();
}

}  // namespace

void ExportRidersToFile(QWidget* parent, const Store& store) {
    const QString title = QStringLiteral("Export Riders");
    const QString path = FileChoice::AskSaveFileName(
        parent, title, FileChoice::SuggestedFileName(QString(), QStringLiteral("riders"), QStringLiteral(".csv")),
        kFilter);
    if (path.isEmpty()) {
        return;
    }
    RiderExport exported = store.exportRiders();
    if (!exported.error.isEmpty()) {
        MessageBox::Show(parent, QStringLiteral("The riders cannot be read: %1").arg(exported.error), title);
        return;
    }
    // The file is for spreadsheet programs too, which read it as UTF-8 only when it says so.
    exported.csv.prepend(kUtf8ByteOrderMark);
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
    const std::optional<QByteArray> csv = ChosenCsvFile(parent, title);
    if (!csv) {
        return;
    }
    const RiderImport result = store.importRiders(*csv);
    if (result.ok() && result.imported > 0 && riders != nullptr) {
        riders->readRidersAgain();
    }
    MessageBox::Show(parent, RiderImportSummary(result), title);
}

void ImportFrameGeometryFromFile(QWidget* parent, const Store& hardware) {
    const QString title = QStringLiteral("Import Frame Geometry");
    if (const std::optional<QByteArray> csv = ChosenCsvFile(parent, title)) {
        MessageBox::Show(parent, FrameGeometryImportSummary(hardware.importFrameGeometry(*csv)), title);
    }
}
