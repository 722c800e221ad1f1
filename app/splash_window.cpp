// Splash window.
#include "app/splash_window.h"

#include "app/version.h"
#include "ui/forms.h"
#include "ui/program_logo.h"
#include "ui/window_names.h"

#include <QLabel>
#include <QPixmap>
#include <QSysInfo>
#include <QVBoxLayout>

// Builds the whole splash window in its constructor: logo, product name, version and platform,
// stacked and centred. The logo comes from the install folder in the forms' context, so that
// context must be filled in before this window is created. The name and version labels are given
// their final texts at the end, from ProductName() and VersionText(); a change to the literals
// they are created with never reaches the screen.
SplashWindow::SplashWindow(Forms& forms) : Form(forms, WindowName::kSplash) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* logo = new QLabel(central);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(ProgramLogo(forms.context().installFolder));
    logo->setAlignment(Qt::AlignCenter);
    auto* product = new QLabel(QStringLiteral("Personal VELMORA"), central);
    product->setObjectName(QStringLiteral("lblProductName"));
    // The label's font is changed on a copy, so the larger bold type takes effect only through
    // setFont.
    QFont big = product->font();
    big.setPointSize(24);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version: 2"), central);
    version->setObjectName(QStringLiteral("lblVersion"));
    // The platform the program actually runs on.
    auto* platform = new QLabel(QStringLiteral("Platform: ") + QSysInfo::prettyProductName(), central);
    platform->setObjectName(QStringLiteral("lblPlatform"));
    for (QLabel* label : {product, version, platform}) {
        label->setAlignment(Qt::AlignCenter);
    }
    layout->addWidget(logo);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(platform);
    setCentralWidget(central);
    // On load the labels take the real product name and version.
    product->setText(ProductName());
    version->setText(VersionText());
    resize(460, 300);
}
