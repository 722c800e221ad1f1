// Field binding between widgets and a record navigator.
#include "storage/ui/field_binder.h"

#include "session/numbers.h"
#include "storage/record_navigator.h"

#include <QComboBox>
#include <QLineEdit>

FieldBinder::FieldBinder(RecordNavigator& navigator, QObject* parent) : QObject(parent), m_navigator(navigator) {
    connect(&navigator, &RecordNavigator::currentChanged, this, &FieldBinder::fill);
    connect(&navigator, &RecordNavigator::aboutToLeaveRecord, this, &FieldBinder::commit);
}

void FieldBinder::bind(QLineEdit* edit, const QString& field) {
    m_bindings.push_back({edit, field, QString()});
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
        if (binding.widget.isNull()) {
            continue;
        }
        const QString text = TextOf(binding.widget);
        if (text != binding.shown) {
            m_navigator.setValue(binding.field, StoredValue(text, m_navigator.isNumericField(binding.field)));
            binding.shown = text;
        }
    }
}
