#include "gui/views/follow_up_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/evaluations/evaluation_tables.h"
#include "gui/evaluations/spreadsheet_export.h"

namespace domora::gui {
namespace {

QString qText(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

FollowUpWindow::FollowUpWindow(std::vector<FollowUpCredit> credits,
                               std::filesystem::path exportFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      credits_(std::move(credits)), exportFolder_(std::move(exportFolder)),
      table_(new QTableWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("followUp"));
    setWindowTitle(qText(kFollowUpCaption));

    const FollowUpView view = followUpView(credits_);
    table_->setObjectName(QStringLiteral("followUpTable"));
    table_->setColumnCount(int(view.headings.size()));
    table_->setRowCount(int(view.rows.size()));
    QStringList headings;
    for (const std::string& h : view.headings)
        headings << qText(h);
    table_->setHorizontalHeaderLabels(headings);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < int(view.rows.size()); ++r) {
        const FollowUpViewRow& row = view.rows[std::size_t(r)];
        for (int c = 0; c < int(row.cells.size()); ++c) {
            auto* item = new QTableWidgetItem(qText(row.cells[std::size_t(c)]));
            // Names left, figures right as in a column of sums.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            if (row.estimated) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(QColor(0xff, 0xff, 0xc0));
            }
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();

    auto* note =
        new QLabel(qText(view.rows.empty() ? kFollowUpNone : kFollowUpEstimatedNote), this);
    note->setObjectName(QStringLiteral("note"));
    QPushButton* exportButton = makeExportButton(this);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        exportSpreadsheet(this, exportFolder_, QStringLiteral("anschlussfinanzierung.csv"),
                          followUpTable(credits_));
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // Wide enough for every column; the table scrolls when there are many rows.
    int width = 2 * table_->frameWidth();
    for (int c = 0; c < table_->columnCount(); ++c)
        width += table_->columnWidth(c);
    const int rows = std::min(table_->rowCount(), 21);
    const int height = table_->horizontalHeader()->sizeHint().height() +
                       rows * table_->verticalHeader()->defaultSectionSize() +
                       2 * table_->frameWidth();
    table_->setMinimumSize(width, std::max(height, 120));
    QSize wanted = sizeHint();
    table_->setMinimumSize(240, 120);
    if (const QScreen* s = screen())
        wanted = wanted.boundedTo(s->availableSize());
    resize(wanted);
}

void FollowUpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace domora::gui
