#include "gui/shell/financing_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include "core/shell/commands.h"
#include "gui/shell/new_entry_dialog.h"
#include "gui/views/plan_name_box.h"

namespace domora::gui {
namespace {

constexpr std::array kAreas{DataArea::Person, DataArea::Property, DataArea::Financing};

// A selector's list: a name too long for it ends in "…" instead of being cut mid-letter,
// and its tool tip (and that of its line in the open list) gives it whole.
class SelectorBox : public QComboBox {
public:
    explicit SelectorBox(QWidget* parent) : QComboBox(parent) {
        connect(this, &QComboBox::currentTextChanged, this,
                [this](const QString& text) { setToolTip(text); });
    }

    // The open list is made when it is first shown.
    void showPopup() override {
        view()->setTextElideMode(Qt::ElideRight);
        QComboBox::showPopup();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, this);
        option.currentText =
            fontMetrics().elidedText(option.currentText, Qt::ElideRight, text.width() - 2);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

} // namespace

FinancingWindow::FinancingWindow(FinancingPlan& plan, UserDialogue& ui, QWidget* parent)
    : QWidget(parent), plan_(plan), ui_(ui), nameBox_(new PlanNameBox(this)) {
    setWindowTitle(QStringLiteral("Finanzplanung"));
    setObjectName(QStringLiteral("financingWindow"));
    setProperty("helpContext", kHelpFinancingWindow); // what F1 shows
    nameBox_->setObjectName(QStringLiteral("101"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(nameBox_);
    layout->addSpacing(24);
    for (DataArea area : kAreas) {
        const size_t i = areaIndex(area);
        selectors_[i] = std::make_unique<AreaSelector>(plan_, area);
        auto* label = new QLabel(
            QString::fromUtf8(areaLabel(area).data(), static_cast<int>(areaLabel(area).size())),
            this);
        auto* box = new SelectorBox(this);
        box->setObjectName(QString::number(static_cast<int>(area)));
        box->setEditable(false);
        box->setMinimumWidth(200);
        box->setMaxVisibleItems(8);
        box->installEventFilter(this);
        label->setBuddy(box);
        connect(box, &QComboBox::activated, this,
                [this, area, box](int index) { picked(area, box->itemText(index)); });
        lists_[i] = box;
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addSpacing(14);
    }
    layout->addStretch();
    showPlanName();
    for (DataArea area : kAreas)
        refill(area);
    resize(256, 398);
}

FinancingWindow::~FinancingWindow() = default;

void FinancingWindow::showPlanName() {
    nameBox_->setName(QString::fromStdString(plan_.name));
}

void FinancingWindow::refill(DataArea area) {
    QComboBox* box = list(area);
    const QSignalBlocker block(box);
    box->clear();
    const AreaSelector& s = selector(area);
    for (const std::string& item : s.items()) {
        const QString name = QString::fromStdString(item);
        box->addItem(name);
        box->setItemData(box->count() - 1, name, Qt::ToolTipRole);
    }
    box->setCurrentIndex(box->findText(QString::fromStdString(s.pickedItem()), Qt::MatchExactly));
    box->setToolTip(box->currentText()); // the signal is blocked while refilling
}

void FinancingWindow::picked(DataArea area, const QString& item) {
    const auto r = selector(area).pick(item.toStdString());
    switch (r.kind) {
    case AreaSelector::PickResult::Kind::ShowEntry:
        emit showEntry(area, QString::fromStdString(r.name));
        break;
    case AreaSelector::PickResult::Kind::AskNewName:
        runNewEntry(area);
        break;
    case AreaSelector::PickResult::Kind::Nothing:
        break;
    }
}

void FinancingWindow::runNewEntry(DataArea area) {
    AreaSelector& s = selector(area);
    NewEntryDialogWindow dialog(s, ui_, this);
    if (dialog.exec() != QDialog::Accepted) {
        refill(area);
        return;
    }
    const auto name = s.beginNewEntry(dialog.logic().name, dialog.logic().chosenModel(), ui_);
    if (!name) {
        refill(area);
        return;
    }
    std::unique_ptr<PlanEntry> entry = runner_ ? runner_(area, *name) : nullptr;
    if (!entry) {
        ui_.beep(); // the wizard was cancelled
        s.cancelNewEntry();
        refill(area);
        return;
    }
    s.addEntry(std::move(entry));
    refill(area);
    emit showEntry(area, QString::fromStdString(*name));
}

void FinancingWindow::entryEdited(DataArea area, const std::string& name, OwnedRecord record) {
    selector(area).replaceEntry(name, std::move(record));
    plan_.modified = true;
    refill(area);
}

void FinancingWindow::deletePicked(DataArea area) {
    const auto r = selector(area).deletePicked(ui_);
    if (r.kind != AreaSelector::DeleteResult::Kind::Deleted)
        return;
    refill(area);
    emit showEntry(area, QString::fromStdString(r.show));
}

void FinancingWindow::reloadAll() {
    showPlanName();
    // Each area in turn shows its last entry or closes the view, as after reading a plan.
    for (DataArea area : kAreas) {
        const auto name = selector(area).reload();
        refill(area);
        if (name)
            emit showEntry(area, QString::fromStdString(*name));
        else
            emit closeEntryView();
    }
}

bool FinancingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (DataArea area : kAreas)
            if (watched == list(area)) {
                deletePicked(area);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace domora::gui
