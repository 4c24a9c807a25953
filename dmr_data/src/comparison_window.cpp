#include "comparison_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "gui/forms/dialog_host.h"
#include "gui/forms/form_view.h"
#include "gui/valuation/tabbed_list.h"

namespace dmr_data {

namespace {

using C = domora::ComparisonControl;

constexpr std::array<int, 6> kStops{10, 40, 85, 130, 160, 200};

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QLabel* valueBox(QWidget* parent, int number) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::number(number));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("+ 00.000.000 DM")));
    return l;
}

QPushButton* button(QWidget* parent, int number, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::number(number));
    b->setAutoDefault(false);
    return b;
}

} // namespace

void ComparisonDialogWindows::run(domora::ComparisonObjectDialog& dialog) {
    domora::gui::DialogHost host(dialog.run(), port_, parent_);
    // The kind decides which areas are open: the page hears each choice at once.
    for (int radio = C::KindApartment; radio <= C::KindPlot; ++radio) {
        auto* b = qobject_cast<QRadioButton*>(host.view()->control(radio));
        if (!b)
            continue;
        QObject::connect(b, &QRadioButton::toggled, &host, [&host, &dialog, radio](bool on) {
            if (!on)
                return;
            host.view()->store(dialog.page().form());
            dialog.page().chooseKind(radio);
            host.view()->load(dialog.page().form());
        });
    }
    host.exec();
}

ComparisonWindow::ComparisonWindow(domora::ComparisonDialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog),
      list_(new domora::gui::TabbedList(kStops, {1, 2, 3, 4, 5}, this)),
      averageLabel_(new QLabel(qt(domora::kAverageLabel), this)),
      average_(valueBox(this, C::Average)), deviationAmount_(valueBox(this, C::DeviationAmount)),
      deviationPercent_(valueBox(this, C::DeviationPercent)),
      delete_(button(this, C::Delete, "Müll")) {
    setObjectName(QString::number(domora::kComparisonDialog));
    list_->setObjectName(QString::number(C::List));
    list_->setTitles({QString(), QStringLiteral("Grundst. m²"), QStringLiteral("Wohnfl. m²"),
                      QStringLiteral("Garagen"), QStringLiteral("TDM"), QStringLiteral("DM/m²"),
                      QStringLiteral("Bemerkung")});

    auto* kinds = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (auto [number, text] : {std::pair{int(C::Apartments), "Wohnungen"},
                                std::pair{int(C::Houses), "Häuser"},
                                std::pair{int(C::Plots), "Grundstücke"}}) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        r->setObjectName(QString::number(number));
        group->addButton(r, number);
        kinds->addWidget(r);
    }
    kinds->addStretch(1);
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { act([this, id] { dialog_.chooseKind(id - C::Apartments); }); });

    auto* figures = new QGridLayout;
    figures->addWidget(averageLabel_, 0, 0);
    figures->addWidget(average_, 0, 1);
    figures->addWidget(new QLabel(qt(domora::kDeviationLabel), this), 1, 0);
    figures->addWidget(deviationAmount_, 1, 1);
    figures->addWidget(deviationPercent_, 1, 2);
    figures->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* add = button(this, C::New, "neu");
    QPushButton* ok = button(this, C::Ok, "OK");
    QPushButton* cancel = button(this, C::Cancel, "Abbrechen");
    buttons->addWidget(add);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(add, &QPushButton::clicked, this, [this] { act([this] { dialog_.addNew(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { act([this] { dialog_.remove(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { act([this] { dialog_.ok(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { act([this] { dialog_.cancel(); }); });
    connect(list_, &domora::gui::TabbedList::rowSelected, this, [this](int row) {
        if (row >= 0)
            act([this, row] { dialog_.select(static_cast<std::size_t>(row)); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kinds);
    layout->addWidget(list_, 1);
    layout->addLayout(figures);
    layout->addLayout(buttons);
    refresh();
    resize(820, 440);
}

template <class F> void ComparisonWindow::act(F&& f) {
    f();
    if (!dialog_.isOpen()) {
        done(QDialog::Accepted);
        return;
    }
    refresh();
}

void ComparisonWindow::refresh() {
    setWindowTitle(qt(dialog_.title()));
    const domora::Form& form = dialog_.form();
    for (int r = C::Apartments; r <= C::Plots; ++r)
        if (auto* b = findChild<QRadioButton*>(QString::number(r)))
            b->setChecked(form.checked(r));
    const auto sel = dialog_.selected();
    list_->setLines(dialog_.lines(), sel ? static_cast<int>(*sel) : -1);
    const bool any = form.visible(C::Average);
    averageLabel_->setVisible(any);
    average_->setVisible(any);
    average_->setText(QString::fromStdString(form.text(C::Average)));
    deviationAmount_->setText(QString::fromStdString(form.text(C::DeviationAmount)));
    deviationPercent_->setText(QString::fromStdString(form.text(C::DeviationPercent)));
    delete_->setEnabled(form.enabled(C::Delete));
}

void ComparisonWindow::reject() {
    act([this] { dialog_.cancel(); });
}

} // namespace dmr_data
