// The one way the program shows a message: a text, a title and an OK button, or a question with buttons of its
// own. Tests install hooks that record what would be shown, and answer questions, instead of opening a modal box.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QWidget;

namespace MessageBox {

using Hook = std::function<void(const QString& text, const QString& title)>;

// Shows the message modally (or hands it to the hook when one is installed).
void Show(QWidget* parent, const QString& text, const QString& title);

// Installs a hook in place of the modal box; an empty hook restores the box.
void SetHook(Hook hook);

// A question's button: its caption and what pressing it answers.
template <class Answer>
struct Button {
    QString caption;
    Answer answer;
};

// Asks a question with the buttons' captions and shows the one pressed (its position, for the hook).
int AskButtonPosition(QWidget* parent, const QString& text, const QString& title, const QStringList& captions);

// Asks a question with these buttons and gives the answer of the one pressed. The first is the default and also
// the answer when the box is closed, so put the safe choice first.
template <class Answer>
Answer Ask(QWidget* parent, const QString& text, const QString& title, std::initializer_list<Button<Answer>> buttons) {
    QStringList captions;
    for (const Button<Answer>& button : buttons) {
        captions << button.caption;
    }
    const int pressed = AskButtonPosition(parent, text, title, captions);
    const bool known = pressed >= 0 && pressed < static_cast<int>(buttons.size());
    return (buttons.begin() + (known ? pressed : 0))->answer;
}

// Test hook for questions: answers with the position of the button "pressed".
using AskHook = std::function<int(const QString& text, const QString& title, const QStringList& buttons)>;
void SetAskHook(AskHook hook);

}  // namespace MessageBox
