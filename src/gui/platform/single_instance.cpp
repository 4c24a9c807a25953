#include "gui/platform/single_instance.h"

#include <QDir>
#include <QStandardPaths>

#include "core/base/application_title.h"
#include "gui/forms/message_box_dialogue.h"

namespace domora::gui {

SingleInstance::SingleInstance(const QString& dir)
    : lock_(std::make_unique<QLockFile>(QDir(dir).filePath(QStringLiteral("domora.lock")))) {
    QDir().mkpath(dir);
    lock_->setStaleLockTime(0); // a lock of a crashed Domora is taken over
    first_ = lock_->tryLock(0);
}

QString SingleInstance::defaultDirectory() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

void showSecondInstanceMessage() {
    MessageBoxDialogue ui;
    ui.beep();
    ui.message("Das Angegebene Programm kann nicht\n\rmehrmals gleichzeitig ausgeführt werden !",
               kApplicationTitle, Buttons::Ok, Icon::Exclamation);
}

} // namespace domora::gui
