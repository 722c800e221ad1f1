// The visible record navigator: a caption between first/previous and next/last arrow buttons.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class RecordNavigator;

class NavigatorBar : public QWidget {
    Q_OBJECT

public:
    NavigatorBar(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    // Drives this navigator; the buttons follow its position (disabled at the ends and on an empty table).
    void setNavigator(RecordNavigator* navigator);
    void setCaption(const QString& caption);
    // Asked before each move of the buttons; a move it answers false to does not happen (it says why itself).
    void setMoveCheck(std::function<bool()> check) { m_moveCheck = std::move(check); }

private:
    void updateButtons();

    RecordNavigator* m_navigator = nullptr;
    std::function<bool()> m_moveCheck;
    QLabel* m_caption;
    class QToolButton* m_first;
    class QToolButton* m_previous;
    class QToolButton* m_next;
    class QToolButton* m_last;
};
