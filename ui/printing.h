// The one way the program prints: a page painter handed to a real printer through the print dialog, or to a PDF
// file ("Save as PDF", and tests). Tests install a hook that chooses the PDF file instead of any dialog.
#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QPainter;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;
class QRectF;

namespace Printing {

struct Job {
    QString title;  // the document name the printer queue shows
    // The file name "Save as PDF" offers ("Anna Becker 2026-12-15 fit sheet.pdf"); empty: the title with the day.
    QString fileName;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool colour = true;
    // Paints the page into `page` (device coordinates of the printer or PDF).
    std::function<void(QPainter& painter, const QRectF& page)> paint;
};

// Asks for a printer with the print dialog and prints the job. False when the user cancels or printing fails.
bool Print(QWidget* parent, const Job& job);

// Writes the job to a PDF file. False (with a message to the user) when the file cannot be written.
bool PrintToPdf(QWidget* parent, const Job& job, const QString& path);

// Asks for a PDF file name and writes the job there.
bool SaveAsPdf(QWidget* parent, const Job& job);

// Shows the job's pages in the print preview dialog, from which the user may print them. False when closed
// without printing.
bool Preview(QWidget* parent, const Job& job);

// A job that prints a window as it appears on screen, scaled to fit the page, drawn as vectors at the page's
// resolution (a widget that paints a picture of its own can tell by its painter's device, a QPicture). The window
// is drawn on paper colours, white with black text, whatever the desktop's theme; coloured labels keep their colour.
Job WindowJob(QWidget* window, const QString& title, QPageLayout::Orientation orientation);

// The "Print" menu of a window that prints itself: "Print" (Ctrl+P), "Print Preview…" (objectName the print
// action's with "Preview" added) and "Save as PDF…", with the actions' objectNames, each printing the job
// `makeJob` gives at that moment.
void AddPrintMenu(QMainWindow* window, const QString& printAction, const QString& pdfAction,
                  std::function<Job()> makeJob);

// Adds "Print Preview…" (or `caption`) to `menu`, previewing the job `makeJob` gives at that moment.
QAction* AddPreviewAction(QMenu* menu, QWidget* window, const QString& name, std::function<Job()> makeJob,
                          const QString& caption = QStringLiteral("Print Preview\u2026"));

// Test hook: when set, Print and SaveAsPdf write the job to the PDF file the hook returns (empty: cancelled).
using Hook = std::function<QString(const Job& job)>;
void SetHook(Hook hook);

// Test hook for the print dialog: when set (and no Hook is), Print hands it the printer with the job's settings
// instead of showing the dialog; it may change them as a user would and answers whether to print.
using DialogHook = std::function<bool(QPrinter& printer)>;
void SetDialogHook(DialogHook hook);

// Test hook for the print preview: when set, Preview hands it the dialog, ready, instead of showing it; the hook
// may ask it for pages (its paintRequested signal) and answers whether the user printed.
using PreviewHook = std::function<bool(QPrintPreviewDialog& dialog)>;
void SetPreviewHook(PreviewHook hook);

}  // namespace Printing
