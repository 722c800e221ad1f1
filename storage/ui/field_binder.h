// Binds window fields to the fields of a record navigator's current row: fills them when the row changes and
// hands their changed text back before the row is stored, as bound fields of a data form do.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;
class RecordNavigator;

class FieldBinder : public QObject {
    Q_OBJECT

public:
    FieldBinder(RecordNavigator& navigator, QObject* parent = nullptr);

    void bind(QLineEdit* edit, const QString& field);
    void bind(QComboBox* combo, const QString& field);

    // Shows the current row in the bound fields (runs on every change of the current row).
    void fill();
    // Hands every bound field whose text differs from what was shown to the navigator.
    void commit();

    // The text a stored value is shown as: numbers in the general number format of the user's locale.
    static QString DisplayText(const QVariant& value);
    // The value a field's text is stored as: a number for numeric fields when the text is one, else the text.
    static QVariant StoredValue(const QString& text, bool numericField);

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        QString shown;
    };
    static QString TextOf(QWidget* widget);
    static void SetTextOf(QWidget* widget, const QString& text);

    RecordNavigator& m_navigator;
    std::vector<Binding> m_bindings;
};
