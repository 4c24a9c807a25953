#include "gui/online/data_import_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <system_error>

namespace domora::gui {

namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

DataImportDialog::DataImportDialog(std::vector<ImportSource> sources,
                                   std::filesystem::path dataDirectory, UserDialogue& dialogue,
                                   QWidget* parent)
    : QDialog(parent), sourceList_(std::move(sources)), dataDirectory_(std::move(dataDirectory)),
      dialogue_(dialogue), combo_(new QComboBox(this)), status_(new QLabel(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setObjectName(QStringLiteral("12345"));
    setWindowTitle(QStringLiteral("aktuelle Daten importieren"));
    combo_->setObjectName(QString::number(DataImportControl::Sources));
    status_->setObjectName(QString::number(DataImportControl::Status));
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(QStringLiteral("MM")));
    ok_->setObjectName(QStringLiteral("1"));
    cancel_->setObjectName(QStringLiteral("2"));
    ok_->setDefault(true);
    for (const ImportSource& s : sourceList_)
        combo_->addItem(QString::fromStdString(s.entry));
    combo_->setMinimumContentsLength(16);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Velta - Monatsdiskette in Laufwerk"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("oder"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Daten im Pfad"), this), 2, 0);
    auto* tsw = new QLabel(QString::fromStdString(directoryWithSlash(dataDirectory_) + "tsw/"),
                           this);
    tsw->setEnabled(false);
    grid->addWidget(tsw, 2, 1);
    grid->addWidget(combo_, 0, 1);
    grid->addWidget(status_, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &DataImportDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &DataImportDialog::reject);

    timer_.setInterval(500);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &DataImportDialog::tick);
    connect(&process_, &QProcess::finished, this, &DataImportDialog::finished);
    // A script that cannot be started ends the dialog as the end of the script does.
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            timer_.stop();
            QDialog::accept();
        }
    });

    if (sourceList_.empty()) {
        QTimer::singleShot(0, this, [this] {
            dialogue_.message(kNoSourceText, kAttentionCaption2, Buttons::Ok, Icon::Exclamation);
            QDialog::reject();
        });
    }
    combo_->setCurrentIndex(0);
}

void DataImportDialog::accept() {
    if (running())
        return;
    const int index = combo_->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= sourceList_.size())
        return;
    command_ = importCommand(sourceList_[static_cast<std::size_t>(index)], dataDirectory_);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(command_.script, ec)) {
        dialogue_.beep();
        dialogue_.message(kNoScriptText, kAttentionCaption2, Buttons::Ok, Icon::Exclamation);
        return;
    }
    spinner_.reset();
    spinner_.advance();
    status_->setText(qt(spinner_.text()));
    ok_->setEnabled(false);
    cancel_->setEnabled(false);
    combo_->setEnabled(false);
    timer_.start();
    // The script is given to the shell as a file with its arguments, never as a command line,
    // so that no name of a medium or folder is read as shell syntax; it runs without a window.
    QStringList arguments{QString::fromStdString(command_.script.string())};
    for (const std::string& a : command_.arguments)
        arguments << QString::fromStdString(a);
    process_.setWorkingDirectory(QString::fromStdString(command_.arguments.front()));
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral("/bin/sh"), arguments);
}

void DataImportDialog::reject() {
    if (!running())
        QDialog::reject();
}

void DataImportDialog::tick() {
    spinner_.advance();
    status_->setText(qt(spinner_.text()));
    if (running())
        timer_.start();
}

void DataImportDialog::finished(int exitCode, QProcess::ExitStatus status) {
    timer_.stop();
    if (status != QProcess::NormalExit || exitCode != 0) {
        dialogue_.beep();
        dialogue_.message(kImportFailedText, kAttentionCaption2, Buttons::Ok, Icon::Exclamation);
    }
    QDialog::accept();
}

} // namespace domora::gui
