// Window registry and life cycle.
#include "ui/forms.h"

#include "ui/form.h"
#include "ui/window_names.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

Forms::Forms(Session& session, FormsContext context) : m_session(session), m_context(std::move(context)) {}

Forms::~Forms() {
    for (auto& [name, form] : m_loaded) {
        delete form.data();
    }
}

void Forms::registerForm(const QString& name, Factory factory, const QString& owner) {
    m_factories[name] = std::move(factory);
    m_owners[name] = owner.isEmpty() ? WindowName::kMain : owner;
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
            form->setParent(owner, form->windowFlags() | Qt::Window);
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
    if (!form->property("placed").toBool()) {
        // The first showing stands the window over the middle of its owner.
        form->setProperty("placed", true);
        Form* owner = find(m_owners[name]);
        if (owner == nullptr || !owner->isVisible()) {
            owner = find(WindowName::kMain);
        }
        if (owner != nullptr && owner != form) {
            form->adjustSize();
            const QRect frame = owner->frameGeometry();
            QPoint topLeft = frame.center() - QPoint(form->width() / 2, form->height() / 2);
            // A window taller or wider than its owner must not start with its title bar off the screen.
            if (const QScreen* screen = owner->screen()) {
                const QRect available = screen->availableGeometry();
                topLeft.setX(std::clamp(topLeft.x(), available.left(),
                                        std::max(available.left(), available.right() - form->width())));
                topLeft.setY(std::clamp(topLeft.y(), available.top(),
                                        std::max(available.top(), available.bottom() - form->height())));
            }
            form->move(topLeft);
        }
    }
    form->show();
    form->raise();
    form->activateWindow();
    return form;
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
