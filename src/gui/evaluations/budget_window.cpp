/*
 * Lets the user set a floor for the monthly reserve and a number of years, passes them with the
 * workspace's picked data to FinancingBudget and shows the resulting texts in labels.
 * openBudgetWindow() prepares the evaluation first and creates the window only if that succeeds;
 * the constructor then computes once, so figures stand there at the first show. Nothing is
 * connected to changes of the spin boxes, so new inputs count only at the next calculate(). The
 * workspace and the dialogue are held by reference and must outlive the window.
 */
#include "gui/evaluations/budget_window.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/evaluations/budget_page.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/financing_budget.h"

namespace domora::gui {

namespace {

// The object name makes the label findable with findChild(); it is read as Latin-1, so keep it
// plain ASCII. The parent owns the label.
QLabel* figure(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// previousHelp_ is read in the initialiser list, before the body sets the window's own context.
// Read any later, it would hold that own number and the former context would be lost.
BudgetWindow::BudgetWindow(Workspace& workspace, UserDialogue& dialogue, QWidget* parent)
    : QDialog(parent), workspace_(workspace), dialogue_(dialogue),
      previousHelp_(workspace.help.current()) {
    // Closing deletes the window, so it has to be created with new, and pointers to it dangle
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("budgetWindow"));
    setWindowTitle(QStringLiteral("Finanzierungsrahmen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Wie groß darf die Finanzierung sein, damit die monatliche Reserve "
                       "(siehe Liquidität) nie unter die Mindestreserve fällt? Die Kredite "
                       "werden dazu gemeinsam und in ihren Anteilen vergrößert oder verkleinert."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* inputs = new QFormLayout;
    floor_ = new QSpinBox(this);
    floor_->setObjectName(QStringLiteral("reserveFloor"));
    // Negative floors are accepted: -500 lets the reserve fall to 500 DM below zero.
    floor_->setRange(-9999999, 9999999);
    floor_->setSingleStep(100);
    floor_->setSuffix(QStringLiteral(" DM"));
    floor_->setGroupSeparatorShown(true);
    floor_->setLocale(QLocale(QLocale::German, QLocale::Germany));
    inputs->addRow(QStringLiteral("Mindestreserve je Monat :"), floor_);
    years_ = new QSpinBox(this);
    years_->setObjectName(QStringLiteral("years"));
    years_->setRange(0, 40);
    years_->setSuffix(QStringLiteral(" Jahre"));
    // Qt shows this text in place of the minimum, so a value of 0 reads as words here while
    // calculate() passes on the plain 0.
    years_->setSpecialValueText(QStringLiteral("längste Zinsbindung"));
    inputs->addRow(QStringLiteral("Geprüfter Zeitraum :"), years_);
    layout->addLayout(inputs);

    auto* results = new QFormLayout;
    current_ = figure("current", this);
    total_ = figure("total", this);
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    months_ = figure("months", this);
    tightestMonth_ = figure("tightestMonth", this);
    tightestReserve_ = figure("tightestReserve", this);
    credits_ = figure("credits", this);
    results->addRow(QStringLiteral("Bisherige Darlehenssumme :"), current_);
    results->addRow(QStringLiteral("Finanzierungsrahmen :"), total_);
    results->addRow(QStringLiteral("Geprüfte Monate :"), months_);
    results->addRow(QStringLiteral("Engster Monat :"), tightestMonth_);
    results->addRow(QStringLiteral("Reserve im engsten Monat :"), tightestReserve_);
    results->addRow(QStringLiteral("Aufteilung :"), credits_);
    layout->addLayout(results);
    note_ = figure("note", this);
    note_->setWordWrap(true);
    note_->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0)"));
    layout->addWidget(note_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* calc = buttons->addButton(QStringLiteral("Berechnen"), QDialogButtonBox::ApplyRole);
    calc->setObjectName(QStringLiteral("calculate"));
    // Enter in one of the spin boxes presses the default button and so recalculates.
    calc->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(calc, &QPushButton::clicked, this, &BudgetWindow::calculate);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(buttons);

    workspace_.help.setCurrent(kBudgetHelpContext);
    // Must follow the creation of all widgets, since calculate() reads both spin boxes and writes
    // the labels. Both inputs still stand at 0 here.
    calculate();
    setMinimumWidth(520);
}

BudgetWindow::~BudgetWindow() {
    // Restores the former context only while the window's own is still set; if another window has
    // set its own meanwhile, that one stays.
    if (workspace_.help.current() == kBudgetHelpContext)
        workspace_.help.setCurrent(previousHelp_);
}

bool BudgetWindow::event(QEvent* event) {
    // Another window may have set its context while it was active, so this one claims its own
    // again whenever it comes to the front.
    if (event->type() == QEvent::WindowActivate)
        workspace_.help.setCurrent(kBudgetHelpContext);
    return QDialog::event(event);
}

void BudgetWindow::calculate() {
    const std::optional<TaxInputs> in = taxInputsOf(workspace_);
    const CreditList* credits = pickedCredits(workspace_);
    // Without inputs or credits the labels keep what they showed before; only the beep tells that
    // nothing was computed.
    if (!in || !credits) {
        dialogue_.beep();
        return;
    }
    BudgetQuery query;
    query.reserveFloor = floor_->value();
    query.years = years_->value();
    const BudgetAnswer a = FinancingBudget(in->person, in->property, *credits,
                                           workspace_.taxBasis, query);
    // Old figures must not stand beside the message, so all six are cleared and only the note
    // speaks.
    if (!a.ok()) {
        for (QLabel* l : {current_, total_, months_, tightestMonth_, tightestReserve_, credits_})
            l->clear();
        note_->setText(QString::fromUtf8(kBudgetNoCreditsText.data(),
                                         qsizetype(kBudgetNoCreditsText.size())));
        return;
    }
    const BudgetTexts t = budgetTextsOf(a, *credits, workspace_.schedules.FinancingStart());
    current_->setText(qs(t.current) + QStringLiteral(" DM"));
    total_->setText(qs(t.total) + QStringLiteral(" DM"));
    months_->setText(qs(t.months));
    tightestMonth_->setText(qs(t.tightestMonth));
    tightestReserve_->setText(qs(t.tightestReserve) + QStringLiteral(" DM"));
    // One line for each entry, so two entries give two lines in the one label and an empty list
    // empties it.
    QStringList lines;
    for (const std::string& line : t.credits)
        lines << qs(line);
    credits_->setText(lines.join(QLatin1Char('\n')));
    // Set on each success, even to an empty text, which wipes the message of an earlier failed
    // run.
    note_->setText(qs(t.note));
}

BudgetWindow* openBudgetWindow(Workspace& workspace, UserDialogue& dialogue, QWidget* parent) {
    if (!prepareEvaluation(workspace, dialogue))
        return nullptr;
    auto* window = new BudgetWindow(workspace, dialogue, parent);
    // show() does not block: the caller gets the pointer while the window is open.
    window->show();
    return window;
}

} // namespace domora::gui
