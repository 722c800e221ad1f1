// Seat tube angle calculator.
#include "bikesetup/ui/seat_tube_angle_window.h"

#include "bikesetup/bike_setup_texts.h"
#include "session/numbers.h"
#include "ui/forms.h"
#include "ui/labelled_rows.h"
#include "ui/message_box.h"
#include "ui/warning_red.h"
#include "ui/window_names.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Turns two typed lengths into a seat tube angle and hands that angle back as text. The distance
// usually arrives through receiveDistance and the offset is typed here. Both texts must pass
// ValidateSeatTubeAngle before CalculateSeatTubeAngle parses them and fills the read-only angle
// field. That field is the only store of the result, and ReturnToBikeSetup reads it just before
// the window is unloaded. The unit word comes from the session and is only shown, never applied to
// the numbers here.
SeatTubeAngleWindow::SeatTubeAngleWindow(Forms& forms) : Form(forms, WindowName::kSeatTubeAngle) {
    setWindowTitle(QStringLiteral("Seat Tube Angle Calculator"));
    auto* central = new QWidget(this);
    const auto makeField = [central](const char* name) {
        auto* edit = new QLineEdit(central);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(90);
        return edit;
    };
    m_distance = makeField("Text1");
    m_offset = makeField("Text2");
    m_angle = makeField("Text3");
    m_angle->setReadOnly(true);
    // Tab skips the result, while a click can still focus it so its text can be selected and
    // copied.
    m_angle->setFocusPolicy(Qt::ClickFocus);

    auto* grid = new QGridLayout;
    AddLabelledRows(grid, central,
                    {{QStringLiteral("Botton Bracket to Center of Top Tube Distance"), m_distance},
                     {QStringLiteral("Seat Tube Offset"), m_offset},
                     {QStringLiteral("Seat Tube Angle"), m_angle}},
                    0);

    auto* unitLine = new QHBoxLayout;
    auto* unitCaption = new QLabel(QStringLiteral("Dimensions should be entered in"), central);
    m_unit = new QLabel(central);
    m_unit->setObjectName(QStringLiteral("Label5"));
    for (QLabel* red : {unitCaption, m_unit}) {
        ShowInWarningRed(red);
    }
    unitLine->addWidget(unitCaption);
    unitLine->addWidget(m_unit);
    unitLine->addStretch(1);

    m_calculate = new QPushButton(QStringLiteral("Calculate Seat Tube Angle"), central);
    m_calculate->setObjectName(QStringLiteral("Command1"));
    // Routes the button's events through eventFilter first, which needs to see how the button got
    // its focus.
    m_calculate->installEventFilter(this);
    auto* back = new QPushButton(QStringLiteral("Return to Bike Setup"), central);
    back->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calculate);
    buttons->addWidget(back);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(grid);
    layout->addLayout(unitLine);
    layout->addLayout(buttons);
    setCentralWidget(central);

    connect(m_calculate, &QPushButton::clicked, this, &SeatTubeAngleWindow::CalculateSeatTubeAngle);
    connect(back, &QPushButton::clicked, this, &SeatTubeAngleWindow::ReturnToBikeSetup);
    // Gives the label its word before the first activation; onActivate reads it again in case the
    // session's unit has changed since.
    showUnitName();
}

void SeatTubeAngleWindow::receiveDistance(const QString& text) {
    m_distance->setText(text);
}

void SeatTubeAngleWindow::showUnitName() {
    m_unit->setText(SeatTubeAngleUnitName(session()));
}

void SeatTubeAngleWindow::onActivate() {
    showUnitName();
}

bool SeatTubeAngleWindow::ValidateSeatTubeAngle() {
    // The leading :: is required, because the member of the same name hides the free function that
    // does the checking.
    const std::optional<EntryCheckFailure> failure = ::ValidateSeatTubeAngle(m_distance->text(), m_offset->text());
    if (!failure) {
        return true;
    }
    MessageBox::Show(this, failure->message, failure->title);
    (failure->field == QLatin1String("Text1") ? m_distance : m_offset)->setFocus(Qt::OtherFocusReason);
    return false;
}

void SeatTubeAngleWindow::CalculateSeatTubeAngle() {
    // On a refused entry the angle field keeps whatever it showed before.
    if (!ValidateSeatTubeAngle()) {
        return;
    }
    m_angle->setText(
        SeatTubeAngleText(ParseNumber(m_distance->text()).value_or(0), ParseNumber(m_offset->text()).value_or(0)));
}

void SeatTubeAngleWindow::ReturnToBikeSetup() {
    // With no bike setup window to be found, the angle is dropped and this window still closes.
    if (auto* bikeSetup = forms().find<SeatTubeAngleInput>(WindowName::kBikeSetup)) {
        bikeSetup->receiveSeatTubeAngle(m_angle->text());
    }
    forms().unload(objectName());
}

bool SeatTubeAngleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only keyboard arrival counts. A mouse press also gives focus, so without the reason test
        // one click could run the checks twice.
        if (watched == m_calculate && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            ValidateSeatTubeAngle();  // a click runs the checks with the calculation
        }
    }
    return Form::eventFilter(watched, event);
}
