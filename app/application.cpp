// Start-up and window registration.
#include "app/application.h"

#include "app/about_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/version.h"
#include "bikesetup/ui/bike_setup_forms.h"
#include "designer/ui/designer_forms.h"
#include "fit/ui/fit_forms.h"
#include "measurement/ui/measurement_forms.h"
#include "measurement/ui/measurement_window.h"
#include "storage/database.h"
#include "storage/store_choice.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

namespace {

QIcon ProgramIcon() {
    // Every window's title bar and the task bar show it: the one built in, or where Qt cannot draw SVG (the icon is
    // there but draws nothing), the bitmaps the package installs in the desktop's icon theme. Looking through the
    // theme takes longer than making a window, so it is not done where the built-in one serves. The built-in one is
    // drawn once, at the sizes the window system is handed for a scalable icon: handed the SVG, each window asked
    // it for every size again and converted what it got, some milliseconds of every start.
    const QIcon builtIn(QStringLiteral(":/icons/velmora.svg"));
    QIcon drawn;
    for (const int size : {16, 32, 64, 128}) {
        const QPixmap pixmap = builtIn.pixmap(size, size);
        if (pixmap.isNull()) {
            return QIcon::fromTheme(QStringLiteral("velmora"));
        }
        drawn.addPixmap(pixmap);
    }
    return drawn;
}

}  // namespace

Application::Application(const QString& installFolder, const QString& dataFolder, const QString& shopDatabase)
    : m_installFolder(installFolder), m_dataFolder(dataFolder), m_shopDatabase(shopDatabase) {
    m_forms = std::make_unique<Forms>(
        m_session, FormsContext{installFolder, Store(velmoraConnection()), Store(hardwareConnection())});
    registerForms();
    QApplication::setWindowIcon(ProgramIcon());
}

Application::~Application() {
    m_forms->unloadAll();
    m_forms.reset();
    if (m_velmoraOpen) {
        CloseDatabase(velmoraConnection());
    }
    if (m_hardwareOpen) {
        CloseDatabase(hardwareConnection());
    }
}

void Application::registerForms() {
    m_forms->registerForm(WindowName::kSplash, [](Forms& forms) { return new SplashWindow(forms); });
    m_forms->registerForm(WindowName::kMain, [](Forms& forms) { return new MainWindow(forms); });
    m_forms->registerForm(WindowName::kAbout, [](Forms& forms) { return new AboutWindow(forms); });
    RegisterMeasurementForms(*m_forms);
    RegisterFitForms(*m_forms);
    RegisterBikeSetupForms(*m_forms);
    RegisterDesignerForms(*m_forms);
}

bool Application::Main() {
    OpenedDatabase velmora =
        OpenDatabase(DatabaseKind::Velmora, DatabaseLocation(DatabaseKind::Velmora, m_shopDatabase, m_dataFolder),
                     velmoraConnection());
    m_velmoraOpen = true;
    if (!velmora.ok() && !m_shopDatabase.isEmpty()) {
        // The shop's server cannot be reached: the fitter may work on this computer's riders meanwhile.
        const bool useLocalFiles = MessageBox::Ask<bool>(
            nullptr,
            velmora.error + QStringLiteral("\n\nYou can work with the riders kept on this computer instead; the "
                                           "shop database stays chosen for the next start."),
            ProductName(), {{QStringLiteral("Quit"), false}, {QStringLiteral("Use Local Files"), true}});
        if (!useLocalFiles) {
            return false;
        }
        m_shopDatabase.clear();
        CloseDatabase(velmoraConnection());
        velmora =
            OpenDatabase(DatabaseKind::Velmora, DatabaseLocation(DatabaseKind::Velmora, m_shopDatabase, m_dataFolder),
                         velmoraConnection());
    }
    if (!velmora.ok()) {
        MessageBox::Show(nullptr, velmora.error, ProductName());
        return false;
    }
    const OpenedDatabase hardware =
        OpenDatabase(DatabaseKind::Hardware, DatabaseLocation(DatabaseKind::Hardware, m_shopDatabase, m_dataFolder),
                     hardwareConnection());
    m_hardwareOpen = true;
    if (!hardware.ok()) {
        // Only the frame designer reads the catalogue; the fitting road works without it.
        MessageBox::Show(nullptr, hardware.error, ProductName());
    }

    m_forms->show(WindowName::kSplash);
    m_forms->load(WindowName::kMain);
    m_forms->show(WindowName::kMain);
    m_forms->unload(WindowName::kSplash);
    m_session.RiderRecordSource = QStringLiteral("anatomicaldata");
    auto* measurement = m_forms->show(WindowName::kBodyMeasurements);
    // The fitter goes on with the rider the program was last closed on; one deleted since leaves the first rider.
    if (auto* riders = dynamic_cast<MeasurementWindow*>(measurement)) {
        if (const auto last = riders->rememberedRider()) {
            riders->goToRider(*last);
        }
    }
    return true;
}
