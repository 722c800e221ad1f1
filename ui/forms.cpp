// Window registry and life cycle.
#include "ui/forms.h"

#include "storage/store_choice.h"
#include "ui/form.h"
#include "ui/main_form.h"
#include "ui/window_names.h"

#include <QApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace {

// The flags of a window owned by another. Window managers on X11 keep a window above its owner only when it says
// so (WM_TRANSIENT_FOR), which Qt writes for dialog-type windows alone: a plain window becomes a dialog-type
// window that keeps its own title bar buttons, or those of a plain window. Dialogs and other kinds stay as they are.
Qt::WindowFlags OwnedWindowFlags(Qt::WindowFlags flags) {
    const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
    if (type != Qt::Widget && type != Qt::Window) {
        return flags;
    }
    Qt::WindowFlags owned = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (!flags.testFlag(Qt::CustomizeWindowHint)) {
        owned |=
            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    }
    return owned;
}

// The top left corner that keeps a window of `size` inside `available` as far as it can.
QPoint Clamped(QPoint topLeft, QSize size, const QRect& available) {
    return {std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() - size.width())),
            std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() - size.height()))};
}

// Right of the main window, left of it, or below its buttons over its drawing: the first place on the screen that
// leaves the buttons free, or nothing.
std::optional<QPoint> BesideButtons(QSize size, const QRect& mainFrame, const QRect& buttons, const QRect& available) {
    const QPoint below(mainFrame.center().x() - size.width() / 2, buttons.bottom() + 1);
    for (const QPoint& candidate :
         {QPoint(mainFrame.right() + 1, mainFrame.top()), QPoint(mainFrame.left() - size.width(), mainFrame.top()),
          QPoint(Clamped(below, size, available).x(), below.y())}) {
        const QRect placed(candidate, size);
        if (available.contains(placed) && !placed.intersects(buttons)) {
            return candidate;
        }
    }
    return std::nullopt;
}

QString GeometryKey(const Form& form) {
    return QStringLiteral("windows/%1/geometry").arg(form.objectName());
}

}  // namespace

Forms::Forms(Session& session, FormsContext context) : m_session(session), m_context(std::move(context)) {}

Forms::~Forms() {
    for (auto& [name, form] : m_loaded) {
        delete form.data();
    }
}

void Forms::registerForm(const QString& name, Factory factory, const QString& owner, Placement placement) {
    m_factories[name] = std::move(factory);
    m_owners[name] = owner.isEmpty() ? WindowName::kMain : owner;
    m_placements[name] = placement;
}

Form* Forms::find(const QString& name) const {
    const auto it = m_loaded.find(name);
    return it == m_loaded.end() ? nullptr : it->second.data();
}

Form* Forms::load(const QString& name) {
    if (Form* form = find(name)) {
        return form;
    }
    const auto factory = m_factories.find(name);
    if (factory == m_factories.end()) {
        return nullptr;
    }
    Form* form = factory->second(*this);
    if (name != WindowName::kMain) {
        // Owned by its owner (or the main window when that is not loaded): it stays above it and goes with it.
        Form* owner = find(m_owners[name]);
        if (owner == nullptr) {
            owner = find(WindowName::kMain);
        }
        if (owner != nullptr && owner != form) {
            form->setParent(owner, OwnedWindowFlags(form->windowFlags()));
        }
    }
    m_loaded[name] = form;
    form->onLoad();
    return form;
}

Form* Forms::show(const QString& name) {
    Form* form = load(name);
    if (form == nullptr) {
        return nullptr;
    }
    bool restored = false;
    if (!form->property("placed").toBool()) {
        form->setProperty("placed", true);
        restored = restoreGeometry(*form);
        if (!restored) {
            placeFirst(name, *form);
        }
    }
    form->show();
    if (restored) {
        keepOnScreen(*form);  // once shown, its frame is known
    }
    form->raise();
    form->activateWindow();
    return form;
}

void Forms::placeFirst(const QString& name, Form& form) const {
    const Form* owner = find(m_owners.at(name));
    if (owner == nullptr || !owner->isVisible()) {
        owner = find(WindowName::kMain);
    }
    if (owner == nullptr || owner == &form) {
        return;
    }
    form.adjustSize();
    const QScreen* screen = owner->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    const auto* main = find<MainForm>(WindowName::kMain);
    const QPoint topLeft = [&] {
        if (m_placements.at(name) == Placement::BesideMainButtons && main != nullptr && main->isVisible() &&
            available.isValid()) {
            if (const auto beside = BesideButtons(form.size(), main->frameGeometry(), main->buttonsArea(), available)) {
                return *beside;
            }
        }
        // Over the middle of its owner; a window taller or wider than its owner must not start with its title bar off
        // the screen.
        const QPoint centred = owner->frameGeometry().center() - QPoint(form.width() / 2, form.height() / 2);
        return available.isValid() ? Clamped(centred, form.size(), available) : centred;
    }();
    form.move(topLeft);
}

void Forms::rememberGeometry(const Form& form) const {
    // The splash screen stands in the middle each start.
    if (form.objectName() != WindowName::kSplash && form.property("placed").toBool()) {
        ProgramSettings().setValue(GeometryKey(form), form.saveGeometry());
    }
}

bool Forms::restoreGeometry(Form& form) const {
    const QByteArray kept = ProgramSettings().value(GeometryKey(form)).toByteArray();
    return !kept.isEmpty() && form.restoreGeometry(kept);
}

void Forms::keepOnScreen(Form& form) {
    // Kept on a screen that is gone or smaller now: onto the primary screen, no larger than it.
    const QRect frame = form.frameGeometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return screen->availableGeometry().contains(frame);
    });
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!onScreen && primary != nullptr) {
        const QRect available = primary->availableGeometry();
        const QSize frameExtra = frame.size() - form.size();
        const QSize size = form.size().boundedTo(available.size() - frameExtra);
        form.resize(size);
        form.move(Clamped(frame.topLeft(), size + frameExtra, available));
    }
}

void Forms::hide(const QString& name) {
    if (Form* form = find(name)) {
        form->hide();
    }
}

void Forms::unload(const QString& name) {
    Form* form = find(name);
    if (form == nullptr) {
        return;
    }
    // The windows it owns go first, each storing what is pending.
    std::vector<QString> owned;
    for (const auto& [loaded, window] : m_loaded) {
        if (loaded != name && m_owners[loaded] == name && name != WindowName::kMain) {
            owned.push_back(loaded);
        }
    }
    for (const QString& child : owned) {
        unload(child);
    }
    form->onUnload();
    m_loaded.erase(name);
    form->hide();
    form->deleteLater();
}

void Forms::unloadAll() {
    std::vector<QString> names;
    for (const auto& [name, form] : m_loaded) {
        if (name != WindowName::kMain) {
            names.push_back(name);
        }
    }
    for (const QString& name : names) {
        unload(name);
    }
    unload(WindowName::kMain);
}

void Forms::requestClose(const QString& name) {
    if (name != WindowName::kMain) {
        unload(name);
        return;
    }
    if (m_ending) {
        return;
    }
    m_ending = true;
    unloadAll();
    emit programEnded();
}
