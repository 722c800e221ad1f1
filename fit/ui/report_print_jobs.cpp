// The size data report's print jobs.
#include "fit/ui/report_print_jobs.h"

#include "ui/file_choice.h"

// Turns the report's page and the rider's fit sheet into print jobs, each with a title, a
// suggested PDF name, portrait orientation and a paint callback. Nothing is drawn here; drawing
// happens when a job's callback is called.
Printing::Job SizeDataPrintJob(const SizeDataPage& content) {
    Printing::Job job;
    const QString name = content.riderName.trimmed();
    job.title = QString::fromLatin1(kSizeDataCaption) + (name.isEmpty() ? QString() : QStringLiteral(" ") + name);
    job.fileName = FileChoice::SuggestedFileName(name, QStringLiteral("size data"), QStringLiteral(".pdf"));
    job.orientation = QPageLayout::Portrait;
    // The callback holds its own copy of the content, so painting does not depend on the caller's
    // object still existing.
    job.paint = [content](QPainter& painter, const QRectF& page) { PaintSizeDataPage(painter, page, content); };
    return job;
}

Printing::Job FitSheetPrintJob(const FitSheet& sheet) {
    Printing::Job job;
    job.title = FitSheetTitle(sheet);
    job.fileName = FileChoice::SuggestedFileName(sheet.report.riderName.trimmed(), QStringLiteral("fit sheet"),
                                                 QStringLiteral(".pdf"));
    job.orientation = QPageLayout::Portrait;
    job.paint = [sheet](QPainter& painter, const QRectF& page) { PaintFitSheet(painter, page, sheet); };
    return job;
}
