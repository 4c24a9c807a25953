#include "gui/valuation/valuation_windows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "gui/forms/dialog_host.h"
#include "gui/forms/hosted_dialogue.h"
#include "gui/valuation/tabbed_list.h"

namespace domora::gui {

namespace {

using LC = ObjectListControl;
using RC = RegionalPriceControl;

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr std::array<int, 6> kObjectListStops{44, 73, 129, 170, 220, 267};
constexpr std::array<int, 2> kRegionStops{27, 126};

QPushButton* button(QWidget* parent, int number, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::number(number));
    b->setAutoDefault(false);
    return b;
}

QRadioButton* radio(QWidget* parent, QButtonGroup* group, int number, const char* text) {
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QString::number(number));
    group->addButton(r, number);
    return r;
}

QLabel* valueBox(QWidget* parent, int number) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::number(number));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000.000.000,00")));
    return l;
}

} // namespace

void ValuationDialogWindows::run(ObjectDialog& dialog) {
    DialogHost host(dialog.run(), port_, parent_);
    if (onHelp_)
        QObject::connect(&host, &DialogHost::helpRequested, &host, onHelp_);
    host.exec();
}

void ValuationDialogWindows::run(RegionalPriceDialog& dialog) {
    RegionalPriceWindow w(dialog, parent_);
    w.exec();
}

// ---- OBJEKTLISTE ----

ObjectListWindow::ObjectListWindow(ValuationModule& module, QWidget* parent)
    : QDialog(parent), module_(module),
      list_(new TabbedList(kObjectListStops, {1, 2, 3, 4, 5}, this)), average_(valueBox(this, LC::Average)),
      deviation_(valueBox(this, LC::Deviation)) {
    setObjectName(QStringLiteral("OBJEKTLISTE"));
    setWindowTitle(qt(kObjectListTitle));
    list_->setObjectName(QString::number(LC::List));
    list_->setTitles({QStringLiteral("Qualität"), QStringLiteral("Baujahr"),
                      QStringLiteral("Grundstück m²"), QStringLiteral("Wohnfläche m²"),
                      QStringLiteral("Preis TDM"), QStringLiteral("DM pro m²"),
                      QStringLiteral("Bemerkung")});

    auto* kinds = new QGroupBox(QStringLiteral("Objektart"), this);
    auto* kindRow = new QHBoxLayout(kinds);
    auto* kindGroup = new QButtonGroup(this);
    kindRow->addWidget(radio(kinds, kindGroup, LC::House, "Einfamilienhaus"));
    kindRow->addWidget(radio(kinds, kindGroup, LC::Terraced, "Reihenhaushälfte"));
    kindRow->addWidget(radio(kinds, kindGroup, LC::Flat, "Eigentumswohnung"));
    kindRow->addWidget(radio(kinds, kindGroup, LC::Plot, "Baugrundstück"));
    kindRow->addStretch(1);
    connect(kindGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (const auto kind = kindOfObjectListRadio(id))
            act([this, k = *kind] { module_.chooseKind(k); });
    });

    auto* stats = new QGridLayout;
    stats->addWidget(new QLabel(QStringLiteral("Durchschnittlicher Preis pro m²:"), this), 0, 0);
    stats->addWidget(average_, 0, 1);
    stats->addWidget(new QLabel(QStringLiteral("DM"), this), 0, 2);
    stats->addWidget(new QLabel(QStringLiteral("Abweichung des gewählten Objekts:"), this), 1, 0);
    stats->addWidget(deviation_, 1, 1);
    stats->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    stats->setColumnStretch(3, 1);

    auto* buttons = new QVBoxLayout;
    const std::pair<int, const char*> kButtons[] = {{LC::Database, "Datenbank"},
                                                    {LC::New, "Neu"},
                                                    {LC::Edit, "Bearbeiten"},
                                                    {LC::Delete, "Löschen"}};
    for (const auto& [number, text] : kButtons) {
        QPushButton* b = button(this, number, text);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, n = number] {
            act([this, n] {
                switch (n) {
                case LC::Database:
                    module_.database();
                    break;
                case LC::New:
                    module_.addNew();
                    break;
                case LC::Edit:
                    module_.edit();
                    break;
                default:
                    module_.remove();
                    break;
                }
            });
        });
    }
    buttons->addStretch(1);
    QPushButton* quit = button(this, LC::Quit, "Beenden");
    buttons->addWidget(quit);
    connect(quit, &QPushButton::clicked, this, [this] { act([this] { module_.quit(); }); });

    connect(list_, &TabbedList::rowSelected, this, [this](int row) {
        if (row >= 0)
            act([this, row] { module_.select(static_cast<std::size_t>(row)); });
    });
    connect(list_, &TabbedList::rowActivated, this, [this](int row) {
        if (row >= 0)
            act([this, row] { module_.doubleClick(static_cast<std::size_t>(row)); });
    });

    auto* left = new QVBoxLayout;
    left->addWidget(kinds);
    left->addWidget(list_, 1);
    left->addLayout(stats);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    refresh();
    resize(900, 460);
}

template <class F> void ObjectListWindow::act(F&& f) {
    f();
    if (!module_.isOpen()) {
        done(QDialog::Accepted);
        return;
    }
    refresh();
}

void ObjectListWindow::refresh() {
    const Form& form = module_.form();
    for (int r : {LC::House, LC::Terraced, LC::Flat, LC::Plot})
        if (auto* b = findChild<QRadioButton*>(QString::number(r)))
            b->setChecked(form.checked(r));
    for (int b : {LC::Edit, LC::Delete})
        if (auto* w = findChild<QPushButton*>(QString::number(b)))
            w->setEnabled(form.enabled(b));
    const auto sel = module_.selected();
    list_->setLines(module_.lines(), sel ? static_cast<int>(*sel) : -1);
    average_->setText(QString::fromStdString(form.text(LC::Average)));
    deviation_->setText(QString::fromStdString(form.text(LC::Deviation)));
}

void ObjectListWindow::reject() {
    act([this] { module_.quit(); });
}

// ---- DARODOKONDITIONEN ----

RegionalPriceWindow::RegionalPriceWindow(RegionalPriceDialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), list_(new TabbedList(kRegionStops, {2}, this)),
      ok_(button(this, RC::Ok, "OK")) {
    setObjectName(QStringLiteral("DARODOKONDITIONEN"));
    setWindowTitle(qt(dialog.title()));
    list_->setObjectName(QString::number(RC::List));
    list_->setTitles({QStringLiteral("Bundesland"), QStringLiteral("Stadt / Kreis"),
                      QStringLiteral("Preis")});

    auto* order = new QGroupBox(QStringLiteral("Sortierung"), this);
    auto* orderBox = new QVBoxLayout(order);
    auto* orderGroup = new QButtonGroup(this);
    orderBox->addWidget(radio(order, orderGroup, RC::ByState, "Bundesland"));
    orderBox->addWidget(radio(order, orderGroup, RC::ByCity, "Stadt"));
    connect(orderGroup, &QButtonGroup::idClicked, this, [this](int id) {
        act([this, id] {
            dialog_.setOrder(id == RC::ByState ? RegionOrder::ByState : RegionOrder::ByCity);
        });
    });

    auto* kind = new QGroupBox(QStringLiteral("Preisart"), this);
    auto* kindBox = new QVBoxLayout(kind);
    auto* kindGroup = new QButtonGroup(this);
    kindBox->addWidget(radio(kind, kindGroup, RC::KindTerraced, "Reihenhaushälfte (TDM)"));
    kindBox->addWidget(radio(kind, kindGroup, RC::KindHouse, "Einfamilienhaus (TDM)"));
    kindBox->addWidget(radio(kind, kindGroup, RC::KindFlat, "Eigentumswohnung (DM/m²)"));
    kindBox->addWidget(radio(kind, kindGroup, RC::KindPlot, "Baugrundstück (DM/m²)"));

    auto* quality = new QGroupBox(QStringLiteral("Qualität"), this);
    auto* qualityBox = new QVBoxLayout(quality);
    auto* qualityGroup = new QButtonGroup(this);
    qualityBox->addWidget(radio(quality, qualityGroup, RC::VeryGood, "sehr gut"));
    qualityBox->addWidget(radio(quality, qualityGroup, RC::Good, "gut"));
    qualityBox->addWidget(radio(quality, qualityGroup, RC::Simple, "einfach"));
    connect(qualityGroup, &QButtonGroup::idClicked, this,
            [this](int id) { act([this, id] { dialog_.setQuality(id - RC::VeryGood + 1); }); });

    QPushButton* cancel = button(this, RC::Cancel, "Abbrechen");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { act([this] { dialog_.ok(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { act([this] { dialog_.cancel(); }); });
    connect(list_, &TabbedList::rowSelected, this, [this](int row) {
        if (row >= 0)
            act([this, row] { dialog_.select(static_cast<std::size_t>(row)); });
    });
    connect(list_, &TabbedList::rowActivated, this, [this](int row) {
        if (row >= 0)
            act([this, row] { dialog_.doubleClick(static_cast<std::size_t>(row)); });
    });

    auto* side = new QVBoxLayout;
    side->addWidget(order);
    side->addWidget(kind);
    side->addWidget(quality);
    side->addStretch(1);
    side->addWidget(ok_);
    side->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(side);
    refresh();
    resize(820, 480);
}

template <class F> void RegionalPriceWindow::act(F&& f) {
    f();
    if (!dialog_.isOpen()) {
        done(dialog_.result() ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    refresh();
}

void RegionalPriceWindow::refresh() {
    const Form& form = dialog_.form();
    for (int r = RC::ByState; r <= RC::Simple; ++r)
        if (auto* b = findChild<QRadioButton*>(QString::number(r))) {
            b->setChecked(form.checked(r));
            b->setEnabled(form.enabled(r));
        }
    ok_->setEnabled(form.enabled(RC::Ok));
    const auto sel = dialog_.selected();
    list_->setLines(dialog_.lines(), sel ? static_cast<int>(*sel) : -1);
}

void RegionalPriceWindow::reject() {
    act([this] { dialog_.cancel(); });
}

void runValuationModule(QWidget* parent, const ValuationPlaces& places, HelpContext& help,
                        UserDialogue& port, HelpCallback onHelp) {
    // F1 in the list shows the module's topic; the caller's comes back after.
    const int callerHelp = help.current();
    help.setCurrent(kValuationHelp);
    // The dialogs lend this port to their hosts, so that the caller's keeps its window.
    HostedDialogue hosted(port);
    ValuationDialogWindows windows(parent, hosted, std::move(onHelp));
    ValuationModule module(places, hosted, windows, help);
    ObjectListWindow window(module, parent);
    windows.setParent(&window);
    hosted.setWindow(&window);
    window.exec();
    help.setCurrent(callerHelp);
}

} // namespace domora::gui
