#include "conditions_window.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/valuation/tabbed_list.h"

namespace dmr_data {

namespace {

using C = domora::ConditionsControl;

// The columns of numbers: all but the names (and the tariff of a building society).
std::vector<int> numberColumns(domora::CreditKind kind) {
    if (kind == domora::CreditKind::BuildingSavings)
        return {2, 3, 4, 5, 6};
    return {1, 2, 3, 4, 5, 6};
}

} // namespace

ConditionsWindow::ConditionsWindow(domora::ConditionsDialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog),
      list_(new domora::gui::TabbedList(dialog.tabStops(), numberColumns(dialog.kind()), this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QString::number(dialog.dialog()));
    setWindowTitle(QString::fromStdString(dialog.title()));
    list_->setObjectName(QString::number(C::List));
    QStringList titles;
    for (const domora::ConditionsColumn& c : dialog.columns()) {
        QString t = QString::fromUtf8(c.title.data(), static_cast<qsizetype>(c.title.size()));
        if (!c.unit.empty())
            t += QLatin1Char(' ') + QString::fromUtf8(c.unit.data(), static_cast<qsizetype>(c.unit.size()));
        titles << t;
    }
    list_->setTitles(titles);

    auto* side = new QVBoxLayout;
    if (dialog.kind() == domora::CreditKind::Mortgage) {
        auto* group = new QButtonGroup(this);
        for (auto [number, text] : {std::pair{int(C::ByLender), "Kreditinstitut"},
                                    std::pair{int(C::ByEffectiveRate), "Effektivzins"}}) {
            auto* r = new QRadioButton(QString::fromUtf8(text), this);
            r->setObjectName(QString::number(number));
            group->addButton(r, number);
            side->addWidget(r);
        }
        connect(group, &QButtonGroup::idClicked, this, [this](int id) {
            act([this, id] { dialog_.setByEffectiveRate(id == C::ByEffectiveRate); });
        });
    }
    side->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ok_->setObjectName(QString::number(C::Ok));
    cancel->setObjectName(QString::number(C::Cancel));
    ok_->setDefault(true);
    side->addWidget(ok_);
    side->addWidget(cancel);
    connect(ok_, &QPushButton::clicked, this, [this] { act([this] { dialog_.ok(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { act([this] { dialog_.cancel(); }); });
    connect(list_, &domora::gui::TabbedList::rowSelected, this, [this](int row) {
        if (row >= 0)
            act([this, row] { dialog_.select(static_cast<std::size_t>(row)); });
    });
    connect(list_, &domora::gui::TabbedList::rowActivated, this, [this](int row) {
        if (row >= 0)
            act([this, row] { dialog_.doubleClick(static_cast<std::size_t>(row)); });
    });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(side);
    refresh();
    resize(860, 420);
}

template <class F> void ConditionsWindow::act(F&& f) {
    f();
    if (!dialog_.isOpen()) {
        done(dialog_.accepted() ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    refresh();
}

void ConditionsWindow::refresh() {
    const domora::Form& form = dialog_.form();
    for (int r : {int(C::ByLender), int(C::ByEffectiveRate)})
        if (auto* b = findChild<QRadioButton*>(QString::number(r)))
            b->setChecked(form.checked(r));
    ok_->setEnabled(form.enabled(C::Ok));
    const auto sel = dialog_.selected();
    list_->setLines(dialog_.lines(), sel ? static_cast<int>(*sel) : -1);
}

void ConditionsWindow::reject() {
    act([this] { dialog_.cancel(); });
}

} // namespace dmr_data
