// What a screen reader hears, and what a reader with weak sight sees: every field, list, slider and picture button of
// every window has a name, taken from the caption beside it, and a tool tip is read as its description.
#include "app/shop_database_dialog.h"
#include "measurement/ui/measurement_window.h"
#include "tests/gui/fit_test_fixture.h"
#include "ui/warning_red.h"
#include "ui/window_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPair>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// A widget a fitter types into, chooses from or presses without reading a caption on it.
bool IsInput(const QWidget* widget) {
    if (qobject_cast<const QScrollBar*>(widget) != nullptr || qobject_cast<const QHeaderView*>(widget) != nullptr) {
        return false;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text().isEmpty();
    }
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<const QAbstractSlider*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr;
}

// Part of another widget's own make-up (a spin box's line, a view's corner button), named through that widget.
bool IsInsideAnotherInput(const QWidget* widget, const QWidget* window) {
    if (widget->objectName().startsWith(QLatin1String("qt_"))) {
        return true;
    }
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) != nullptr || qobject_cast<const QAbstractSpinBox*>(up) != nullptr ||
            qobject_cast<const QLineEdit*>(up) != nullptr) {
            return true;
        }
        if (qobject_cast<const QAbstractScrollArea*>(up) != nullptr && up == widget->parentWidget()) {
            return true;  // a view's own corner button or scroll bar holder; cell widgets sit on its viewport
        }
    }
    return false;
}

QString AccessibleText(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(text);
}

// What a screen reader announces an input as. A drop-down list is announced by its current item, which names
// nothing: its name is the label that labels it (or a name of its own).
QString NameOf(QWidget* widget) {
    if (qobject_cast<const QComboBox*>(widget) == nullptr) {
        return AccessibleText(widget, QAccessible::Name).trimmed();
    }
    if (!widget->accessibleName().isEmpty()) {
        return widget->accessibleName();
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
        const QString text = label->text(QAccessible::Name).trimmed();
        if (!text.isEmpty()) {
            return text;
        }
    }
    return QString();
}

// "window/objectName" of every input of `window` that a screen reader would announce without a name, with the name
// of another input beside it (the two cannot be told apart), or without reading its tool tip.
QStringList Unnamed(QWidget* window) {
    QStringList unnamed;
    QHash<QPair<QWidget*, QString>, QString> named;  // (parent, name) → the input that has it
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Widgets of the window's own child windows are theirs; a widget kept hidden is never presented.
        if (widget->window() != window || widget->isHidden() || !IsInput(widget) ||
            IsInsideAnotherInput(widget, window)) {
            continue;
        }
        const QString where = window->objectName() + QLatin1Char('/') + widget->objectName() + QLatin1Char(' ') +
                              QString::fromLatin1(widget->metaObject()->className());
        const QString name = NameOf(widget);
        const QPair<QWidget*, QString> place{widget->parentWidget(), name};
        if (name.isEmpty()) {
            unnamed << where;
        } else if (named.contains(place)) {
            unnamed << where + QStringLiteral(" (named \"%1\" like %2)").arg(name, named.value(place));
        } else if (!widget->toolTip().isEmpty() && AccessibleText(widget, QAccessible::Description).isEmpty()) {
            unnamed << where + QStringLiteral(" (tool tip not read)");
        }
        named.insert(place, widget->objectName());
    }
    return unnamed;
}

class AccessibleNames : public FitFixture {};

TEST_F(AccessibleNames, EveryInputOfEveryWindowHasAName) {
    fitWorkedExample();
    click(childOf<QPushButton>(report(), QStringLiteral("Command4")));  // the bike setup
    QStringList unnamed;
    const QStringList windows{
        WindowName::kMain,           WindowName::kBodyMeasurements,  WindowName::kCustomerData,
        WindowName::kFitPreferences, WindowName::kSizeData,          WindowName::kBikeSetup,
        WindowName::kSeatTubeAngle,  WindowName::kDesignParameters,  WindowName::kKestraneHandling,
        WindowName::kFrameData,      WindowName::kHardwareSelection, WindowName::kHardwareMaintenance,
        WindowName::kFitHistory,     WindowName::kBikesThatFit,      WindowName::kAbout};
    for (const QString& name : windows) {
        QWidget* window = forms().find<QWidget>(name);
        if (window == nullptr) {
            window = forms().show(name);
        }
        if (window == nullptr) {
            ADD_FAILURE() << "could not open " << name.toStdString();
            continue;
        }
        unnamed << Unnamed(window);
    }
    // The dialogs, as the measurement window and the File menu open them.
    auto* measurement = forms().find<MeasurementWindow>(WindowName::kBodyMeasurements);
    ASSERT_NE(measurement, nullptr);
    measurement->findRider();
    auto* finder = measurement->findChild<QDialog*>(QStringLiteral("dlgFindRider"));
    ASSERT_NE(finder, nullptr);
    unnamed << Unnamed(finder);
    ShopDatabaseDialog shopDatabase;
    unnamed << Unnamed(&shopDatabase);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

// The warning red is pure red made darker or lighter just enough to read on any window colour.
TEST(WarningRed, ReadsOnLightAndDarkWindowColours) {
    for (const QColor& background :
         {QColor(Qt::white), QColor(239, 239, 239), QColor(200, 200, 200), QColor(128, 128, 128), QColor(53, 53, 53),
          QColor(30, 30, 30), QColor(Qt::black)}) {
        const QColor red = WarningRed(background);
        EXPECT_GE(ContrastRatio(red, background), 4.5) << background.name().toStdString();
        EXPECT_EQ(red.hsvHue(), 0) << red.name().toStdString();
        EXPECT_GT(red.hsvSaturation(), 100) << red.name().toStdString();
    }
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

// Every warning of the windows, on the window colour it stands on, in a light and a dark desktop theme and when the
// theme changes while the windows are open.
class WarningContrast : public FitFixture {
protected:
    void TearDown() override {
        FitFixture::TearDown();
        QApplication::setPalette(m_theme);
    }
    // "objectName ratio" of every warning that reads at less than 4.5:1 in `window`; counts the warnings seen.
    QStringList faint(QWidget* window, int& seen) const {
        QStringList found;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!ShowsWarningRed(widget)) {
                continue;
            }
            ++seen;
            const QColor background = widget->parentWidget()->palette().color(QPalette::Window);
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
                const double ratio = ContrastRatio(widget->palette().color(role), background);
                if (ratio < 4.5) {
                    found << QStringLiteral("%1/%2 %3").arg(window->objectName(), widget->objectName()).arg(ratio);
                }
            }
        }
        return found;
    }
    QStringList faintInEveryWindow(int& seen) {
        QStringList found;
        for (const QString& name :
             {WindowName::kBodyMeasurements, WindowName::kFitPreferences, WindowName::kHardwareMaintenance}) {
            QWidget* window = forms().find<QWidget>(name);
            if (window == nullptr) {
                window = forms().show(name);
            }
            EXPECT_NE(window, nullptr) << name.toStdString();
            if (window != nullptr) {
                found << faint(window, seen);
            }
        }
        return found;
    }
    QPalette m_theme = QApplication::palette();
};

TEST_F(WarningContrast, EveryWarningReadsInALightAndADarkTheme) {
    QPalette light(QColor(239, 239, 239), QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    for (const QPalette& theme : {light, dark, light}) {
        QApplication::setPalette(theme);
        int seen = 0;
        const QStringList found = faintInEveryWindow(seen);
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(seen, 4);  // the measurement window's notes, the thigh length and the millimetres note
    }
}

}  // namespace
