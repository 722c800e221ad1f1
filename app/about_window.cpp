// About box.
#include "app/about_window.h"

#include "app/version.h"
#include "ui/forms.h"
#include "ui/program_logo.h"
#include "ui/window_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Builds a fixed 420 by 200 box that blocks the program's other windows while it is open and shows
// the logo, product name, version and a description. The layout is finished in the constructor and
// nothing changes afterwards. OK and Escape share one way out: the shortcut clicks the button, and
// the button has Forms unload the window by its object name, which must therefore stay the name it
// is registered under.
AboutWindow::AboutWindow(Forms& forms) : Form(forms, WindowName::kAbout) {
    setWindowTitle(QStringLiteral("About Personal Velmora "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    auto* central = new QWidget(this);
    auto* icon = new QLabel(central);
    icon->setObjectName(QStringLiteral("picIcon"));
    // The logo is fitted inside 64 by 64 and keeps its proportions, so one of 200 by 100 becomes
    // 64 by 32.
    icon->setPixmap(
        ProgramLogo(forms.context().installFolder).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* title = new QLabel(ProductName(), central);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(VersionText(), central);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(
        QStringLiteral("A bicycle-fitting workstation: measure a rider, compute the fit, compare it with the "
                       "rider's own bike and draw the rider on the fitted bike."),
        central);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), central);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    // Written as this->forms() because the constructor's parameter `forms` hides the method of
    // that name, and the lambda captures only `this`.
    connect(ok, &QPushButton::clicked, this, [this] { this->forms().unload(objectName()); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, ok, &QPushButton::click);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addWidget(description);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setCentralWidget(central);
    setFixedSize(420, 200);
}
