/*
 * Opens the liquidity, tax and comparison windows and feeds them from the workspace. On each
 * repaint a window gathers its current page or columns and hands the texts to the painting
 * functions; scroll bars and picks merely ask for a repaint. The liquidity window reads the
 * workspace anew each time, the tax window works on its own copy of the schedules, and the
 * comparison window keeps a comparison that picks from its list change. openEvaluationWindow()
 * checks the command and prepares the evaluation before it creates one of them.
 */
#include "gui/evaluations/evaluation_windows.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/evaluation_tables.h"
#include "core/evaluations/tax_values.h"
#include "gui/evaluations/evaluation_painting.h"
#include "gui/evaluations/spreadsheet_export.h"

namespace domora::gui {

namespace {

constexpr int kLiquidityHelp = 1020;
constexpr int kTaxHelp = 1021;
constexpr int kComparisonHelp = 1022;

// A scroll bar that acts when the thumb is let go, not while it is dragged.
QScrollBar* makeScrollBar(Qt::Orientation orientation, int id, int minimum, int maximum, int page,
                          QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::number(id));
    bar->setRange(minimum, maximum);
    bar->setPageStep(page);
    bar->setSingleStep(1);
    bar->setTracking(false);
    // Scroll bars take no focus by default; with it, the bar can serve as the window's focus proxy
    // and answer the arrow keys.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

// The hourglass while a computation runs.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, and each one set needs exactly one restore. A copy would restore
    // once too often.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// ---- Liquidity ----

LiquidityWindow::LiquidityWindow(Workspace& workspace, QWidget* parent)
    : EvaluationWindow(kLiquidityCanvas, QStringLiteral("Liquidität"), kLiquidityHelp,
                       workspace.help, parent),
      workspace_(workspace),
      scroll_(addControl(makeScrollBar(Qt::Horizontal, kScrollBar, kLiquidityFirstPosition,
                                       kLiquidityLastPosition, kLiquidityPageStep, this),
                         kLiquidityScrollBar)) {
    addCloseButton(kCloseButton, kLiquidityClose);
    connect(addControl(makeExportButton(this), kLiquidityExport), &QPushButton::clicked, this,
            [this] {
                exportSpreadsheet(this, exportFolder(workspace_), QStringLiteral("liquiditaet.csv"),
                                  table());
            });
    // The signal's value is dropped: update() without arguments repaints, and page() then reads
    // the bar itself.
    connect(scroll_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    setFocusProxy(scroll_);
    // The main window waits while it is open; the help window stays usable.
    setWindowModality(Qt::WindowModal);
}

LiquidityPage LiquidityWindow::page() const {
    const std::optional<TaxInputs> in = taxInputsOf(workspace_);
    // Without inputs a default-made page is painted, so labels and frame remain.
    return in ? liquidityPage(*in, scroll_->value()) : LiquidityPage{};
}

SpreadsheetTable LiquidityWindow::table() const {
    const std::optional<TaxInputs> in = taxInputsOf(workspace_);
    // Takes no scroll position, so the export is the same wherever the bar stands.
    return in ? liquidityTable(*in) : SpreadsheetTable{};
}

void LiquidityWindow::paintContent(QPainter& p) {
    paintLiquidity(p, page());
}

// ---- Tax advantages ----

TaxAdvantagesWindow::TaxAdvantagesWindow(Workspace& workspace, QWidget* parent)
    : EvaluationWindow(kTaxCanvas, QStringLiteral("Übersicht über die Steuervorteile"), kTaxHelp,
                       workspace.help, parent),
      workspace_(workspace), schedules_(std::make_unique<ScheduleSet>(workspace.schedules)),
      basis_(workspace.taxBasis), yearCount_(TaxYearCount(basis_)), headings_(taxHeadings(basis_)) {
    addCloseButton(kCloseButton, kTaxClose);
    connect(addControl(makeExportButton(this), kTaxExport), &QPushButton::clicked, this, [this] {
        // The table is made at the click. Without inputs there is nothing to export, and the
        // button only beeps.
        if (const std::optional<SpreadsheetTable> t = table())
            exportSpreadsheet(this, exportFolder(workspace_), QStringLiteral("steuervorteile.csv"),
                              *t);
        else
            QApplication::beep();
    });
    const TaxScrollRange range = taxScrollRange(yearCount_);
    // A bar is made only if the range asks for one, so other code has to test scroll_ before using
    // it.
    if (range.shown) {
        scroll_ = addControl(
            makeScrollBar(Qt::Vertical, kScrollBar, 0, range.maximum, range.pageStep, this),
            kTaxScrollBar);
        connect(scroll_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
        setFocusProxy(scroll_);
    }
}

std::optional<TaxWindowPage> TaxAdvantagesWindow::page() {
    // The plan is read live from the workspace, but the schedules are the copy made at opening,
    // and basis_ is the one from which the headings and the number of years were made. Rows,
    // headings and scroll range therefore stay in step.
    const std::optional<TaxInputs> in = taxInputsWith(workspace_.plan, *schedules_, basis_);
    if (!in)
        return std::nullopt;
    return taxWindowPage(*in, scroll_ ? scroll_->value() : 0);
}

std::optional<SpreadsheetTable> TaxAdvantagesWindow::table() {
    const std::optional<TaxInputs> in = taxInputsWith(workspace_.plan, *schedules_, basis_);
    if (!in)
        return std::nullopt;
    return taxTable(*in);
}

void TaxAdvantagesWindow::paintContent(QPainter& p) {
    const std::optional<TaxWindowPage> shown = page();
    // Null when the inputs are gone, which leaves only frame and headings. The pointer refers to
    // the local value, which lives until the painting is done.
    paintTaxAdvantages(p, headings_, shown ? &*shown : nullptr);
}

// ---- Comparison ----

ComparisonWindow::ComparisonWindow(Workspace& workspace, UserDialogue& dialogue, QWidget* parent)
    : EvaluationWindow(kComparisonCanvas, QStringLiteral("Finanzierungen im Vergleich"),
                       kComparisonHelp, workspace.help, parent),
      workspace_(workspace), dialogue_(dialogue),
      list_(addControl(new QListWidget(this), kComparisonList)) {
    list_->setObjectName(QStringLiteral("financings"));
    // A long name is shortened in its middle rather than scrolled sideways, so that names
    // that differ at their end stay apart.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideMiddle);
    for (const std::string& name : comparisonChoices(workspace.plan))
        list_->addItem(QString::fromStdString(name));
    // The list may shorten a name, so the tool tip carries it in full.
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setToolTip(list_->item(i)->text());
    // Selected before the signals are connected, so this does not count as a pick; setUp() makes
    // the first comparison. For an empty list the row is -1, which selects nothing.
    list_->setCurrentRow(list_->count() - 1);
    {
        // The braces end the hourglass as soon as setUp() is done.
        const WaitCursor wait;
        comparison_.setUp(workspace_, dialogue_);
    }
    // Every click is a pick, the same entry again too; so is moving with the keys.
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pick(item->text()); });
    connect(list_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item, QListWidgetItem*) {
                // A mouse press on another entry changes the current item before the click is
                // reported. With the button down that change is skipped and itemClicked does the
                // one pick; otherwise a single click would pick twice. Moving with the keys finds
                // the flag false and picks here. The item is null when none is current.
                if (item && !mouseDown_)
                    pick(item->text());
            });
    // A scroll area gets its mouse events at the viewport, so a filter on the list itself would
    // miss them.
    list_->viewport()->installEventFilter(this);
    addCloseButton(kCloseButton, kComparisonClose);
    connect(addControl(makeExportButton(this), kComparisonExport), &QPushButton::clicked, this,
            [this] {
                exportSpreadsheet(this, exportFolder(workspace_), QStringLiteral("vergleich.csv"),
                                  table());
            });
}

bool ComparisonWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        // The second press of a double click arrives as MouseButtonDblClick, so both types have to
        // set the flag.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            mouseDown_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            // After the list has handled the release (and reported the click).
            QMetaObject::invokeMethod(
                this, [this] { mouseDown_ = false; }, Qt::QueuedConnection);
    }
    // The filter only notes the button's state and leaves the event to the base class, so the list
    // still handles its clicks.
    return EvaluationWindow::eventFilter(watched, event);
}

QString ComparisonWindow::toolTipAt(const QPoint& windowPosition) const {
    // The name boxes are in logical pixels, so the mouse point is converted first; otherwise the
    // tips would miss the names in a resized window.
    const QPointF at = logicalPosition(windowPosition);
    // lastColumn() is an index and not a count, hence the <=. At -1 the loop does not run.
    for (int i = 0; i <= comparison_.lastColumn(); ++i)
        if (QRectF(comparisonNameBox(i)).contains(at))
            return QString::fromStdString(comparison_.column(i).fullName);
    return {};
}

bool ComparisonWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Answered here in either case, so QDialog's own tool tip handling does not run as well.
        return true;
    }
    return EvaluationWindow::event(event);
}

std::optional<ComparisonHeader> ComparisonWindow::header() const {
    return comparisonHeaderOf(workspace_.plan);
}

void ComparisonWindow::pick(const QString& name) {
    // The list was filled at opening, so an entry may have left the plan since; then it beeps and
    // the columns stay as they are. Shortening affects only the display, so the item's text is
    // still the full name.
    const PlanEntry* entry = workspace_.plan.list(DataArea::Financing).find(name.toStdString());
    if (!entry) {
        dialogue_.beep();
        return;
    }
    {
        const WaitCursor wait;
        comparison_.pick(workspace_, *entry, dialogue_);
    }
    update();
}

SpreadsheetTable ComparisonWindow::table() const {
    return comparisonTable(comparison_);
}

void ComparisonWindow::paintContent(QPainter& p) {
    const std::optional<ComparisonHeader> shown = header();
    // The columns are gathered in a local vector because paintComparison() takes a span, which
    // owns nothing; the vector outlives the call.
    std::vector<ComparisonColumn> columns;
    for (int i = 0; i <= comparison_.lastColumn(); ++i)
        columns.push_back(comparison_.column(i));
    paintComparison(p, shown ? &*shown : nullptr, columns);
}

// ---- Opening ----

EvaluationWindow* openEvaluationWindow(Command command, Workspace& workspace,
                                       UserDialogue& dialogue, QWidget* parent) {
    // Other commands are turned away before prepareEvaluation() runs, so they cause no
    // preparation. It also means that the last else below can only be the comparison.
    if (command != Command::Liquidity && command != Command::TaxAdvantages &&
        command != Command::CompareFinancings)
        return nullptr;
    if (!prepareEvaluation(workspace, dialogue))
        return nullptr;
    EvaluationWindow* window = nullptr;
    if (command == Command::Liquidity)
        window = new LiquidityWindow(workspace, parent);
    else if (command == Command::TaxAdvantages)
        window = new TaxAdvantagesWindow(workspace, parent);
    else
        window = new ComparisonWindow(workspace, dialogue, parent);
    // Returns at once without waiting for the user. The window deletes itself when closed, so the
    // pointer holds only until then.
    window->show();
    return window;
}

} // namespace domora::gui
