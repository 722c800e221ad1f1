// Rider contact window.
#include "measurement/ui/customer_window.h"

#include "fit/design_hand_off.h"
#include "measurement/ui/measurement_window.h"
#include "session/current_date.h"
#include "session/session.h"
#include "storage/ui/navigator_bar.h"
#include "storage/ui/navigator_guard.h"
#include "ui/forms.h"
#include "ui/labelled_rows.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/program_logo.h"
#include "ui/window_names.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// Edits rider contacts from the "Customers" table and sends the chosen rider on to measuring or
// design. One navigator, m_contacts, is shared by the bound fields, the record bar and the
// buttons, so they all work on the same current row. The measuring and design buttons first pass
// through contactReady, which checks the names, makes sure a row exists and stores the edits; only
// then is the customer ID read and another window shown. When that window has taken the rider,
// riderHandedOn updates the main window's name line and hides this one.
CustomerWindow::CustomerWindow(Forms& forms)
    : Form(forms, WindowName::kCustomerData),
      m_contacts(forms.context().riders, QStringLiteral("Customers")),
      m_binder(m_contacts) {
    setWindowTitle(QStringLiteral("Rider Data"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* central = new QWidget(this);
    // The ID is bound like the other fields so that it follows the current row, but it is
    // read-only and takes no focus, so the key cannot be typed over.
    auto* id = makeField(QStringLiteral("Text1"), QStringLiteral("CustomeID"));
    id->setParent(central);
    id->setFrame(false);
    id->setReadOnly(true);
    id->setFocusPolicy(Qt::NoFocus);
    id->setAlignment(Qt::AlignCenter);
    id->setMaximumWidth(80);
    id->setStyleSheet(QStringLiteral("background: transparent;"));

    // The two lists do not come from makeField, so each must be bound and added to m_typed by
    // hand. Leaving out the second step would make ensureContact lose the choice when it creates
    // the first contact.
    auto* prefix = new QComboBox(central);
    prefix->setObjectName(QStringLiteral("Combo1"));
    prefix->setEditable(true);
    prefix->addItems({QStringLiteral("Mr."), QStringLiteral("Mrs."), QStringLiteral("Ms.")});
    // Filling an empty list selects its first entry. Clearing the selection keeps "Mr.", and
    // "Male" below, from being stored for a rider nobody chose them for.
    prefix->setCurrentIndex(-1);
    m_binder.bind(prefix, QStringLiteral("Prefix"));
    m_typed.emplace_back(prefix, QStringLiteral("Prefix"));
    auto* gender = new QComboBox(central);
    gender->setObjectName(QStringLiteral("Combo2"));
    gender->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    gender->setCurrentIndex(-1);
    m_binder.bind(gender, QStringLiteral("Gender"));
    m_typed.emplace_back(gender, QStringLiteral("Gender"));

    m_firstName = makeField(QStringLiteral("Text3"), QStringLiteral("FirstName"));
    m_lastName = makeField(QStringLiteral("Text4"), QStringLiteral("LastName"));
    // Two columns of labelled fields, in the order the fitter fills them in.
    const std::vector<LabelledRow> left{
        {QStringLiteral("Rider ID"), id},
        {QStringLiteral("Date Added"), makeField(QStringLiteral("Text2"), QStringLiteral("DateAdded"))},
        {QStringLiteral("Prefix"), prefix},
        {QStringLiteral("First Name"), m_firstName},
        {QStringLiteral("Last Name"), m_lastName},
        {QStringLiteral("Gender"), gender},
        {QStringLiteral("Date of Birth mm/dd/yy"), makeField(QStringLiteral("Text5"), QStringLiteral("DOB"))},
        {QStringLiteral("E-mail Address"), makeField(QStringLiteral("Text15"), QStringLiteral("EmailAddress"))},
    };
    const std::vector<LabelledRow> right{
        {QStringLiteral("Address 1"), makeField(QStringLiteral("Text7"), QStringLiteral("Address1"))},
        {QStringLiteral("Address 2"), makeField(QStringLiteral("Text8"), QStringLiteral("Address2"))},
        {QStringLiteral("City"), makeField(QStringLiteral("Text9"), QStringLiteral("City"))},
        {QStringLiteral("State"), makeField(QStringLiteral("Text10"), QStringLiteral("State"))},
        {QStringLiteral("Zip Code"), makeField(QStringLiteral("Text11"), QStringLiteral("Zipcode"))},
        {QStringLiteral("Area Code"), makeField(QStringLiteral("Text12"), QStringLiteral("AreaCode"))},
        {QStringLiteral("Phone Number"), makeField(QStringLiteral("Text13"), QStringLiteral("PhoneNumber"))},
        {QStringLiteral("Fax Number"), makeField(QStringLiteral("Text14"), QStringLiteral("FaxNumber"))},
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // The lists start at grid columns 0 and 2, which leaves two columns for each. Pairs of
    // pointers are looped over, so the row lists themselves are not copied.
    for (const auto& [rows, column] : {std::pair{&left, 0}, std::pair{&right, 2}}) {
        AddLabelledRows(grid, central, *rows, column);
        for (const LabelledRow& row : *rows) {
            // The ID field has a maximum width of 80, so the 170 given to the others would exceed
            // its own limit.
            row.widget->setMinimumWidth(row.widget == id ? 60 : 170);
        }
    }
    grid->setColumnMinimumWidth(1, 180);

    auto* navigator = new NavigatorBar(QStringLiteral("Data1"), QStringLiteral("Data1"), central);
    navigator->setNavigator(&m_contacts);

    auto* picture = new QLabel(central);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(ProgramLogo(forms.context().installFolder));
    picture->setAlignment(Qt::AlignCenter);

    auto* addNew = new QPushButton(QStringLiteral("Add New Rider"), central);
    addNew->setObjectName(QStringLiteral("cmdAddNew"));
    m_velmora = new QPushButton(QStringLiteral("Velmora"), central);
    m_velmora->setObjectName(QStringLiteral("cmdVelmora"));
    m_velmora->setToolTip(QStringLiteral("Opens the rider's latest measurement, or starts one for a new rider."));
    m_measureAgain = new QPushButton(QStringLiteral("Measure Again"), central);
    m_measureAgain->setObjectName(QStringLiteral("cmdMeasureAgain"));
    m_measureAgain->setToolTip(QStringLiteral("Starts a new measurement of this rider; the earlier ones are kept."));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), central);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    m_designer = new QPushButton(QStringLiteral("Designer"), central);
    m_designer->setObjectName(QStringLiteral("cmdDesigner"));
    for (QPushButton* button : {addNew, m_velmora, m_measureAgain, cancel, m_designer}) {
        // With autoDefault off, the Enter key does not press the focused button.
        button->setAutoDefault(false);
    }
    // The filter watches the three buttons that need a complete rider name. Add New Rider and
    // Cancel are left out, so they can be reached by keyboard while the names are still empty.
    m_velmora->installEventFilter(this);
    m_measureAgain->installEventFilter(this);
    m_designer->installEventFilter(this);
    connect(addNew, &QPushButton::clicked, this, &CustomerWindow::addNewRider);
    connect(m_velmora, &QPushButton::clicked, this, &CustomerWindow::openMeasurement);
    connect(m_measureAgain, &QPushButton::clicked, this, &CustomerWindow::startMeasurement);
    // The explicit this-> is needed: a plain forms would mean the constructor's parameter, which
    // the lambda does not capture.
    connect(cancel, &QPushButton::clicked, this, [this] { this->forms().hide(objectName()); });
    connect(m_designer, &QPushButton::clicked, this, &CustomerWindow::startDesign);
    m_contacts.setRecordNoun(QStringLiteral("contact"));
    new NavigatorGuard(this, m_contacts);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addNew);
    buttons->addWidget(m_velmora);
    buttons->addWidget(m_measureAgain);
    buttons->addWidget(m_designer);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* body = new QHBoxLayout;
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addLayout(grid, 1);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(body);
    layout->addWidget(navigator);
    layout->addLayout(buttons);
    setCentralWidget(central);
}

// Registers the field twice: with the binder, which ties it to the column of the current row, and
// in m_typed, which ensureContact reads when there is no row. The first argument is the widget's
// name and the second the column; both are strings, so swapping them would still compile.
QLineEdit* CustomerWindow::makeField(const QString& name, const QString& tableField) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    m_binder.bind(edit, tableField);
    m_typed.emplace_back(edit, tableField);
    return edit;
}

// A failed open is reported but does not stop the window from loading.
void CustomerWindow::onLoad() {
    if (!m_contacts.open()) {
        MessageBox::Show(this, QStringLiteral("The rider data could not be read: %1").arg(m_contacts.lastError()),
                         windowTitle());
    }
    // The layout's natural size is applied first and then frozen; in the other order the window
    // would be fixed at whatever size it had before.
    adjustSize();
    setFixedSize(size());
}

void CustomerWindow::onUnload() {
    NavigatorGuard::StoreBeforeClosing(this, m_contacts);
}

void CustomerWindow::addNewRider() {
    m_contacts.addNew({{QStringLiteral("DateAdded"), CurrentDate()}});
    // A new rider has no fit: the one on the screen ends, erased while the session still describes it; the fit
    // window and the name line of the rider before go with it.
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->endOpenFit();
        main->endDesign();
    }
    // These stand outside the check for the main window, so the session is reset even when that
    // window is not found.
    session().FitComputed = 0;
    session().DesignComputed = 0;
    // The caret goes to the first of the two names that ValidateRiderName requires before the
    // rider can be measured.
    m_firstName->setFocus(Qt::OtherFocusReason);
}

// Stops at the first missing name, so one message appears at a time, first name before last name.
// The focus moves before the message is shown, so the fitter is in the right field once it is
// closed.
bool CustomerWindow::ValidateRiderName() {
    if (m_firstName->text().isEmpty()) {
        m_firstName->setFocus(Qt::OtherFocusReason);
        MessageBox::Show(this, QStringLiteral("Rider First Name is required to continue."),
                         QStringLiteral("Rider Name"));
        return false;
    }
    if (m_lastName->text().isEmpty()) {
        m_lastName->setFocus(Qt::OtherFocusReason);
        MessageBox::Show(this, QStringLiteral("Rider Last Name is required to continue."),
                         QStringLiteral("Rider Name"));
        return false;
    }
    return true;
}

bool CustomerWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_velmora || watched == m_measureAgain || watched == m_designer) &&
        event->type() == QEvent::FocusIn) {
        // The cast is valid because the event type has just been tested as FocusIn. Other reasons,
        // such as the window becoming active again, pass without a message.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Tabbing onto the button runs the checks; a mouse press runs them with the click.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            // The result is not needed here: the call informs the fitter and moves the focus to
            // the missing name. The click handlers run the check again through contactReady and do
            // act on it.
            ValidateRiderName();
        }
    }
    // The event is passed on in every case, so the button still handles its own focus change.
    return Form::eventFilter(watched, event);
}

// Makes sure there is a current row to link records to. With at least one contact in the table it
// changes nothing; otherwise it collects the screen's values into a new row and returns whether
// adding it succeeded.
bool CustomerWindow::ensureContact() {
    if (!m_contacts.isEmpty()) {
        return true;
    }
    // An empty table shows no row, yet the fitter could type: what was typed becomes the first contact.
    QVariantMap typed{{QStringLiteral("DateAdded"), CurrentDate()}};
    for (const auto& [widget, field] : m_typed) {
        const auto* edit = qobject_cast<const QLineEdit*>(widget);
        const auto* list = qobject_cast<const QComboBox*>(widget);
        // A widget is either a line edit or a list, so at most one cast gives a pointer. For the
        // editable prefix list currentText also returns typed text, so an entry such as "Dr." is
        // kept although the list does not offer it.
        const QString text = edit != nullptr ? edit->text() : list != nullptr ? list->currentText() : QString();
        // The ID is never taken from the screen, and blank fields are left out of the new row.
        // Trimming serves this test alone; the text is handed on as typed.
        if (field != QLatin1String("CustomeID") && !text.trimmed().isEmpty()) {
            // Inserting under an existing key replaces its value, so a date typed into Date Added
            // overrides the current date set above.
            typed.insert(field, FieldBinder::StoredValue(text, m_contacts.isNumericField(field)));
        }
    }
    return m_contacts.addNew(typed);
}

// The common gate of the measuring and design buttons. Names are checked first, so an empty table
// does not gain a contact without a name, and false means the caller must stop before opening
// another window.
bool CustomerWindow::contactReady() {
    if (!ValidateRiderName() || !ensureContact()) {
        return false;
    }
    // The contact's edits go to the table first, so what the rider's records link to is what is stored.
    m_contacts.store();
    return true;
}

void CustomerWindow::openMeasurement() {
    if (!contactReady()) {
        return;
    }
    const PersonMeasurements person =
        forms().context().riders.measurementsOfContact(m_contacts.value(QStringLiteral("CustomeID")));
    // Must come before the test for no records: a failed read also may bring no records, and would
    // otherwise be taken for a new rider and start a measurement.
    if (!person.error.isEmpty()) {
        MessageBox::Show(this, QStringLiteral("The rider's measurements could not be read: %1").arg(person.error),
                         windowTitle());
        return;
    }
    if (person.records.empty()) {
        // startMeasurement goes through contactReady again because it is also the handler of its
        // own button.
        startMeasurement();
        return;
    }
    // The first record is taken as the latest, so this relies on the list being ordered newest
    // first.
    const qint64 latest = person.records.front().id;
    auto* measurement = qobject_cast<MeasurementWindow*>(forms().show(WindowName::kBodyMeasurements));
    if (measurement == nullptr) {
        return;
    }
    // On failure this window stays open and the main window's name line is unchanged, because
    // riderHandedOn has not run yet.
    if (!measurement->goToRider(latest)) {
        MessageBox::Show(this,
                         QStringLiteral("The measurement %1 of this rider could not be opened: another copy of the "
                                        "program may have deleted it, or the measurement window keeps edits it cannot "
                                        "store.")
                             .arg(latest),
                         windowTitle());
        return;
    }
    // Runs after the move has succeeded, so a measurement that could not be opened leaves the
    // current fit alone. The record's ID is passed along to tell this rider from another;
    // startMeasurement instead ends the open fit outright.
    measurement->endFitOfAnotherRider(latest);
    riderHandedOn(m_firstName->text(), m_lastName->text());
}

void CustomerWindow::startMeasurement() {
    if (!contactReady()) {
        return;
    }
    // The ID and names are copied before the measurement window is shown, so nothing that happens
    // while it opens can change which rider the new row is made for.
    const QVariant customerId = m_contacts.value(QStringLiteral("CustomeID"));
    const QString firstName = m_firstName->text();
    const QString lastName = m_lastName->text();
    auto* measurement = qobject_cast<MeasurementWindow*>(forms().show(WindowName::kBodyMeasurements));
    // The pointer is tested first, so addRiderForContact is called only on a window that exists.
    // After a failure the fit and the name line stay as they were and this window remains visible.
    if (measurement == nullptr || !measurement->addRiderForContact(customerId, firstName, lastName)) {
        return;  // the measurement window has told the fitter what failed
    }
    // A new measurement row is another rider: the fit of the rider before ends before the new name goes up.
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->endOpenFit();
    }
    riderHandedOn(firstName, lastName);
}

// The shared last step of the three handlers, called once the other window has the rider. "Ann"
// and "Lee" give the name line "Ann Lee"; without a main window that part is skipped, but this
// window is still hidden.
void CustomerWindow::riderHandedOn(const QString& firstName, const QString& lastName) {
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->setRiderName(firstName + QLatin1Char(' ') + lastName);
    }
    forms().hide(objectName());
}

void CustomerWindow::startDesign() {
    if (!contactReady()) {
        return;
    }
    forms().show(WindowName::kDesignParameters);
    // The window is looked up by its type after being shown. If it is not found, the handler ends
    // here and the contact window stays open with the contact already stored.
    auto* design = forms().find<DesignParametersInput>(WindowName::kDesignParameters);
    if (design == nullptr) {
        return;
    }
    // The design gets its own copy of the rider's details. contactReady has run by now, so the ID
    // comes from an existing row even when the table was empty before the click.
    NewDesign rider;
    rider.customerId = m_contacts.value(QStringLiteral("CustomeID"));
    rider.firstName = m_firstName->text();
    rider.lastName = m_lastName->text();
    rider.date = CurrentDate();
    design->startNewDesign(rider);
    riderHandedOn(m_firstName->text(), m_lastName->text());
}
