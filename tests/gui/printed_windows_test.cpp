// The windows that print themselves, printed while the desktop wears a dark theme: the page is paper (white, black
// text) and every label prints whole. Ctrl+P prints the active window and "Print Preview…" shows the same page.
#include "tests/gui/fit_test_fixture.h"
#include "ui/printing.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

struct PrintedWindow {
    const char* window;       // the window's objectName in the program's forms
    const char* printAction;  // its Print item, the one printing the window itself
    bool needsFit;            // only open once a fit has been calculated
    const char* fileWhat;     // what the PDF offered is named, after the rider and the day
};

void PrintTo(const PrintedWindow& c, std::ostream* out) {
    *out << c.window;
}

// A dark desktop theme, as a user's may be, on the whole program for the test's length.
QPalette DarkPalette() {
    QPalette dark(QColor(53, 53, 53), QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    return dark;
}

// The page a print job draws, on an image of `size` pixels (white where the job draws nothing).
QImage PageImage(const Printing::Job& job, QSize size) {
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    job.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return page;
}

bool IsInk(QRgb pixel) {
    return qGray(pixel) < 170;
}

bool HasInkOfHue(const QImage& page, const QRect& rect, int hue) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            const int apart = std::abs(colour.hsvHue() - hue);
            if (colour.hsvSaturation() > 128 && std::min(apart, 360 - apart) < 20) {
                return true;
            }
        }
    }
    return false;
}

struct InkComparison {
    int ink = 0;        // pixels inked in `alone`
    int different = 0;  // pixels inked in one image and not in the other
};

// Compares the ink of `alone` with that of the same-sized area at `at` of `page`.
InkComparison CompareInk(const QImage& alone, const QImage& page, const QPoint& at) {
    InkComparison result;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            const bool inked = IsInk(alone.pixel(x, y));
            const QPoint there = at + QPoint(x, y);
            const bool printed = page.rect().contains(there) && IsInk(page.pixel(there));
            result.ink += inked ? 1 : 0;
            result.different += inked != printed ? 1 : 0;
        }
    }
    return result;
}

// The pages the preview shows, asked for as the dialog asks for them, written to the PDF file `pdf`; the user then
// prints them.
bool PreviewInto(QPrintPreviewDialog& dialog, const QString& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    emit dialog.paintRequested(&printer);
    return true;
}

class PrintedWindowTest : public FitFixture, public ::testing::WithParamInterface<PrintedWindow> {
protected:
    void SetUp() override {
        m_theme = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        FitFixture::SetUp();
    }
    void TearDown() override {
        Printing::SetHook([](const Printing::Job&) { return QString(); });
        Printing::SetPreviewHook({});
        FitFixture::TearDown();
        QApplication::setPalette(m_theme);
    }

    // The window of the case, open and laid out as the fitter sees it.
    QWidget* openWindow(const PrintedWindow& c) {
        if (c.needsFit) {
            fitWorkedExample();
            click(childOf<QPushButton>(report(), QStringLiteral("Command4")));
        } else {
            forms().show(QString::fromLatin1(c.window));
        }
        QWidget* window = forms().find<QWidget>(QString::fromLatin1(c.window));
        if (window != nullptr) {
            EXPECT_TRUE(activate(window));
        }
        return window;
    }

    QPalette m_theme;
};

TEST_P(PrintedWindowTest, PrintsOnPaperWithEveryLabelWhole) {
    const PrintedWindow& c = GetParam();
    QWidget* window = openWindow(c);
    ASSERT_NE(window, nullptr);
    ShownMessages().clear();

    // Ctrl+P prints the active window.
    Printing::Job printed;
    Printing::SetHook([&](const Printing::Job& job) {
        printed = job;
        return QString();
    });
    QTest::keySequence(window, QKeySequence::Print);
    ASSERT_TRUE(printed.paint) << "Ctrl+P printed nothing";
    EXPECT_TRUE(window->windowTitle().startsWith(printed.title)) << printed.title.toStdString();
    // "Save as PDF…" offers the rider's name, the day and what the page is.
    EXPECT_TRUE(printed.fileName.endsWith(
        QStringLiteral("%1 %2.pdf").arg(QDate::currentDate().toString(Qt::ISODate), QString::fromLatin1(c.fileWhat))))
        << printed.fileName.toStdString();
    EXPECT_GT(printed.fileName.indexOf(QDate::currentDate().toString(Qt::ISODate)), 0)
        << "no rider in " << printed.fileName.toStdString();

    // At the window's own size, each pixel of the page is a pixel of the window.
    const QImage page = PageImage(printed, window->size());
    int light = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            light += qGray(page.pixel(x, y)) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(light, page.width() * page.height() * 6 / 10) << "a dark page";
    // The theme of the screen is the dark one again afterwards.
    EXPECT_EQ(window->palette().color(QPalette::Window), DarkPalette().color(QPalette::Window));

    // Every label wholly shown prints whole: the ink of its text is that of the label printed alone. (Labels of
    // owned windows belong to those; labels scrolled out of sight print as little as the screen shows.)
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() != window || label->text().isEmpty() || !label->isVisibleTo(window) ||
            label->visibleRegion() != QRegion(label->rect())) {
            continue;
        }
        const QRect shown(label->mapTo(window, QPoint(0, 0)), label->size());
        const std::string name = label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"";
        EXPECT_TRUE(page.rect().contains(shown)) << name;
        const QImage alone = PageImage(Printing::WindowJob(label, QString(), QPageLayout::Portrait), label->size());
        const InkComparison ink = CompareInk(alone, page, shown.topLeft());
        EXPECT_GT(ink.ink, 0) << name;
        EXPECT_LE(ink.different, ink.ink / 50) << name;
        // A label in a colour of its own (the red warnings) prints in that colour.
        const QColor own = label->palette().color(QPalette::WindowText);
        if (own.hsvSaturation() > 128) {
            EXPECT_TRUE(HasInkOfHue(page, shown, own.hsvHue())) << name;
        }
    }
    EXPECT_TRUE(ShownMessages().empty());
}

// "Print Preview…" draws the page the print would, and printing from it prints that page.
TEST_P(PrintedWindowTest, PrintPreviewShowsThePrintedPage) {
    const PrintedWindow& c = GetParam();
    QWidget* window = openWindow(c);
    ASSERT_NE(window, nullptr);
    auto* preview = window->findChild<QAction*>(QString::fromLatin1(c.printAction) + QStringLiteral("Preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->text(), QStringLiteral("Print Preview\u2026"));
    const QString pdf = m_folder.file(QStringLiteral("preview.pdf"));
    bool shown = false;
    Printing::SetPreviewHook([&](QPrintPreviewDialog& dialog) {
        shown = true;
        return PreviewInto(dialog, pdf);
    });
    preview->trigger();
    ASSERT_TRUE(shown);
    const QString text = PdfText(pdf);
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() == window && !label->text().isEmpty() && label->isVisibleTo(window)) {
            EXPECT_TRUE(text.contains(label->text().section(QLatin1Char(' '), 0, 0))) << text.toStdString();
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PrintedWindowTest,
                         ::testing::Values(PrintedWindow{"frmMain", "mnuGraphicsPrint", false, "graphics"},
                                           PrintedWindow{"frmVmBodyMeasurements", "mnuVMBodyMeasurePrint", false,
                                                         "measurements"},
                                           PrintedWindow{"frmBikeSetup", "frmBikeSetUpPrnt", true, "bike setup"}));

class FitSheetPrinting : public FitFixture {
protected:
    void TearDown() override {
        Printing::SetHook([](const Printing::Job&) { return QString(); });
        Printing::SetPreviewHook({});
        FitFixture::TearDown();
    }
};

// The fit sheet, from the report's Fits menu and the main window's File menu: a preview of the sheet beside its
// print, and a PDF offered under the rider's name and the day.
TEST_F(FitSheetPrinting, PreviewsTheSheetAndOffersAFileNamedForTheRider) {
    fitWorkedExample();
    const QString expectedFile =
        QStringLiteral("Wendy Example %1 fit sheet.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
    for (QWidget* window : {static_cast<QWidget*>(report()), static_cast<QWidget*>(mainWindow())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        auto* preview = childOf<QAction>(window, QStringLiteral("mnuFitSheetPreview"));
        ASSERT_NE(preview, nullptr);
        const QString pdf = m_folder.file(QStringLiteral("sheet-preview.pdf"));
        QFile::remove(pdf);
        Printing::SetPreviewHook([&](QPrintPreviewDialog& dialog) { return PreviewInto(dialog, pdf); });
        preview->trigger();
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Wendy Example"))) << PdfText(pdf).toStdString();

        QString offered;
        Printing::SetHook([&](const Printing::Job& job) {
            offered = job.fileName;
            return QString();
        });
        childOf<QAction>(window, QStringLiteral("mnuFitSheetPdf"))->trigger();
        EXPECT_EQ(offered, expectedFile);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
