// Field binding between widgets and a record navigator.
#include "storage/ui/field_binder.h"

#include "session/numbers.h"
#include "storage/record_navigator.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {

// The fitter moving the focus, as opposed to the program, the window's activation or a pop-up.
bool MovedByFitter(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

}  // namespace

FieldBinder::FieldBinder(RecordNavigator& navigator, QObject* parent) : QObject(parent), m_navigator(navigator) {
    connect(&navigator, &RecordNavigator::currentChanged, this, &FieldBinder::fill);
    connect(&navigator, &RecordNavigator::aboutToLeaveRecord, this, &FieldBinder::commit);
}

void FieldBinder::bind(QLineEdit* edit, const QString& field) {
    m_bindings.push_back({edit, field, QString()});
    if (m_refuse) {
        edit->installEventFilter(this);
    }
}

void FieldBinder::bind(QComboBox* combo, const QString& field) {
    m_bindings.push_back({combo, field, QString()});
}

QString FieldBinder::TextOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText();
    }
    return {};
}

void FieldBinder::SetTextOf(QWidget* widget, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int index = combo->findText(text);
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            combo->setCurrentIndex(index);
        }
    }
}

QString FieldBinder::DisplayText(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return GeneralNumber(value.toDouble());
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(value.toLongLong());
        default:
            return value.toString();
    }
}

QVariant FieldBinder::StoredValue(const QString& text, bool numericField) {
    if (!numericField) {
        return text;
    }
    if (text.trimmed().isEmpty()) {
        return QVariant();
    }
    if (const auto number = ParseNumber(text)) {
        return *number;
    }
    return text;  // kept as typed rather than lost; the display shows it back unchanged
}

void FieldBinder::fill() {
    for (Binding& binding : m_bindings) {
        if (binding.widget.isNull()) {
            continue;
        }
        SetTextOf(binding.widget, DisplayText(m_navigator.value(binding.field)));
        // What the field shows, not what was stored: a list without typing shows a stored value it does not
        // hold as blank, and that blank is no edit of the fitter's.
        binding.shown = TextOf(binding.widget);
    }
}

void FieldBinder::commit() {
    for (Binding& binding : m_bindings) {
        if (binding.widget.isNull() || refuses(binding)) {
            continue;
        }
        const QString text = TextOf(binding.widget);
        if (text != binding.shown) {
            m_navigator.setValue(binding.field, StoredValue(text, m_navigator.isNumericField(binding.field)));
            binding.shown = text;
        }
    }
}

void FieldBinder::refuseTextInNumbers(Refusal refuse) {
    m_refuse = std::move(refuse);
    for (const Binding& binding : m_bindings) {
        if (auto* edit = qobject_cast<QLineEdit*>(binding.widget)) {
            edit->installEventFilter(this);
        }
    }
}

bool FieldBinder::refuses(const Binding& binding) const {
    auto* edit = qobject_cast<QLineEdit*>(binding.widget);
    return m_refuse && edit != nullptr && m_navigator.isNumericField(binding.field) &&
           !edit->text().trimmed().isEmpty() && !ParseNumber(edit->text());
}

void FieldBinder::refuse(QLineEdit* edit) {
    edit->setFocus(Qt::OtherFocusReason);
    m_refuse(edit);
}

bool FieldBinder::checkNumbers() {
    const auto refused =
        std::find_if(m_bindings.begin(), m_bindings.end(), [this](const Binding& binding) { return refuses(binding); });
    if (refused == m_bindings.end()) {
        return true;
    }
    refuse(qobject_cast<QLineEdit*>(refused->widget));
    return false;
}

bool FieldBinder::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusOut: {
            const auto left = std::find_if(m_bindings.begin(), m_bindings.end(),
                                           [watched](const Binding& binding) { return binding.widget == watched; });
            if (left == m_bindings.end() || !MovedByFitter(static_cast<QFocusEvent*>(event)->reason()) ||
                !refuses(*left)) {
                break;
            }
            auto* edit = qobject_cast<QLineEdit*>(left->widget);
            refuse(edit);
            // A mouse press that moved the focus reaches its widget after the message: it must not act. A move by
            // the keyboard has no press to follow, so the watch ends when the event loop next runs (after the
            // message box's own loop).
            m_answeredWindow = edit->window();
            qApp->installEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                qApp->removeEventFilter(this);
                m_answeredWindow = nullptr;
            });
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (m_answeredWindow != nullptr && widget != nullptr && widget->window() == m_answeredWindow) {
                m_answeredWindow = nullptr;
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
