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
        combo_->addItem(qt(s.entry));
    combo_->setMinimumContentsLength(16);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Velta - Monatsdiskette in Laufwerk"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("oder"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Daten im Pfad"), this), 2, 0);
    auto* tsw =
        new QLabel(QString::fromStdString(directoryWithSlash(dataDirectory_) + "tsw/"), this);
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
    killTimer_.setInterval(static_cast<int>(ScriptProcess::kStopGrace.count()));
    killTimer_.setSingleShot(true);
    connect(&killTimer_, &QTimer::timeout, this, [this] {
        if (script_.running())
            script_.kill();
    });

    if (sourceList_.empty()) {
        QTimer::singleShot(0, this, [this] {
            dialogue_.message(kNoSourceText, kAttentionCaption2, Buttons::Ok, Icon::Exclamation);
            QDialog::reject();
        });
    }
    const std::optional<std::size_t> preselected = preselectedSource(sourceList_);
    combo_->setCurrentIndex(preselected ? static_cast<int>(*preselected) : -1);
}

DataImportDialog::~DataImportDialog() = default; // the script process stops a running script

bool DataImportDialog::confirmReceivedScript() {
    const std::optional<ReceivedScript> received = receivedScript(command_.script);
    if (!received)
        return false;
    return dialogue_.ask(receivedScriptQuestion(*received), kAttentionCaption2, Buttons::YesNo,
                         Icon::Exclamation, Answer::No) == Answer::Yes;
}

void DataImportDialog::accept() {
    if (script_.running())
        return;
    const int index = combo_->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= sourceList_.size()) {
        dialogue_.beep();
        return;
    }
    const ImportSource& source = sourceList_[static_cast<std::size_t>(index)];
    command_ = importCommand(source, dataDirectory_);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(command_.script, ec)) {
        dialogue_.beep();
        dialogue_.message(kNoScriptText, kAttentionCaption2, Buttons::Ok, Icon::Exclamation);
        return;
    }
    if (source.telesoftware && !confirmReceivedScript())
        return;
    // The script is given to the shell as a file with its arguments, never as a command line,
    // so that no name of a medium or folder is read as shell syntax; it runs without a window.
    if (!script_.start(command_.script, command_.arguments, command_.arguments.front())) {
        dialogue_.beep();
        dialogue_.message(kNotStartedText, kAttentionCaption2, Buttons::Ok, Icon::Exclamation);
        QDialog::reject();
        return;
    }
    spinner_.reset();
    spinner_.advance();
    status_->setText(qt(spinner_.text()));
    ok_->setEnabled(false);
    combo_->setEnabled(false);
    timer_.start();
}

void DataImportDialog::reject() {
    if (!script_.running()) {
        QDialog::reject();
        return;
    }
    if (stopping_)
        return;
    if (dialogue_.ask(kStopQuestionText, kQuestionCaption, Buttons::YesNo, Icon::Question,
                      Answer::No) == Answer::Yes)
        stop();
}

void DataImportDialog::stop() {
    stopping_ = true;
    cancel_->setEnabled(false);
    script_.terminate();
    killTimer_.start();
}

void DataImportDialog::tick() {
    spinner_.advance();
    status_->setText(qt(spinner_.text()));
    if (script_.running())
        timer_.start();
    else
        ended();
}

void DataImportDialog::ended() {
    timer_.stop();
    killTimer_.stop();
    if (stopping_) {
        stopping_ = false;
        dialogue_.message(kStoppedText, kAttentionCaption2, Buttons::Ok, Icon::Exclamation);
        QDialog::reject();
        return;
    }
    if (!script_.end() || !script_.end()->success()) {
        dialogue_.beep();
        dialogue_.message(kImportFailedText, kAttentionCaption2, Buttons::Ok, Icon::Exclamation);
    }
    QDialog::accept();
}

} // namespace domora::gui
