// Binds window fields to the fields of a record navigator's current row: fills them when the row changes and
// hands their changed text back before the row is stored, as bound fields of a data form do.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QComboBox;
class QEvent;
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

    // From now on a bound line edit of a numeric field holds a number or nothing when it is left or stored: the
    // fitter leaving it with other text gets the focus back (the press that moved it does not act) and `refuse`
    // says why, naming the field; such a text is never handed to the navigator.
    using Refusal = std::function<void(QLineEdit* edit)>;
    void refuseTextInNumbers(Refusal refuse);
    // True when no bound numeric field holds a text that is no number; else the first such field gets the focus
    // and is refused. Always true without a refusal.
    bool checkNumbers();

    // The text a stored value is shown as: numbers in the general number format of the user's locale.
    static QString DisplayText(const QVariant& value);
    // The value a field's text is stored as: a number for numeric fields when the text is one, else the text.
    static QVariant StoredValue(const QString& text, bool numericField);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        QString shown;
    };
    static QString TextOf(QWidget* widget);
    static void SetTextOf(QWidget* widget, const QString& text);
    // A numeric field's text that is no number, while refusals are on.
    bool refuses(const Binding& binding) const;
    void refuse(QLineEdit* edit);

    RecordNavigator& m_navigator;
    std::vector<Binding> m_bindings;
    Refusal m_refuse;
    QPointer<QWidget> m_answeredWindow;  // a mouse press in it, right after a refusal, must not act
};
