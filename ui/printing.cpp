// Print seam: the print dialog for real printers, QPrinter's PDF output for files, replaced only when complete.
#include "ui/printing.h"

#include "session/file_output.h"
#include "ui/file_choice.h"
#include "ui/message_box.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWidget>

namespace {

Printing::Hook& PrintHook() {
    static Printing::Hook hook;
    return hook;
}

Printing::DialogHook& PrintDialogHook() {
    static Printing::DialogHook hook;
    return hook;
}

// The job's own page settings; for a real printer they are set before the print dialog, which shows them and
// lets the user change them.
void ApplyJobSettings(QPrinter& printer, const Printing::Job& job) {
    printer.setDocName(job.title);
    printer.setPageOrientation(job.orientation);
    printer.setColorMode(job.colour ? QPrinter::Color : QPrinter::GrayScale);
}

Printing::PreviewHook& PrintPreviewHook() {
    static Printing::PreviewHook hook;
    return hook;
}

// Paper is white and ink black whatever colours the desktop's theme gives the screen: a dark theme printed as
// shown would be a near-black page. Labels with a colour of their own (the red warnings) keep it.
QPalette PaperPalette() {
    QPalette paper(QColor(240, 240, 240), Qt::white);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        paper.setColor(group, QPalette::WindowText, Qt::black);
        paper.setColor(group, QPalette::Text, Qt::black);
        paper.setColor(group, QPalette::ButtonText, Qt::black);
        paper.setColor(group, QPalette::Base, Qt::white);
        paper.setColor(group, QPalette::AlternateBase, QColor(245, 245, 245));
        paper.setColor(group, QPalette::PlaceholderText, QColor(110, 110, 110));
        paper.setColor(group, QPalette::BrightText, Qt::black);
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        paper.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    }
    paper.setColor(QPalette::Disabled, QPalette::Base, QColor(245, 245, 245));
    return paper;
}

// The window wears the paper palette while it is recorded, and its own again afterwards (none of its own: the
// application's, so later theme changes still reach it).
class PaperLook {
public:
    explicit PaperLook(QWidget* window)
        : m_window(window), m_ownPalette(window->testAttribute(Qt::WA_SetPalette)), m_palette(window->palette()) {
        // Colours the widget sets for itself stand; the rest is paper.
        m_window->setPalette(m_ownPalette ? m_palette.resolve(PaperPalette()) : PaperPalette());
    }
    ~PaperLook() { m_window->setPalette(m_ownPalette ? m_palette : QPalette()); }
    PaperLook(const PaperLook&) = delete;
    PaperLook& operator=(const PaperLook&) = delete;

private:
    QWidget* m_window;
    bool m_ownPalette;
    QPalette m_palette;
};

// Records `widget` at `at`, then its shown children above it, each clipped to its own area within its parents'.
// On screen every widget paints inside its own bounds, but a picture records none of those bounds: a style that
// paints past a widget's edge (the selected tab's fill reaches well below the tab bar) would, on paper, erase the
// top of whatever stands there.
void RecordWidget(QPainter& recorder, QWidget* widget, const QPoint& at, const QRegion& clip) {
    const QRegion area = clip & QRect(at, widget->size());
    if (area.isEmpty()) {
        return;
    }
    recorder.save();
    recorder.setClipRegion(area);
    widget->render(&recorder, at, QRegion(), QWidget::DrawWindowBackground);
    recorder.restore();
    for (QObject* child : widget->children()) {
        auto* shown = qobject_cast<QWidget*>(child);
        if (shown != nullptr && !shown->isWindow() && !shown->isHidden()) {
            RecordWidget(recorder, shown, at + shown->pos(), area);
        }
    }
}

bool Render(QPrinter& printer, const Printing::Job& job) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    job.paint(painter, QRectF(0, 0, page.width(), page.height()));
    return painter.end();
}

// QPrinter writes a PDF only to a file name, and as it goes, so a full disk would leave half a document in place
// of the earlier one. The pages go to a temporary file first; only a complete document (it ends in the trailer's
// "%%EOF") replaces the file. Returns an empty text, or why the file was not written.
QString WritePdf(QPrinter& printer, const Printing::Job& job, const QString& path) {
    if (const QString refusal = FileTargetRefusal(path); !refusal.isEmpty()) {
        return refusal;
    }
    QTemporaryFile pages(QDir::tempPath() + QStringLiteral("/velmora-XXXXXX.pdf"));
    if (!pages.open()) {
        return FileWriteFailure(path, pages.errorString());
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pages.fileName());
    const bool rendered = Render(printer, job);
    const QByteArray document = pages.readAll();
    if (!rendered || !document.trimmed().endsWith("%%EOF")) {
        return FileWriteFailure(path, QStringLiteral("the PDF document could not be completed"));
    }
    return WriteFileWhole(path, document);
}

}  // namespace

namespace Printing {

bool PrintToPdf(QWidget* parent, const Job& job, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    ApplyJobSettings(printer, job);
    if (const QString failure = WritePdf(printer, job, path); !failure.isEmpty()) {
        MessageBox::Show(parent, failure, QStringLiteral("Save as PDF"));
        return false;
    }
    return true;
}

bool Print(QWidget* parent, const Job& job) {
    if (PrintHook()) {
        const QString path = PrintHook()(job);
        return !path.isEmpty() && PrintToPdf(parent, job, path);
    }
    QPrinter printer(QPrinter::HighResolution);
    ApplyJobSettings(printer, job);
    bool accepted = false;
    if (PrintDialogHook()) {
        accepted = PrintDialogHook()(printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(job.title);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) {
        return false;
    }
    // "Print to file" in the dialog: a PDF file, written as "Save as PDF" writes one.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        if (const QString failure = WritePdf(printer, job, printer.outputFileName()); !failure.isEmpty()) {
            MessageBox::Show(parent, failure, QStringLiteral("Print"));
            return false;
        }
        return true;
    }
    if (!Render(printer, job)) {
        MessageBox::Show(parent, QStringLiteral("The printer could not print \"%1\".").arg(job.title),
                         QStringLiteral("Print"));
        return false;
    }
    return true;
}

bool SaveAsPdf(QWidget* parent, const Job& job) {
    if (PrintHook()) {
        const QString path = PrintHook()(job);
        return !path.isEmpty() && PrintToPdf(parent, job, path);
    }
    const QString suggested = job.fileName.isEmpty()
                                  ? FileChoice::SuggestedFileName(QString(), job.title, QStringLiteral(".pdf"))
                                  : job.fileName;
    const QString path = FileChoice::AskSaveFileName(parent, QStringLiteral("Save as PDF"), suggested,
                                                     QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) {
        return false;
    }
    return PrintToPdf(parent, job, WithFileSuffix(path, QStringLiteral(".pdf")));
}

Job WindowJob(QWidget* window, const QString& title, QPageLayout::Orientation orientation) {
    Job job;
    job.title = title;
    job.orientation = orientation;
    job.paint = [window](QPainter& painter, const QRectF& page) {
        // The window is recorded as drawing commands and played back scaled to fit the page, so controls and
        // text stay vectors. Painted straight onto a printer, Qt would first render it into an image at the
        // printer's 1200 dpi: seconds of work and megabytes per page.
        QPicture recording;
        {
            const PaperLook paper(window);
            QPainter recorder(&recording);
            RecordWidget(recorder, window, QPoint(), QRegion(window->rect()));
        }
        const QSize size = window->size();
        const double scale = std::min(page.width() / size.width(), page.height() / size.height());
        painter.save();
        painter.translate(page.topLeft());
        painter.scale(scale, scale);
        // A picture plays back enlarged by the device's resolution over its own; the fit to the page is all.
        const QPaintDevice* device = painter.device();
        painter.scale(double(recording.logicalDpiX()) / device->logicalDpiX(),
                      double(recording.logicalDpiY()) / device->logicalDpiY());
        painter.drawPicture(0, 0, recording);
        painter.restore();
    };
    return job;
}

void AddPrintMenu(QMainWindow* window, const QString& printAction, const QString& pdfAction,
                  std::function<Job()> makeJob) {
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("&Print"));
    menu->setObjectName(QStringLiteral("mnuPrint"));
    QAction* print = menu->addAction(QStringLiteral("Print"), window, [window, makeJob] { Print(window, makeJob()); });
    print->setObjectName(printAction);
    print->setShortcut(QKeySequence::Print);
    AddPreviewAction(menu, window, printAction + QStringLiteral("Preview"), makeJob);
    QAction* pdf = menu->addAction(QStringLiteral("Save as PDF\u2026"), window,
                                   [window, makeJob] { SaveAsPdf(window, makeJob()); });
    pdf->setObjectName(pdfAction);
}

bool Preview(QWidget* parent, const Job& job) {
    QPrinter printer(QPrinter::HighResolution);
    ApplyJobSettings(printer, job);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview - ") + job.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job](QPrinter* shown) { Render(*shown, job); });
    if (PrintPreviewHook()) {
        return PrintPreviewHook()(dialog);
    }
    return dialog.exec() == QDialog::Accepted;
}

QAction* AddPreviewAction(QMenu* menu, QWidget* window, const QString& name, std::function<Job()> makeJob,
                          const QString& caption) {
    QAction* preview =
        menu->addAction(caption, window, [window, makeJob = std::move(makeJob)] { Preview(window, makeJob()); });
    preview->setObjectName(name);
    return preview;
}

void SetHook(Hook hook) {
    PrintHook() = std::move(hook);
}

void SetDialogHook(DialogHook hook) {
    PrintDialogHook() = std::move(hook);
}

void SetPreviewHook(PreviewHook hook) {
    PrintPreviewHook() = std::move(hook);
}

}  // namespace Printing
