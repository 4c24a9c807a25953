#pragma once
// The windows of the liquidity, the tax advantages and the comparison of financings.

#include <QListWidget>
#include <memory>

#include "core/base/spreadsheet_csv.h"
#include "core/credit/schedule_set.h"
#include "core/evaluations/evaluation_pages.h"
#include "core/evaluations/financing_comparison.h"
#include "core/shell/commands.h"
#include "core/shell/workspace.h"
#include "gui/evaluations/evaluation_window.h"

class QScrollBar;

namespace domora::gui {

// "Liquidität": six months at a time; the main window waits while it is open.
class LiquidityWindow : public EvaluationWindow {
    Q_OBJECT
public:
    static constexpr int kScrollBar = 111;
    static constexpr int kCloseButton = 1;

    LiquidityWindow(Workspace& workspace, QWidget* parent);
    QScrollBar* scrollBar() const { return scroll_; }
    // What the window shows now.
    LiquidityPage page() const;
    // What "Exportieren..." writes: every month the window scrolls through.
    SpreadsheetTable table() const;

protected:
    void paintContent(QPainter& p) override;

private:
    Workspace& workspace_;
    QScrollBar* scroll_;
};

// "Übersicht über die Steuervorteile": eight years at a time. It keeps the schedules and the
// tax basis of its opening, and reads the household and the property when it paints.
class TaxAdvantagesWindow : public EvaluationWindow {
    Q_OBJECT
public:
    static constexpr int kScrollBar = 4096;
    static constexpr int kCloseButton = 15;

    TaxAdvantagesWindow(Workspace& workspace, QWidget* parent);
    // Null when there are no more than eight years.
    QScrollBar* scrollBar() const { return scroll_; }
    int yearCount() const { return yearCount_; }
    const TaxHeadings& headings() const { return headings_; }
    // What the window shows now; none when the household or the property is no longer picked.
    std::optional<TaxWindowPage> page();
    // What "Exportieren..." writes: every year the window scrolls through; none as for page().
    std::optional<SpreadsheetTable> table();

protected:
    void paintContent(QPainter& p) override;

private:
    Workspace& workspace_;
    std::unique_ptr<ScheduleSet> schedules_;
    TaxBasis basis_;
    int yearCount_;
    TaxHeadings headings_;
    QScrollBar* scroll_ = nullptr;
};

// "Finanzierungen im Vergleich": the picked financing and up to two more from the list.
class ComparisonWindow : public EvaluationWindow {
    Q_OBJECT
public:
    static constexpr int kCloseButton = 1;

    ComparisonWindow(Workspace& workspace, UserDialogue& dialogue, QWidget* parent);
    QListWidget* choices() const { return list_; }
    const FinancingComparison& comparison() const { return comparison_; }
    // The upper panel's texts; none when the household or the property is no longer picked.
    std::optional<ComparisonHeader> header() const;
    // A financing picked from the list: it fills the next column. An entry that has gone
    // from the plan meanwhile beeps.
    void pick(const QString& name);
    // What "Exportieren..." writes: the columns shown.
    SpreadsheetTable table() const;

    // The whole name of the column whose name box holds this point of the window, for its
    // tool tip; empty elsewhere.
    QString toolTipAt(const QPoint& windowPosition) const;

protected:
    void paintContent(QPainter& p) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    Workspace& workspace_;
    UserDialogue& dialogue_;
    FinancingComparison comparison_;
    QListWidget* list_;
    // While a mouse button is down the click reports the pick, not the change of the row.
    bool mouseDown_ = false;
};

// Commands 112 to 114: opens the window for the workspace's picks (computing the schedules
// and the tax basis first), or beeps and opens nothing when an area has no pick. Returns the
// window (it deletes itself when closed), or null.
EvaluationWindow* openEvaluationWindow(Command command, Workspace& workspace,
                                       UserDialogue& dialogue, QWidget* parent);

} // namespace domora::gui
