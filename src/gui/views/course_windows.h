#pragma once
// The credit course ("Kreditverlauf"), the monthly table of one credit, and the annual-costs
// overview. They read the workspace's schedules whenever they paint and hold no copies; the
// main window is disabled while the course is open, so the schedules cannot change under them.

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/base/spreadsheet_csv.h"
#include "core/shell/workspace.h"
#include "core/views/annual_costs.h"
#include "core/views/course_view.h"
#include "gui/views/scaled_view.h"

class QPushButton;
class QScrollBar;

namespace domora::gui {

class FollowUpWindow;

// Help context of the three windows.
inline constexpr int kHelpCreditCourse = 1019;

// A table of six months with scroll bar 111 and button 1 that closes it.
class SheetWindow : public ScaledView {
    Q_OBJECT
public:
    SheetWindow(const QString& caption, ScrollRange range, QRect scrollBar, HelpContext& help,
                QWidget* parent);
    ~SheetWindow() override;

    int position() const { return scroll_.position(); }
    QScrollBar* scrollBar() const { return bar_; }
    // The figures painted at the current position.
    virtual Sheet sheet() const = 0;

protected:
    QColor background() const override;
    void paintLogical(QPainter& painter) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void notice(ScrollNotice notice, int barPosition);
    void scrollAction(int action);

    CourseScroll scroll_;
    QScrollBar* bar_;
    HelpContext& help_;
    int previousHelp_;
};

class CreditTableWindow : public SheetWindow {
    Q_OBJECT
public:
    CreditTableWindow(const ScheduleSet& set, int n, HelpContext& help,
                      std::filesystem::path exportFolder, QWidget* parent);
    Sheet sheet() const override;
    int schedule() const { return n_; }
    // What "Exportieren..." writes: every month the table scrolls through.
    SpreadsheetTable table() const;

private:
    const ScheduleSet& set_;
    int n_;
    std::filesystem::path exportFolder_;
};

class AnnualCostsWindow : public QWidget {
    Q_OBJECT
public:
    AnnualCostsWindow(const ScheduleSet& set, int n, HelpContext& help, QWidget* parent);
    ~AnnualCostsWindow() override;

    int schedule() const { return n_; }
    int selectedMonth() const { return selectedMonth_; }
    // The figures painted at the window's present size.
    AnnualCostsFigures figures() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeButton();

    const ScheduleSet& set_;
    int n_;
    QFont font_;
    QPixmap marker_;
    int selectedMonth_ = 0;
    MarkerDrag drag_;
    std::optional<int> draggedX_;
    QPushButton* close_;
    HelpContext& help_;
    int previousHelp_;
};

// The course of the whole financing, from the workspace after the evaluation was prepared.
class CourseWindow : public SheetWindow {
    Q_OBJECT
public:
    CourseWindow(Workspace& workspace, QWidget* parent);
    ~CourseWindow() override;
    Sheet sheet() const override;

    // Buttons 13 (0 = all credits) and 17.
    AnnualCostsWindow* openAnnualCosts(int n);
    CreditTableWindow* openCreditTable(int n);
    // "Anschlussfinanzierung...".
    FollowUpWindow* openFollowUp();
    // What "Exportieren..." writes: every month the course scrolls through.
    SpreadsheetTable table() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Workspace& workspace_;
    const PropertyRecord* property_;
    PropertyRecord noProperty_;
    std::vector<std::int32_t> yearlySavings_;
    QPointer<FollowUpWindow> followUp_;
};

} // namespace domora::gui
