// File choice seam.
#include "ui/file_choice.h"

#include <QFileDialog>

namespace {

FileChoice::Hook& CurrentHook() {
    static FileChoice::Hook hook;
    return hook;
}

}  // namespace

namespace FileChoice {

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter) {
    if (CurrentHook()) {
        return CurrentHook()(caption, filter);
    }
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    if (CurrentHook()) {
        return CurrentHook()(caption, filter);
    }
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

void SetHook(Hook hook) {
    CurrentHook() = std::move(hook);
}

}  // namespace FileChoice
