#include "gui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "core/base/application_title.h"
#include "core/base/installation.h"
#include "core/conditions/lender_conditions.h"
#include "core/evaluations/evaluation_start.h"
#include "core/shell/command_help_lines.h"
#include "core/shell/unsaved_changes.h"
#include "core/valuation/valuation_files.h"
#include "gui/platform/busy_cursor.h"
#include "gui/evaluations/budget_window.h"
#include "gui/evaluations/evaluation_windows.h"
#include "gui/online/online_commands.h"
#include "gui/online/terminal_page.h"
#include "gui/online/terminal_window.h"
#include "gui/platform/help_viewer.h"
#include "gui/platform/library_loader.h"
#include "gui/platform/resources.h"
#include "gui/shell/about_box.h"
#include "gui/shell/financing_window.h"
#include "gui/shell/menu_layout.h"
#include "gui/views/course_windows.h"
#include "gui/valuation/valuation_windows.h"
#include "gui/views/entry_view_factories.h"
#include "gui/views/financing_entry_view.h"
#include "gui/views/record_entry_view.h"
#include "gui/views/record_wizards.h"

namespace domora::gui {
namespace {

struct ToolButton {
    const char* icon;
    const char* tip;
};

// The eight tool-bar buttons, in order; their actions are in toolButtonClicked.
constexpr ToolButton kToolButtons[] = {
    {"help", "Hilfe-Index"},          {"open", "Finanzplan öffnen"},
    {"save", "Finanzplan speichern"}, {"valuation", "Wertschätzungsmodul"},
    {"calculator", "Taschenrechner"}, {"course", "Kreditverlauf"},
    {"liquidity", "Liquidität"},      {"exit", "Beenden"},
};

// The commands behind tool-bar buttons 0 to 7 (the help index and the calculator have none).
constexpr std::optional<Command> kToolCommands[] = {
    std::nullopt, Command::OpenPlan,     Command::SavePlan,  Command::Valuation,
    std::nullopt, Command::CreditCourse, Command::Liquidity, Command::Exit,
};

std::filesystem::path currentDirectory() {
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

// Commands that work in this build; the others stay greyed until their windows exist.
bool isAvailable(Command id) {
    switch (id) {
    case Command::Exit:
    case Command::NewPlan:
    case Command::OpenPlan:
    case Command::SavePlan:
    case Command::SavePlanAs:
    case Command::DeletePlan:
    case Command::Print:
    case Command::SaveReportPdf:
    case Command::PrintSetup:
    case Command::Liquidity:
    case Command::TaxAdvantages:
    case Command::CompareFinancings:
    case Command::FinancingBudget:
    case Command::HelpIndexMenu:
    case Command::HelpGeneral:
    case Command::HelpPerson:
    case Command::HelpProperty:
    case Command::HelpFinancing:
    case Command::HelpSmartIcons:
    case Command::HelpValuation:
    case Command::About:
    case Command::CreditCourse:
    case Command::Valuation:
    case Command::ImportData:
    case Command::SerialPort:
    case Command::ModemChoice:
    case Command::SubscriberData:
    case Command::Preferences:
    case Command::VideotexTcpServer:
    case Command::VideotexPrintSetup:
    case Command::VideotexAccess:
        return true;
    default:
        return false;
    }
}

} // namespace

MainWindow::MainWindow(Workspace& workspace, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), dialogue_(this), mdi_(new QMdiArea(this)),
      planWindows_(this),
      printing_(workspace, dialogue_, this),
      conditions_(std::make_unique<ConditionsLibrary>(
          [this] { return workspace_.dataDirectory; }, programDirectory())) {
    initResources();
    setWindowIcon(programIcon("app"));
    mdi_->setBackground(QColor(0xd8, 0xdc, 0xe0));
    // A child window larger than a small screen's frame can still be scrolled to.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    buildMenu();
    buildToolBar();
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    // A normal widget, not a message: a menu item's help line covers it only while the item
    // is highlighted, and it shows again when the menu closes.
    auto* ready = new QLabel(
        QString::fromUtf8(kStatusReady.data(), static_cast<qsizetype>(kStatusReady.size())));
    ready->setObjectName(QStringLiteral("statusReady"));
    statusBar()->addWidget(ready, 1);
    qApp->installEventFilter(this);
    resize(1024, 720);
    const HelpRequest onHelp = [this](int context) { showHelp(context); };
    setEntryViewFactory(DataArea::Person, personEntryViewFactory(workspace_.help, onHelp));
    setEntryViewFactory(DataArea::Property, propertyEntryViewFactory(workspace_.help, onHelp));
    setEntryViewFactory(DataArea::Financing,
                        financingEntryViewFactory(workspace_.plan, creditDialogsSetup()));
    createFinancingWindow();
    online_ = std::make_unique<OnlineCommands>(workspace_, dialogue_, this,
                                               printing_.printers(), onHelp);
    // The plan changes in many places (pages, dialogs, commands); the title follows it.
    auto* titleTimer = new QTimer(this);
    connect(titleTimer, &QTimer::timeout, this, &MainWindow::refreshTitle);
    titleTimer->start(250);
    refreshTitle();
}

void MainWindow::refreshTitle() {
    const QString title =
        QString::fromStdString(mainWindowTitle(workspace_.plan.name, workspace_.plan.modified));
    if (title != shownTitle_) {
        shownTitle_ = title;
        setWindowTitle(title);
    }
}

int MainWindow::focusedHelpContext() const {
    for (const QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        const QVariant context = w->property("helpContext");
        if (context.isValid())
            return context.toInt();
    }
    if (const QMdiSubWindow* sub = mdi_->activeSubWindow(); sub && sub->widget()) {
        const QVariant context = sub->widget()->property("helpContext");
        if (context.isValid())
            return context.toInt();
    }
    return kHelpIndex;
}

void MainWindow::createFinancingWindow() {
    financing_ = new FinancingWindow(workspace_.plan, dialogue_);
    financingSub_ = mdi_->addSubWindow(financing_, Qt::SubWindow | Qt::WindowTitleHint |
                                                       Qt::WindowMinMaxButtonsHint);
    financingSub_->setWindowIcon(windowIcon());
    financingSub_->setGeometry(384, 0, 280, 420);
    financingSub_->show();
    financing_->setWizardRunner([this](DataArea area, const std::string& name) {
        if (area == DataArea::Financing)
            return runNewFinancingEntry(this, workspace_.plan, name, creditDialogsSetup());
        return runNewEntryWizard(workspace_.plan, area, name, workspace_.help, this,
                                 [this](int context) { showHelp(context); });
    });
    connect(financing_, &FinancingWindow::showEntry, this, &MainWindow::showEntryView);
    connect(financing_, &FinancingWindow::closeEntryView, this, &MainWindow::closeEntryView);
}

CreditDialogsSetup MainWindow::creditDialogsSetup() {
    return {workspace_.help, conditions_.get(),
            [this] {
                return shippedDataFolder(workspace_.dataDirectory,
                                         std::string(kConditionsFileName))
                    .string();
            },
            [this](int context) { showHelp(context); }};
}

void MainWindow::newPlan() {
    closeEntryView();
    financingSub_->close();
    delete financingSub_;
    financing_ = nullptr;
    workspace_.plan = FinancingPlan{};
    createFinancingWindow();
}

QWidget* MainWindow::entryView() const {
    return entrySub_ ? entrySub_->widget() : nullptr;
}

void MainWindow::setEntryViewFactory(DataArea area, EntryViewFactory factory) {
    viewFactories_[areaIndex(area)] = std::move(factory);
}

void MainWindow::closeEntryView() {
    if (entrySub_) {
        entrySub_->close();
        delete entrySub_;
    }
}

void MainWindow::showEntryView(DataArea area, const QString& name) {
    closeEntryView();
    if (name == QLatin1String(kNoEntryName.data(), static_cast<int>(kNoEntryName.size())))
        return;
    const EntryViewFactory& factory = viewFactories_[areaIndex(area)];
    QWidget* view =
        factory ? factory(
                      workspace_.plan, name,
                      [this, area, name](OwnedRecord record) {
                          financing_->entryEdited(area, name.toStdString(), std::move(record));
                      },
                      nullptr)
                : makeNameOnlyView(area, name, nullptr);
    view->setObjectName(QStringLiteral("entryView%1").arg(static_cast<int>(area)));
    entrySub_ = mdi_->addSubWindow(view, Qt::SubWindow | Qt::WindowTitleHint);
    entrySub_->setWindowTitle(name);
    entrySub_->setGeometry(0, 0, 380, 420);
    entrySub_->show();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    if (helpMode_)
        QApplication::restoreOverrideCursor();
}

void MainWindow::buildMenu() {
    QMenu* menu = nullptr;
    QMenu* top = nullptr;
    for (const MenuItem& item : menuLayout()) {
        switch (item.kind) {
        case MenuItem::Kind::MenuBegin:
            top = menu = menuBar()->addMenu(QString::fromUtf8(item.text));
            break;
        case MenuItem::Kind::SubMenuBegin:
            menu = top->addMenu(QString::fromUtf8(item.text));
            break;
        case MenuItem::Kind::SubMenuEnd:
            menu = top;
            break;
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Command: {
            // The text after the tab is shown as the shortcut column.
            const QString text = QString::fromUtf8(item.text);
            QAction* a = menu->addAction(text.section(QLatin1Char('\t'), 0, 0));
            const int id = static_cast<int>(item.command);
            a->setObjectName(QStringLiteral("cmd%1").arg(id));
            a->setEnabled(isAvailable(item.command));
            const std::string_view line = commandHelpLine(item.command);
            a->setStatusTip(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
            connect(a, &QAction::triggered, this, [this, c = item.command] { runCommand(c); });
            actions_.insert(id, a);
            break;
        }
        }
    }
    // Accelerator table: Alt+F4, Esc, F1, Shift+F1.
    auto shortcut = [this](const QKeySequence& keys, Command c) {
        auto* a = new QAction(this);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, c] { runCommand(c); });
        addAction(a);
    };
    shortcut(QKeySequence(Qt::ALT | Qt::Key_F4), Command::Exit);
    shortcut(QKeySequence(Qt::Key_Escape), Command::LeaveHelpMode);
    // F1 in the main window: the topic of the window with the focus.
    auto* f1 = new QAction(this);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    connect(f1, &QAction::triggered, this, [this] { showHelp(focusedHelpContext()); });
    addAction(f1);
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), Command::EnterHelpMode);
    action(Command::Exit)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    action(Command::Exit)->setShortcutContext(Qt::WidgetShortcut); // the window shortcut acts
}

void MainWindow::buildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Symbolleiste"));
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(21, 16));
    int index = 0;
    for (const ToolButton& b : kToolButtons) {
        QAction* a =
            toolBar_->addAction(programIcon(b.icon), QString::fromUtf8(b.tip));
        a->setObjectName(QStringLiteral("tool%1").arg(index));
        connect(a, &QAction::triggered, this, [this, index] { toolButtonClicked(index); });
        // Buttons whose windows do not exist yet stay greyed; in help mode they still explain.
        a->setEnabled(!kToolCommands[index] || isAvailable(*kToolCommands[index]));
        toolActions_.insert(index, a);
        if (QWidget* w = toolBar_->widgetForAction(a))
            w->setObjectName(QStringLiteral("toolButton%1").arg(index));
        ++index;
    }
}

void MainWindow::toolButtonClicked(int index) {
    if (helpMode_) {
        showHelp(kHelpToolBarButton0 + index);
        return;
    }
    switch (index) {
    case 0:
        showHelp(kHelpIndex);
        break;
    case 1:
        runCommand(Command::OpenPlan);
        break;
    case 2:
        runCommand(Command::SavePlan);
        break;
    case 3:
        runCommand(Command::Valuation);
        break;
    case 4:
        openCalculator();
        break;
    case 5:
        runCommand(Command::CreditCourse);
        break;
    case 6:
        runCommand(Command::Liquidity);
        break;
    case 7:
        close();
        break;
    default:
        break;
    }
}

void MainWindow::runCommand(Command id) {
    const CommandOutcome outcome = outcomeOf(id, helpMode_);
    if (!outcome.run) {
        showHelp(outcome.helpContext);
        return;
    }
    // An evaluation or the report without all three picks beeps (it is not greyed, so that
    // help mode can still explain it).
    if (const std::optional<CommandInfo> info = findCommand(id);
        info && info->needsAllThree && !workspace_.allThreePicked()) {
        QApplication::beep();
        return;
    }
    switch (id) {
    case Command::EnterHelpMode:
        setHelpMode(true);
        break;
    case Command::LeaveHelpMode:
        setHelpMode(false);
        break;
    case Command::Exit:
        close();
        break;
    case Command::NewPlan:
        if (settleUnsavedChanges(UnsavedChangesAction::NewPlan, workspace_.plan.modified,
                                 workspace_.plan.name == kUnnamedPlan, dialogue_, saveSteps()))
            newPlan();
        break;
    case Command::OpenPlan:
        openPlanCommand();
        break;
    case Command::SavePlan:
        save(false);
        break;
    case Command::SavePlanAs:
        save(true);
        break;
    case Command::About: {
        AboutBox about(workspace_.help, this);
        about.exec();
        break;
    }
    case Command::CreditCourse:
        openCreditCourse();
        break;
    case Command::Valuation:
        runValuation();
        break;
    case Command::DeletePlan:
        if (auto files = planFiles())
            deletePlans(*files);
        else
            QApplication::beep();
        break;
    case Command::Print:
        printing_.print(false);
        break;
    case Command::SaveReportPdf:
        printing_.print(true);
        break;
    case Command::PrintSetup:
        printing_.choosePrinter();
        break;
    case Command::SerialPort:
        online_->serialPort();
        break;
    case Command::ModemChoice:
        online_->modemChoice();
        break;
    case Command::SubscriberData:
        online_->subscriberData();
        break;
    case Command::Preferences:
        online_->preferences();
        break;
    case Command::VideotexTcpServer:
        online_->tcpServer();
        break;
    case Command::VideotexPrintSetup:
        online_->printSetup();
        break;
    case Command::ImportData:
        online_->importData([this] { conditions_->unload(); });
        break;
    case Command::Liquidity:
    case Command::TaxAdvantages:
    case Command::CompareFinancings:
        openEvaluationWindow(id, workspace_, dialogue_, this);
        break;
    case Command::FinancingBudget:
        openBudgetWindow(workspace_, dialogue_, this);
        break;
    case Command::VideotexAccess:
        openVideotexTerminal(*this);
        break;
    case Command::PrintPageGraphic:
    case Command::PrintPageText:
    case Command::PrintPageTextFile:
    case Command::SavePagePicture:
    case Command::SavePagePicture2:
    case Command::SpeedDial:
        runPageCommand(id);
        break;
    default:
        if (QAction* a = action(id); a && a->isEnabled())
            break;
        QApplication::beep();
        break;
    }
    refreshTitle();
}

void MainWindow::runPageCommand(Command id) {
    TerminalWindow* terminal = TerminalWindow::current();
    if (!terminal) {
        QApplication::beep();
        return;
    }
    TerminalWindowPage page(*terminal);
    switch (id) {
    case Command::PrintPageGraphic:
        online_->printPageGraphic(page);
        break;
    case Command::PrintPageText:
        online_->printPageText(page);
        break;
    case Command::PrintPageTextFile:
        online_->pageToTextFile(page);
        break;
    case Command::SavePagePicture:
        online_->savePagePicture(page);
        break;
    case Command::SavePagePicture2:
        online_->savePagePdf(page);
        break;
    default:
        online_->speedDial(page);
        break;
    }
}

void MainWindow::openCalculator() {
    // At most one: a second click while it is open does nothing.
    if (calculator_)
        return;
    calculator_ = new CalculatorWindow(workspace_.help, this);
    calculator_->show();
}

void MainWindow::runValuation() {
    // The module leaves the plan alone; unsaved changes are only recalled by a beep.
    const bool modified = workspace_.plan.modified;
    if (modified)
        QApplication::beep();
    // The regional price table is shipped data: the data directory's copy, else the shipped one.
    const ValuationPlaces places{
        workspace_.dataDirectory,
        shippedDataFolder(workspace_.dataDirectory, std::string(kRegionalPricesFileName)),
        currentDirectory()};
    runValuationModule(this, places, workspace_.help, dialogue_,
                       [this](int context) { showHelp(context); });
    if (modified)
        QApplication::beep();
}

void MainWindow::setHelpMode(bool on) {
    if (on == helpMode_)
        return;
    helpMode_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    else
        QApplication::restoreOverrideCursor();
}

HelpViewer* MainWindow::helpViewer() {
    if (!help_) { // not yet made, or gone with a dialog it was shown over
        help_ = new HelpViewer(this);
        // A window of its own: it stays usable while the main window takes no input.
        help_->setEnabled(true);
    }
    return help_;
}

void MainWindow::showHelp(int context) {
    helpViewer()->showContext(context);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (videotexActive_ && videotexActive_()) {
        dialogue_.message("Bitte zuerst die Datex-J Sitzung beenden", "Datex-J", Buttons::Ok,
                          Icon::Exclamation);
        event->ignore();
        return;
    }
    if (!settleUnsavedChanges(UnsavedChangesAction::Close, workspace_.plan.modified,
                              workspace_.plan.name == kUnnamedPlan, dialogue_, saveSteps())) {
        event->ignore();
        return;
    }
    event->accept();
}

std::optional<PlanFiles> MainWindow::planFiles() {
    if (!workspace_.ini)
        return std::nullopt;
    return PlanFiles{*workspace_.ini, dialogue_, planWindows_};
}

SaveResult MainWindow::save(bool asNew) {
    auto files = planFiles();
    if (!files) {
        QApplication::beep();
        return SaveResult::Failed;
    }
    const SaveResult r =
        asNew ? savePlanAs(workspace_.plan, *files) : savePlan(workspace_.plan, *files);
    if (r == SaveResult::Saved)
        financing_->showPlanName();
    return r;
}

SaveSteps MainWindow::saveSteps() {
    return {[this] { return save(false); }, [this] { return save(true); }};
}

void MainWindow::openPlanCommand() {
    if (!settleUnsavedChanges(UnsavedChangesAction::OpenPlan, workspace_.plan.modified,
                              workspace_.plan.name == kUnnamedPlan, dialogue_, saveSteps()))
        return;
    auto files = planFiles();
    if (!files) {
        QApplication::beep();
        return;
    }
    if (openPlan(workspace_.plan, *files) == OpenResult::Opened)
        financing_->reloadAll();
}

bool MainWindow::openEvaluation() {
    BusyDialogue busy(dialogue_);
    return prepareEvaluation(workspace_, busy);
}

CourseWindow* MainWindow::courseWindow() const {
    return course_.data();
}

void MainWindow::openCreditCourse() {
    if (course_ || !openEvaluation())
        return;
    course_ = new CourseWindow(workspace_, this);
    // The main window takes no input while the course is open; the course and the help
    // are windows of their own and stay enabled.
    setEnabled(false);
    course_->setEnabled(true);
    if (help_)
        help_->setEnabled(true);
    connect(course_, &CourseWindow::closed, this, [this] { setEnabled(true); });
    course_->show();
}

bool MainWindow::handleHelpModeClick(QObject* watched, const QPoint& globalPos) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this)
        return false;
    if (w == toolBar_ || toolBar_->isAncestorOf(w)) {
        for (auto it = toolActions_.cbegin(); it != toolActions_.cend(); ++it) {
            QWidget* button = toolBar_->widgetForAction(it.value());
            if (button && button->rect().contains(button->mapFromGlobal(globalPos))) {
                showHelp(kHelpToolBarButton0 + it.key());
                return true;
            }
        }
        showHelp(kHelpToolBarBackground);
        return true;
    }
    if (w == statusBar() || statusBar()->isAncestorOf(w)) {
        showHelp(kHelpStatusBar);
        return true;
    }
    if (financing_ && (w == financing_ || financing_->isAncestorOf(w))) {
        // The selectors ignore clicks; the window's background shows its topic.
        if (!qobject_cast<QComboBox*>(w) && !w->inherits("QComboBoxPrivateContainer"))
            showHelp(kHelpFinancingWindow);
        return true;
    }
    if (w == financingSub_) { // its frame
        QApplication::beep();
        return true;
    }
    // An entry view (and its button) explains itself instead of running its dialog.
    if (QWidget* view = entryView(); view && (w == view || view->isAncestorOf(w))) {
        if (auto* record = qobject_cast<RecordEntryView*>(view))
            showHelp(record->helpContext());
        else
            QApplication::beep();
        return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // F1 in a dialog, message box or menu shows the current context.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            QWidget* active = QApplication::activeWindow();
            if (active && active != this && active != help_) {
                showHelp(helpContext());
                return true;
            }
        }
    } else if (helpMode_ && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (handleHelpModeClick(watched, mouse->globalPosition().toPoint()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace domora::gui
