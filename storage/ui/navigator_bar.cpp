// Record navigator bar.
#include "storage/ui/navigator_bar.h"

#include "storage/record_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <utility>

namespace {
// Lays out two arrow buttons on each side of a caption and turns their clicks into moves of a
// record navigator. A click first asks the optional move check and moves only when there is none
// or it answers true. The navigator's currentChanged signal then leads back to updateButtons,
// which enables the arrows that still have somewhere to go. Until setNavigator is called, all four
// stay disabled.
QToolButton* ArrowButton(QWidget* parent, const QString& name, const QString& text, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(false);
    return button;
}
}  // namespace

NavigatorBar::NavigatorBar(const QString& objectName, const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    m_first = ArrowButton(this, QStringLiteral("first"), QStringLiteral("|<"), QStringLiteral("First record"));
    m_previous = ArrowButton(this, QStringLiteral("previous"), QStringLiteral("<"), QStringLiteral("Previous record"));
    m_next = ArrowButton(this, QStringLiteral("next"), QStringLiteral(">"), QStringLiteral("Next record"));
    m_last = ArrowButton(this, QStringLiteral("last"), QStringLiteral(">|"), QStringLiteral("Last record"));
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_first);
    layout->addWidget(m_previous);
    layout->addWidget(m_caption, 1);
    layout->addWidget(m_next);
    layout->addWidget(m_last);
    updateButtons();
}

void NavigatorBar::setCaption(const QString& caption) {
    m_caption->setText(caption);
}

void NavigatorBar::setNavigator(RecordNavigator* navigator) {
    m_navigator = navigator;
    const std::pair<QToolButton*, void (RecordNavigator::*)()> moves[] = {{m_first, &RecordNavigator::moveFirst},
                                                                          {m_previous, &RecordNavigator::movePrevious},
                                                                          {m_next, &RecordNavigator::moveNext},
                                                                          {m_last, &RecordNavigator::moveLast}};
    for (const auto& [button, move] : moves) {
        // The navigator is the context object of the connection, so Qt drops the connection when
        // the navigator is destroyed and the captured pointer is not used after that. The move
        // check is read at the click, so it can be set before or after this call.
        connect(button, &QToolButton::clicked, navigator, [this, navigator, move] {
            if (!m_moveCheck || m_moveCheck()) {
                (navigator->*move)();
            }
        });
    }
    connect(navigator, &RecordNavigator::currentChanged, this, &NavigatorBar::updateButtons);
    updateButtons();
}

void NavigatorBar::updateButtons() {
    // Tested first so that a null navigator is never asked for its position. With 5 records,
    // position 4 meets 4 >= 5 - 1 and disables next and last; a single record at position 0
    // disables all four.
    const bool any = m_navigator != nullptr && !m_navigator->isEmpty();
    const bool atFirst = !any || m_navigator->position() <= 0;
    const bool atLast = !any || m_navigator->position() >= m_navigator->count() - 1;
    m_first->setEnabled(!atFirst);
    m_previous->setEnabled(!atFirst);
    m_next->setEnabled(!atLast);
    m_last->setEnabled(!atLast);
}
