// Print seam: the print dialog for real printers, QPrinter's PDF output for files.
#include "ui/printing.h"

#include "ui/message_box.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace {

Printing::Hook& PrintHook() {
    static Printing::Hook hook;
    return hook;
}

Printing::FileHook& FileChoiceHook() {
    static Printing::FileHook hook;
    return hook;
}

bool Render(QPrinter& printer, const Printing::Job& job) {
    printer.setDocName(job.title);
    printer.setPageOrientation(job.orientation);
    printer.setColorMode(job.colour ? QPrinter::Color : QPrinter::GrayScale);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    job.paint(painter, QRectF(0, 0, page.width(), page.height()));
    return painter.end();
}

}  // namespace

namespace Printing {

bool PrintToPdf(QWidget* parent, const Job& job, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!Render(printer, job)) {
        MessageBox::Show(parent, QStringLiteral("The file \"%1\" could not be written.").arg(path),
                         QStringLiteral("Save as PDF"));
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
    printer.setPageOrientation(job.orientation);
    printer.setColorMode(job.colour ? QPrinter::Color : QPrinter::GrayScale);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(job.title);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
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
    QString path = AskSaveFileName(parent, QStringLiteral("Save as PDF"), job.title + QStringLiteral(".pdf"),
                                   QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) {
        return false;
    }
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
    }
    return PrintToPdf(parent, job, path);
}

Job WindowJob(QWidget* window, const QString& title, QPageLayout::Orientation orientation,
              std::function<void(QPainter& painter)> overlay) {
    Job job;
    job.title = title;
    job.orientation = orientation;
    job.paint = [window, overlay](QPainter& painter, const QRectF& page) {
        // Render the window at the printer's resolution, scaled to fit the page.
        const QSize size = window->size();
        const double scale = std::min(page.width() / size.width(), page.height() / size.height());
        painter.save();
        painter.translate(page.topLeft());
        painter.scale(scale, scale);
        window->render(&painter);
        if (overlay) {
            overlay(painter);
        }
        painter.restore();
    };
    return job;
}

void SetHook(Hook hook) {
    PrintHook() = std::move(hook);
}

void SetFileHook(FileHook hook) {
    FileChoiceHook() = std::move(hook);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter) {
    if (FileChoiceHook()) {
        return FileChoiceHook()(caption, filter);
    }
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

}  // namespace Printing
