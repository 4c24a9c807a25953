#include "gui/shell/new_entry_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace domora::gui {

NewEntryDialogWindow::NewEntryDialogWindow(const AreaSelector& selector, UserDialogue& ui,
                                           QWidget* parent)
    : QDialog(parent), logic_(selector), ui_(ui), name_(new QLineEdit(this)),
      models_(new QListWidget(this)), warning_(new QLabel(this)), timer_(new QTimer(this)) {
    setWindowTitle(QStringLiteral(" Neue Daten"));
    setObjectName(QStringLiteral("500"));
    name_->setObjectName(QString::number(NewEntryDialog::kNameField));
    name_->setMaxLength(255);
    models_->setObjectName(QString::number(NewEntryDialog::kModelList));
    warning_->setObjectName(QString::number(NewEntryDialog::kWarningLine));
    warning_->setAlignment(Qt::AlignCenter);
    warning_->setStyleSheet(QStringLiteral("color: #a33b2b; font-weight: bold;"));
    warning_->setMinimumHeight(warning_->fontMetrics().height() + 4);
    for (const std::string& m : logic_.models())
        models_->addItem(QString::fromStdString(m));
    models_->setCurrentRow(logic_.selectedModel());
    connect(models_, &QListWidget::currentRowChanged, this,
            [this](int row) { logic_.selectModel(row); });

    timer_->setSingleShot(true);
    timer_->setInterval(NewEntryDialog::kWarningMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] {
        logic_.timerFired();
        warning_->clear();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NewEntryDialogWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Name:"), this));
    layout->addWidget(name_);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Vorbild :"), this));
    layout->addWidget(models_);
    layout->addWidget(warning_);
    layout->addWidget(buttons);
    resize(300, 320);
}

void NewEntryDialogWindow::accept() {
    logic_.name = name_->text().toStdString();
    const auto r = logic_.ok(ui_);
    if (!r.accepted) {
        warning_->setText(QString::fromStdString(logic_.warning()));
        name_->setFocus();
        name_->setSelection(0, 20);
        if (r.startTimer)
            timer_->start();
        return;
    }
    QDialog::accept();
}

} // namespace domora::gui
