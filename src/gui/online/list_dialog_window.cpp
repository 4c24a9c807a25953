#include "gui/online/list_dialog_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/valuation/tabbed_list.h"

namespace domora::gui {

namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A first stop at the left edge only marks where the lines begin.
std::span<const int> fieldStops(std::span<const int> stops) {
    return !stops.empty() && stops.front() <= 4 ? stops.subspan(1) : stops;
}

} // namespace

ListDialogWindow::ListDialogWindow(ListDialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog),
      list_(new TabbedList(fieldStops(dialog.tabStops()), {}, this)) {
    setObjectName(qt(dialog.name()));
    setWindowTitle(qt(dialog.title()));
    list_->setObjectName(QString::number(dialog.listControl()));
    auto* column = new QVBoxLayout;
    for (const ListButton& b : dialog.buttons()) {
        auto* button = new QPushButton(qt(b.text), this);
        button->setObjectName(QString::number(b.number));
        button->setAutoDefault(false);
        column->addWidget(button);
        buttons_.insert(b.number, button);
        connect(button, &QPushButton::clicked, this,
                [this, n = b.number] { act([this, n] { dialog_.press(n); }); });
    }
    column->addStretch(1);
    connect(list_, &TabbedList::rowSelected, this, [this](int row) {
        if (row >= 0)
            act([this, row] { dialog_.select(row); });
    });
    connect(list_, &TabbedList::rowActivated, this, [this](int row) {
        if (row >= 0)
            act([this, row] { dialog_.doubleClick(row); });
    });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(column);
    refresh();
    resize(560, 300);
}

template <class F> void ListDialogWindow::act(F&& f) {
    f();
    if (!dialog_.isOpen()) {
        done(QDialog::Accepted);
        return;
    }
    refresh();
}

void ListDialogWindow::refresh() {
    const Form& form = dialog_.form();
    const int listControl = dialog_.listControl();
    list_->setLines(form.lines(listControl), form.selected(listControl));
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        it.value()->setEnabled(form.enabled(it.key()));
    if (const int focus = dialog_.focus(); focus != 0) {
        if (QPushButton* b = buttons_.value(focus))
            b->setFocus(Qt::OtherFocusReason);
    } else {
        list_->setFocus(Qt::OtherFocusReason);
    }
}

void ListDialogWindow::reject() {
    act([this] { dialog_.close(); });
}

} // namespace domora::gui
