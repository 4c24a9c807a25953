#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/plan/plan_operations.h"
#include "core/shell/commands.h"
#include "core/shell/unsaved_changes.h"
#include "core/shell/workspace.h"
#include "gui/credit/credit_dialogs.h"
#include "gui/forms/message_box_dialogue.h"
#include "gui/online/terminal_host.h"
#include "gui/platform/help_viewer.h"
#include "gui/print/report_printing.h"
#include "gui/shell/calculator_window.h"
#include "gui/shell/plan_list_window.h"
#include "gui/views/entry_view.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace domora::gui {

class ConditionsLibrary;
class CourseWindow;
class FinancingWindow;
class OnlineCommands;

// The multiple-document frame: menu, tool bar, status bar, help mode.
class MainWindow : public QMainWindow, public TerminalHost {
    Q_OBJECT
public:
    explicit MainWindow(Workspace& workspace, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs a command as the menu does: in help mode it shows its help instead.
    void runCommand(Command id);
    QAction* action(Command id) const override { return actions_.value(static_cast<int>(id)); }
    QAction* toolBarAction(int index) const { return toolActions_.value(index); }

    bool helpMode() const { return helpMode_; }
    void setHelpMode(bool on);
    // The context that F1 shows in dialogs; 0 is the index.
    int helpContext() const { return workspace_.help.current(); }
    void setHelpContext(int context) { workspace_.help.setCurrent(context); }
    void showHelp(int context);
    // The help window, made when it is first needed (it costs start-up time otherwise).
    HelpViewer* helpViewer();
    // The topic F1 shows in the main window: that of the window with the focus (its
    // "helpContext" property), else the index.
    int focusedHelpContext() const;
    // The title: the program's, the plan name and a mark while it has unsaved changes.
    void refreshTitle();

    // Set by the videotex window: while it returns true the program does not close.
    void setVideotexActiveCheck(std::function<bool()> check) override {
        videotexActive_ = std::move(check);
    }

    QMdiArea* mdiArea() const override { return mdi_; }
    // The calculator's window while it is open, or null.
    CalculatorWindow* calculator() const { return calculator_; }
    Workspace& workspace() override { return workspace_; }
    UserDialogue& dialogue() override { return dialogue_; }
    FinancingWindow* financingWindow() const { return financing_; }
    // The credit course while it is open, or null.
    CourseWindow* courseWindow() const;
    // The widget of the entry view that is open, or null.
    QWidget* entryView() const;
    ReportPrinting& printing() { return printing_; }
    // The configuration, page and import commands of the online access.
    OnlineCommands& online() { return *online_; }

    // The lenders' conditions library of the credit dialogs (loaded on the first request).
    ConditionsLibrary& conditionsLibrary() { return *conditions_; }
    // What the credits dialog needs of the program.
    CreditDialogsSetup creditDialogsSetup();

    // How an area shows its entries (the name only until set).
    void setEntryViewFactory(DataArea area, EntryViewFactory factory);

    // Shows the entry of an area; kNoEntryName only closes the current view.
    void showEntryView(DataArea area, const QString& name);
    void closeEntryView();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void createFinancingWindow();
    void newPlan();
    SaveSteps saveSteps();
    SaveResult save(bool asNew);
    void openPlanCommand();
    void runValuation();
    std::optional<PlanFiles> planFiles();
    void buildToolBar();
    void toolButtonClicked(int index);
    void openCalculator();
    // 201-206 on the open terminal's page; a beep without one.
    void runPageCommand(Command id);
    bool handleHelpModeClick(QObject* watched, const QPoint& globalPos);
    // What every evaluation does first (the three picks, the schedules, the tax basis), with
    // the hourglass; false after a beep when a pick is missing.
    bool openEvaluation();
    void openCreditCourse();

    Workspace& workspace_;
    MessageBoxDialogue dialogue_;
    QMdiArea* mdi_;
    FinancingWindow* financing_ = nullptr;
    QMdiSubWindow* financingSub_ = nullptr;
    QPointer<QMdiSubWindow> entrySub_;
    QPointer<CalculatorWindow> calculator_;
    QPointer<CourseWindow> course_;
    std::array<EntryViewFactory, kAreaCount> viewFactories_;
    QToolBar* toolBar_ = nullptr;
    QPointer<HelpViewer> help_;
    PlanListWindows planWindows_;
    ReportPrinting printing_;
    QMap<int, QAction*> actions_;
    QMap<int, QAction*> toolActions_;
    bool helpMode_ = false;
    QString shownTitle_;
    std::function<bool()> videotexActive_;
    std::unique_ptr<ConditionsLibrary> conditions_;
    std::unique_ptr<OnlineCommands> online_;
};

} // namespace domora::gui
