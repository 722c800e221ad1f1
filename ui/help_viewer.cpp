// Help viewer window over QTextBrowser, and the F1 key of every window.
#include "ui/help_viewer.h"

#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <map>

namespace {

// The start of the help windows' objectNames, before the help file's name.
const QString kHelpPrefix = QStringLiteral("help:");

// The help window's size when the screen has room for it, in logical pixels.
constexpr int kHelpWidth = 720;
constexpr int kHelpHeight = 640;
// Room left around the window for its frame and title bar, which the window manager adds, in logical pixels.
constexpr int kFrameAllowance = 40;

// Sizes the help window to fit the screen its owner is on and stands it over the middle of that screen.
void FitOnScreen(QWidget& help, const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        help.resize(kHelpWidth, kHelpHeight);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize size(std::min(kHelpWidth, std::max(1, available.width() - kFrameAllowance)),
                     std::min(kHelpHeight, std::max(1, available.height() - kFrameAllowance)));
    help.resize(size);
    help.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

// F1 anywhere: the help at the topic of the window it was pressed in.
class ContextHelp : public QObject {
public:
    ContextHelp(QWidget* owner, QString folder, QString fileName)
        : QObject(owner), m_owner(owner), m_folder(std::move(folder)), m_fileName(std::move(fileName)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        if (static_cast<QWidget*>(watched)->window()->objectName().startsWith(kHelpPrefix)) {
            return false;  // the help window itself
        }
        HelpViewer::Open(m_owner, m_folder, m_fileName, topicAround(static_cast<QWidget*>(watched)));
        return true;
    }

private:
    // The topic of the key's window, else of the window that owns it, and so on up.
    static QString topicAround(const QWidget* widget) {
        for (const QWidget* window = widget->window(); window != nullptr;
             window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr) {
            if (const QString topic = HelpViewer::TopicOf(window->objectName()); !topic.isEmpty()) {
                return topic;
            }
        }
        return QString();
    }

    QWidget* m_owner;
    QString m_folder;
    QString m_fileName;
};

}  // namespace

namespace HelpViewer {

QString TopicOf(const QString& windowName) {
    static const std::map<QString, QString> topics{
        {WindowName::kMain, QStringLiteral("main")},
        {WindowName::kBodyMeasurements, QStringLiteral("measure")},
        {WindowName::kFitPreferences, QStringLiteral("prefs")},
        {WindowName::kSizeData, QStringLiteral("report")},
        {WindowName::kBikeSetup, QStringLiteral("bikesetup")},
        {WindowName::kSeatTubeAngle, QStringLiteral("stacalc")},
        {WindowName::kFitHistory, QStringLiteral("fithistory")},
        {QStringLiteral("dlgFindRider"), QStringLiteral("findrider")},
        {WindowName::kCustomerData, QStringLiteral("riderdata")},
        {WindowName::kBikesThatFit, QStringLiteral("bikesthatfit")},
        {WindowName::kDesignParameters, QStringLiteral("designer")},
        {WindowName::kKestraneHandling, QStringLiteral("designer")},
        {WindowName::kFrameData, QStringLiteral("designer")},
        {WindowName::kHardwareSelection, QStringLiteral("designer")},
        {WindowName::kHardwareMaintenance, QStringLiteral("designer")},
        {QStringLiteral("dlgShopDatabase"), QStringLiteral("shopdatabase")},
    };
    const auto it = topics.find(windowName);
    return it == topics.end() ? QString() : it->second;
}

QWidget* Open(QWidget* owner, const QString& folder, const QString& fileName, const QString& topic) {
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox::Show(owner,
                         QStringLiteral("The help file \"%1\" cannot be opened. Reinstall Personal Velmora to "
                                        "restore it.")
                             .arg(QDir::toNativeSeparators(path)),
                         QStringLiteral("Help"));
        return nullptr;
    }
    const QString objectName = kHelpPrefix + fileName;
    QTextBrowser* browser = owner != nullptr ? owner->findChild<QTextBrowser*>(objectName) : nullptr;
    if (browser == nullptr) {
        browser = new QTextBrowser(owner);
        browser->setObjectName(objectName);
        browser->setWindowFlag(Qt::Window);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setOpenExternalLinks(false);
        browser->setSearchPaths({folder});
        browser->setHtml(QString::fromUtf8(file.readAll()));
        browser->setWindowTitle(browser->documentTitle().isEmpty() ? QStringLiteral("Personal Velmora Help")
                                                                   : browser->documentTitle());
        FitOnScreen(*browser, owner);
    }
    browser->show();
    browser->raise();
    browser->activateWindow();
    // Laid out once shown, so the anchor has a place to scroll to; without a topic the page stays where it is.
    if (!topic.isEmpty()) {
        browser->scrollToAnchor(topic);
    }
    return browser;
}

void InstallContextHelp(QWidget* owner, const QString& folder, const QString& fileName) {
    qApp->installEventFilter(new ContextHelp(owner, folder, fileName));
}

}  // namespace HelpViewer
