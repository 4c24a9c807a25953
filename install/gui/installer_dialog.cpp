/*
 * Builds the installer's window and runs the installation from it on the GUI thread. start() turns
 * both fields into folders, has pathsFor_ make the full set of paths from them and gives
 * runInstallation its hooks; the copying hook writes into the same two fields and lets them
 * repaint. running_ spans that call and holds off a second start and the cancel button, while
 * result_ keeps the outcome for result().
 */
#include "install/gui/installer_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/application_title.h"

namespace domora::install {

namespace {

QString qt(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

} // namespace

// The fields are filled from the members because the parameters have been moved from by then; this
// needs the presets declared before source_ and target_ in the class.
InstallerDialog::InstallerDialog(QString sourcePreset, QString targetPreset, QWidget* parent)
    : QDialog(parent), sourcePreset_(std::move(sourcePreset)),
      targetPreset_(std::move(targetPreset)), source_(new QLineEdit(sourcePreset_, this)),
      target_(new QLineEdit(targetPreset_, this)),
      startButton_(new QPushButton(QStringLiteral("Installieren"), this)) {
    setObjectName(QStringLiteral("500"));
    setWindowTitle(QString::fromUtf8(kApplicationTitle.data(), qsizetype(kApplicationTitle.size())));
    source_->setObjectName(QStringLiteral("103"));
    target_->setObjectName(QStringLiteral("102"));
    // Room for 48 letters "x" in the field's own font, so the width follows the user's font size.
    for (QLineEdit* field : {source_, target_})
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(48, u'x')));

    auto* heading = new QLabel(QStringLiteral("Installationsprogramm für Domora"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    heading->setFont(f);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lesen von"), source_);
    form->addRow(QStringLiteral("Installieren auf"), target_);

    startButton_->setObjectName(QStringLiteral("1"));
    startButton_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(startButton_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    connect(startButton_, &QPushButton::clicked, this, &InstallerDialog::start);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (!running_)
            reject();
    });
}

void InstallerDialog::start() {
    // The copying hook processes events, so a call can arrive while an installation is still on
    // the stack.
    if (running_)
        return;
    running_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both folders are read before the first copy, since the hook below overwrites the fields with
    // file paths.
    const std::filesystem::path from = typedFolder(source_->text().toStdString());
    const std::filesystem::path to = typedFolder(target_->text().toStdString());
    InstallHooks hooks;
    hooks.copying = [this](const std::filesystem::path& a, const std::filesystem::path& b) {
        source_->setText(qt(a));
        target_->setText(qt(b));
        // The installation blocks the event loop, so without this the new texts would not be
        // painted; keys and clicks stay queued meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    hooks.run = runAndWait;
    FileCopier copier;
    result_ = runInstallation(pathsFor_(from, to), hooks, copier);
    // Undone before either message box opens, which would otherwise show the wait cursor; each
    // override needs its own restore.
    QApplication::restoreOverrideCursor();
    running_ = false;
    if (result_.ok) {
        // Copying ends silently otherwise: the user is told before the dialog goes.
        QMessageBox done(QMessageBox::Information, QString::fromUtf8(kCaption),
                         QStringLiteral("Installation abgeschlossen"), QMessageBox::Ok, this);
        done.exec();
        accept();
        return;
    }
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kCaption),
                    QString::fromUtf8(result_.message.c_str()), QMessageBox::Ok, this);
    box.exec();
    // The fields still show the last file copied, which a second start would take for folders.
    // Folders the user typed are replaced by the presets too.
    source_->setText(sourcePreset_);
    target_->setText(targetPreset_);
}

} // namespace domora::install
