#include "gui/views/record_entry_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/platform/resources.h"

namespace domora::gui {

namespace {

constexpr int kEditButton = 201;

} // namespace

RecordEntryView::RecordEntryView(const FinancingPlan& plan, DataArea area, QString entryName,
                                 HelpContext& help, int helpContext, QWidget* parent)
    : QWidget(parent), plan_(plan), area_(area), entryName_(std::move(entryName)), help_(help),
      helpContext_(helpContext), box_(new QFrame(this)), grid_(new QGridLayout(box_)),
      button_(new QToolButton(this)) {
    initResources();
    setWindowTitle(entryName_);
    setProperty("helpContext", helpContext_); // what F1 shows
    box_->setObjectName(QStringLiteral("summary"));
    box_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grid_->setContentsMargins(14, 12, 14, 12);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(4);
    // Captions, texts (which take what room is left), figures, units.
    grid_->setColumnStretch(1, 1);

    button_->setObjectName(QString::number(kEditButton));
    button_->setIcon(programIcon("edit"));
    button_->setIconSize(QSize(22, 22));
    button_->setText(QStringLiteral("Ändern..."));
    button_->setToolTip(QStringLiteral("Die Angaben Seite für Seite ändern"));
    button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(button_, &QToolButton::clicked, this, &RecordEntryView::edit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(box_);
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button_);
    layout->addLayout(row);
}

QAbstractButton* RecordEntryView::editButton() const {
    return button_;
}

void RecordEntryView::edit() {
    if (!runWizard()) {
        QApplication::beep();
        return;
    }
    refresh();
    // Lines that came or went move the rows below at once.
    grid_->activate();
    layout()->activate();
}

QLabel* RecordEntryView::addCaption(int row, const QString& text) {
    auto* label = new QLabel(text, box_);
    grid_->addWidget(label, row, 0);
    return label;
}

QLabel* RecordEntryView::addText(int row, const char* name) {
    auto* label = new QLabel(box_);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    grid_->addWidget(label, row, 1, 1, 3);
    return label;
}

QLabel* RecordEntryView::addFigure(int row, const QString& caption, const char* name,
                                   const QString& unit) {
    grid_->addWidget(new QLabel(caption, box_), row, 0, 1, 2);
    auto* figure = new QLabel(box_);
    figure->setObjectName(QLatin1String(name));
    figure->setFrameStyle(QFrame::Box | QFrame::Plain);
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figure->setContentsMargins(4, 1, 4, 1);
    // Room for "9.999.999", the largest figure the pages accept.
    figure->setMinimumWidth(figure->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000")) +
                            14);
    grid_->addWidget(figure, row, 2);
    if (!unit.isEmpty())
        grid_->addWidget(new QLabel(unit, box_), row, 3);
    return figure;
}

void RecordEntryView::reserveCaptionWidth(const QLabel* caption) {
    grid_->setColumnMinimumWidth(0, caption->sizeHint().width());
}

void RecordEntryView::addGap(int row) {
    showGap(row, true);
}

void RecordEntryView::showGap(int row, bool shown) {
    grid_->setRowMinimumHeight(row, shown ? 10 : 0);
}

} // namespace domora::gui
