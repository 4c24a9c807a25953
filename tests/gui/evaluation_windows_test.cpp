// The liquidity, tax advantages and comparison windows opened from the main window on the
// sample plan: their figures against the core functions and against domora-cli on the same
// plan file, scrolling, picks, and pictures at two scales.

#include <QAction>
#include <QDir>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "core/base/notation.h"
#include "core/base/scripted_dialogue.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/liquidity.h"
#include "core/evaluations/tax_values.h"
#include "core/plan/plan_file.h"
#include "gui/evaluations/evaluation_painting.h"
#include "gui/evaluations/evaluation_windows.h"
#include "gui/platform/help_viewer.h"
#include "gui/shell/financing_window.h"
#include "gui/shell/main_window.h"
#include "cli_process.h"

using namespace domora;
using namespace domora::gui;

namespace {

// The literals join at compile time into the path of the command-line program in the same build
// tree, so that program must be built before these tests run.
const QString kCli = QStringLiteral(DOMORA_BINARY_DIR "/src/cli/domora-cli");


// QJsonValue::toInt() gives 0 for a missing key, so a key that does not match the program's output
// reads as an amount of 0 here rather than as an error.
QString amountText(const QJsonValue& dm) {
    return QString::fromStdString(formatNumber(dm.toInt(), 0));
}

// Window cells are padded to a fixed width, while amountText() is not. Trimming lets the two be
// compared, and the widths are checked on their own in checkLiquidityPage().
QString trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed();
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its caller
// goes on. grab() renders the widget itself, so it also works for a window that is not on the
// screen.
void savePicture(QWidget* window, const QString& name) {
    QVERIFY(window->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/") + name + ".png"));
}

// Grabs the window at its first size and at twice that.
void savePictures(QWidget* window, const QString& name) {
    // Kept so that the last step can put the window back, since tests go on using it after the
    // pictures.
    const QSize size = window->size();
    savePicture(window, name + "_1x");
    window->resize(size * 2);
    savePicture(window, name + "_2x");
    window->resize(size);
}

// Null for no match as well as for several, so a caller's QVERIFY(window) also proves that exactly
// one is open. findChildren matches derived classes too, which is why asking for EvaluationWindow
// finds whichever of the three windows a command opened.
template <class W> W* openedWindow(MainWindow& main) {
    const QList<W*> windows = main.findChildren<W*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

} // namespace

// The plan file is made once, while workspace and main window are made anew for each test and each
// data row. Tests may therefore change the plan in memory freely. The command-line program reads
// the file and does not see such changes, so figures have to be compared with it before the plan
// is altered, as the tax test does.
class EvaluationWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QProcess create;
        // Turns the JSON sample into the plan file that both init() and the later runs of the
        // command-line program read.
        create.start(kCli, {QStringLiteral("plan"), QStringLiteral("create"),
                            QStringLiteral(DOMORA_SOURCE_DIR "/data/sample-plan.json"), plan()});
        // Also false if the program could not be started, so the exit code below is looked at only
        // after a real run.
        QVERIFY(create.waitForFinished(30000));
        QCOMPARE(create.exitCode(), 0);
    }

    // Qt Test calls this before each test function and, for those with data, before each row.
    void init() {
        workspace_ = std::make_unique<Workspace>();
        ScriptedDialogue ui;
        // Stands in for the user's side of the dialogue, so that reading needs nobody to answer.
        // An empty result means the file could not be read, and the test stops before using it.
        std::optional<PlanLists> lists = readPlanFile(plan().toStdString(), ui);
        QVERIFY(lists);
        workspace_->plan.replaceLists(std::move(*lists));
        main_ = std::make_unique<MainWindow>(*workspace_);
        // Picks the last entry of each area. Without it there would be no current household,
        // property and financing, and the evaluation commands would open nothing.
        main_->financingWindow()->reloadAll();
    }

    // The main window holds a reference to the workspace, so it must go first.
    void cleanup() {
        main_.reset();
        workspace_.reset();
    }

    void commandsAreEnabledAndExplainedInHelpMode() {
        for (Command c : {Command::Liquidity, Command::TaxAdvantages, Command::CompareFinancings})
            QVERIFY(main_->action(c)->isEnabled());
        QVERIFY(main_->toolBarAction(6)->isEnabled());
        main_->setHelpMode(true);
        // In help mode a command shows its topic instead of being carried out; the check for an
        // EvaluationWindow below confirms that nothing was opened.
        main_->runCommand(Command::TaxAdvantages);
        QCOMPARE(main_->helpViewer()->shownContext(), 1021);
        // The tool bar button has a topic of its own, 1006, although outside help mode it opens
        // the same window as the liquidity command, whose topic is 1020.
        main_->toolBarAction(6)->trigger();
        QCOMPARE(main_->helpViewer()->shownContext(), 1006);
        QVERIFY(!main_->findChild<EvaluationWindow*>());
        main_->setHelpMode(false);
        // The menu's "Index" shows its own topic, which lists the others.
        main_->runCommand(Command::HelpIndexMenu);
        QCOMPARE(main_->helpViewer()->shownContext(), 1023);
    }

    // The first column is the number of a Command, cast back in the test; the second is the index
    // of the area whose pick is taken away: 0 household, 1 property, 2 financing.
    void nothingOpensWithoutAllThreePicks_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("area");
        QTest::newRow("liquidity without household") << 112 << 0;
        QTest::newRow("tax without property") << 113 << 1;
        QTest::newRow("comparison without financing") << 114 << 2;
    }
    void nothingOpensWithoutAllThreePicks() {
        QFETCH(int, command);
        QFETCH(int, area);
        // The other two picks stay as init() made them, so each row shows that one missing pick is
        // enough.
        workspace_->plan.selections[std::size_t(area)].clear();
        main_->runCommand(Command(command));
        QVERIFY(!main_->findChild<EvaluationWindow*>());
        // The window's own check beeps too (the comparison is not checked by the menu).
        ScriptedDialogue ui;
        // Called directly, the function goes past the menu's check and has to refuse by itself,
        // with a null result.
        QVERIFY(!openEvaluationWindow(Command(command), *workspace_, ui, main_.get()));
        // The dialogue was created just before the call, so beeps from the command above are not
        // counted.
        QCOMPARE(ui.beepCount(), 1);
    }

    // Buttons are found by object name, which is a number written as text: "1" closes the
    // liquidity and comparison windows, "15" the tax window.
    void windowsCloseByButtonOrEscapeAndSetTheirHelp_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("help");
        QTest::addColumn<bool>("escape");
        QTest::newRow("liquidity button") << 112 << "1" << 1020 << false;
        QTest::newRow("liquidity escape") << 112 << "1" << 1020 << true;
        QTest::newRow("tax button") << 113 << "15" << 1021 << false;
        QTest::newRow("tax escape") << 113 << "15" << 1021 << true;
        QTest::newRow("comparison button") << 114 << "1" << 1022 << false;
    }
    void windowsCloseByButtonOrEscapeAndSetTheirHelp() {
        QFETCH(int, command);
        QFETCH(QString, button);
        QFETCH(int, help);
        QFETCH(bool, escape);
        main_->runCommand(Command(command));
        auto* window = openedWindow<EvaluationWindow>(*main_);
        QVERIFY(window);
        // The main window carries the topic of the open evaluation and must fall back to 0 when
        // that closes, or help would go on showing the topic of a window that is gone.
        QCOMPARE(main_->helpContext(), help);
        auto* close = window->findChild<QPushButton*>(button);
        QVERIFY(close);
        QVERIFY(close->isDefault());
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            close->click();
        // A closed window may live on until the event loop deletes it, so the check is repeated
        // while events are processed.
        QTRY_VERIFY(!main_->findChild<EvaluationWindow*>());
        QCOMPARE(main_->helpContext(), 0);
    }

    void liquidityShowsTheFiguresOfCoreAndCli() {
        // The click further down goes through the native window, which needs the main window to be
        // shown and exposed.
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        main_->toolBarAction(6)->trigger();
        auto* window = openedWindow<LiquidityWindow>(*main_);
        QVERIFY(window);
        QVERIFY(window->isModal());
        QCOMPARE(QApplication::activeModalWidget(), window);
        // The main window takes no clicks meanwhile: its tool bar opens no second window.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget* button = main_->findChild<QWidget*>(QStringLiteral("toolButton6"));
        // The click is sent to the native window, so the button's centre is converted to main
        // window coordinates. Sent straight to the button widget, it would skip the check that
        // blocks input under a modal window, and the test would prove nothing.
        const QPoint at = button->mapTo(main_.get(), button->rect().center());
        QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QCOMPARE(main_->findChildren<LiquidityWindow*>().size(), 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Liquidität"));
        QCOMPARE(main_->helpContext(), 1020);
        QScrollBar* bar = window->scrollBar();
        QCOMPARE(bar->objectName(), QStringLiteral("111"));
        // Positions count from 1 while month indices count from 0: position p shows the indices p
        // - 1 to p + 4. The indices 0 to 480 are 481 months, and with six columns the last
        // position is 481 - 6 + 1 = 476.
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), 476);
        QCOMPARE(bar->pageStep(), 6);
        savePictures(window, QStringLiteral("liquidity"));

        checkLiquidityPage(*window, 1);
        // Moves by one page as a click in the bar's trough does: 1 + 6 = 7, so no month is skipped
        // or shown twice.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        checkLiquidityPage(*window, 7);
        bar->setValue(476); // the last columns reach month index 480
        checkLiquidityPage(*window, 476);
        savePicture(window, QStringLiteral("liquidity_end"));

        window->findChild<QPushButton*>(QStringLiteral("1"))->click();
        QTRY_VERIFY(!main_->findChild<LiquidityWindow*>());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(main_->helpContext(), 0);
    }

    void taxAdvantagesShowTheFiguresOfCoreAndCli() {
        main_->runCommand(Command::TaxAdvantages);
        auto* window = openedWindow<TaxAdvantagesWindow>(*main_);
        QVERIFY(window);
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Übersicht über die Steuervorteile"));
        // One run gives all years, so both pages are checked against the same output.
        const QJsonObject cli = domoraCliJson({QStringLiteral("tax"), plan()});
        QCOMPARE(window->yearCount(), cli["taxYearCount"].toInt());
        QCOMPARE(window->yearCount(), 40); // the sample house has a study
        QScrollBar* bar = window->scrollBar();
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QStringLiteral("4096"));
        // Positions count from 0 here, unlike in the liquidity window: 40 years less the 8 rows on
        // view leave 32 as the last one, which shows the years with index 32 to 39.
        QCOMPARE(bar->maximum(), 32);
        QCOMPARE(bar->pageStep(), 8);
        savePictures(window, QStringLiteral("tax"));

        checkTaxPage(*window, cli, 0);
        bar->setValue(32);
        checkTaxPage(*window, cli, 32);
        savePicture(window, QStringLiteral("tax_end"));

        // The household goes while the window is open: frame and headings stay, no values.
        workspace_->plan.removeEntry(DataArea::Person, "Familie Berger");
        // The page is worked out from the plan as it stands, not from a copy taken on opening, so
        // it becomes empty once the household is gone.
        QVERIFY(!window->page());
        savePicture(window, QStringLiteral("tax_no_household"));
    }

    void taxWindowOfOwnUseHasEightYearsAndNoScrollBar() {
        // Points to the record inside the plan, so the changes below take effect at once. They are
        // made before the window opens, because its number of years and its scroll bar depend on
        // them.
        auto* property =
            recordAs<PropertyRecord>(workspace_->plan.selection(DataArea::Property).current);
        QVERIFY(property);
        // With nothing let and no study, only the eight years of own use remain instead of the 40
        // that the study gives the sample house.
        property->rentedArea = 0;
        property->studyArea = 0;
        property->moveInDate = MonthDate::fromMonthYear(3, 1994); // the financing start year
        property->completionDate = MonthDate::fromMonthYear(3, 1994);
        main_->runCommand(Command::TaxAdvantages);
        auto* window = openedWindow<TaxAdvantagesWindow>(*main_);
        QVERIFY(window);
        QCOMPARE(window->yearCount(), 8);
        // Eight years fill the eight rows exactly, so there is nothing to scroll and the pointer
        // is null.
        QVERIFY(!window->scrollBar());
        const std::optional<TaxWindowPage> page = window->page();
        QVERIFY(page);
        // The first row is the start year set above, and the eighth is 1994 + 7 = 2001.
        QCOMPARE(page->rows[0].year, std::string("1994"));
        QCOMPARE(page->rows[7].year, std::string("2001"));
        savePicture(window, QStringLiteral("tax_own_use"));
    }

    void comparisonFillsTheColumnsInTurn() {
        main_->runCommand(Command::CompareFinancings);
        auto* window = openedWindow<ComparisonWindow>(*main_);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Finanzierungen im Vergleich"));
        QListWidget* list = window->choices();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Zwei Hypotheken"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Hypothek und Bausparvertrag"));
        // The list starts on the financing that is current in the plan, which is the last entry
        // after reloadAll().
        QCOMPARE(list->currentRow(), 1);
        // Column 0 is already filled on opening, so the first pick goes into column 1.
        QCOMPARE(window->comparison().lastColumn(), 0);

        const std::optional<ComparisonHeader> header = window->header();
        QVERIFY(header);
        const auto* person =
            recordAs<PersonRecord>(workspace_->plan.selection(DataArea::Person).current);
        QCOMPARE(header->buyer,
                 person->buyer.firstName.text() + " " + person->buyer.surname.text());
        QCOMPARE(header->objectKind.empty(), false);

        // Picks by clicking the list: the same entry twice, then the other one twice.
        const QStringList names = {QStringLiteral("Hypothek und Bausparvertrag"),
                                   QStringLiteral("Hypothek und Bausparvertrag"),
                                   QStringLiteral("Zwei Hypotheken"),
                                   QStringLiteral("Zwei Hypotheken")};
        // Grows by one financing per pick and is never cleared: the program has to replay the
        // whole sequence to arrive at the same columns as the window.
        QStringList args = {QStringLiteral("compare"), plan()};
        for (int i = 0; i < names.size(); ++i) {
            const int row = names[i] == list->item(0)->text() ? 0 : 1;
            // An item view takes its mouse events at the viewport, and visualItemRect() gives
            // viewport coordinates, so the two fit together.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            QCoreApplication::processEvents();
            args << QStringLiteral("--financing") << names[i];
            checkColumns(*window, domoraCliJson(args));
            // Two picks after the opening column fill all three columns for the first time.
            if (i == 1)
                savePictures(window, QStringLiteral("comparison"));
        }
        // Picks go round the columns: 1, 2, 0, 1. From the third pick on they overwrite, so the
        // last column stays 2.
        QCOMPARE(window->comparison().lastColumn(), 2);
        // The fourth pick went into column 1, the third into column 0.
        QCOMPARE(window->comparison().currentColumn(), 1);
        // A column keeps the first twelve characters of the name here: "Zwei Hypotheken" becomes
        // "Zwei Hypothe".
        QCOMPARE(window->comparison().column(0).name, std::string("Zwei Hypothe"));
    }

    void comparisonPicksWithTheKeysAndByDoubleClick() {
        main_->runCommand(Command::CompareFinancings);
        auto* window = openedWindow<ComparisonWindow>(*main_);
        QVERIFY(window);
        window->choices()->setFocus();
        // The list starts on row 1, so the key moves it to row 0, and that move alone counts as a
        // pick.
        QTest::keyClick(window->choices(), Qt::Key_Up);
        QCOMPARE(window->comparison().lastColumn(), 1);
        QCOMPARE(window->comparison().column(1).name, std::string("Zwei Hypothe"));
        // A double click (press, release, double click, release) is one pick.
        QWidget* viewport = window->choices()->viewport();
        const QPoint at = window->choices()->visualItemRect(window->choices()->item(1)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        // The last column was 1 before the double click. One pick makes it 2; a second one would
        // have gone on to column 0 and shown up in currentColumn().
        QCOMPARE(window->comparison().lastColumn(), 2);
        QCOMPARE(window->comparison().currentColumn(), 2);
        QCOMPARE(window->comparison().column(2).name, std::string("Hypothek und"));
    }

    // Names that differ only at their end: each column shows its own end, shortened in the
    // middle to fit, and the whole name as tool tip.
    void comparisonTellsApartNamesThatDifferAtTheirEnd() {
        EntryList& financings = workspace_->plan.list(DataArea::Financing);
        QCOMPARE(financings.count(), 2);
        // Both names share every character but the last, so a column that only cut off the end
        // would show the same text for both.
        financings.at(0)->name = "Finanzierung mit Hypothek A";
        financings.at(1)->name = "Finanzierung mit Hypothek B";
        // The lists have to be filled again to take over the new names. The last entry, B, becomes
        // current and so fills column 0 on opening.
        main_->financingWindow()->reloadAll();
        main_->runCommand(Command::CompareFinancings);
        auto* window = openedWindow<ComparisonWindow>(*main_);
        QVERIFY(window);
        window->pick(QStringLiteral("Finanzierung mit Hypothek A"));
        window->pick(QStringLiteral("Finanzierung mit Hypothek B"));
        QCOMPARE(window->comparison().lastColumn(), 2);
        // At its first size the window shows its content unscaled.
        QCOMPARE(window->size(), kComparisonCanvas);
        const QFont font = evaluationFont();
        const QStringList full = {QStringLiteral("Finanzierung mit Hypothek B"),
                                  QStringLiteral("Finanzierung mit Hypothek A"),
                                  QStringLiteral("Finanzierung mit Hypothek B")};
        QStringList shown;
        for (int i = 0; i < 3; ++i) {
            const QString text = comparisonNameShown(font, window->comparison().column(i));
            shown << text;
            // The last letter, A or B, must survive the shortening, and the next check wants the
            // beginning too, which leaves the middle as the place to cut.
            QVERIFY2(text.endsWith(full[i].right(1)), qPrintable(text));
            QVERIFY2(text.startsWith(QStringLiteral("Fin")), qPrintable(text));
            QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= comparisonNameBox(i).width());
            const QPoint centre = comparisonNameBox(i).center();
            QCOMPARE(window->toolTipAt(centre), full[i]);
            // A tool tip event made by hand and sent at once spares the test the hover delay.
            QHelpEvent tip(QEvent::ToolTip, centre, window->mapToGlobal(centre));
            QApplication::sendEvent(window, &tip);
            QCOMPARE(QToolTip::text(), full[i]);
        }
        QVERIFY(shown[0] != shown[1]);
        // A point outside the name boxes has no tip.
        QCOMPARE(window->toolTipAt(QPoint(5, 5)), QString());
        savePicture(window, QStringLiteral("comparison_similar_names"));
    }

    void comparisonPickOfAVanishedEntryChangesNothing() {
        main_->runCommand(Command::CompareFinancings);
        auto* window = openedWindow<ComparisonWindow>(*main_);
        QVERIFY(window);
        // The entry goes while the window is open, so the pick below names something the plan no
        // longer holds. Column 0 stays the only one filled.
        workspace_->plan.removeEntry(DataArea::Financing, "Zwei Hypotheken");
        window->pick(QStringLiteral("Zwei Hypotheken"));
        QCOMPARE(window->comparison().lastColumn(), 0);
    }

private:
    // The file lies in the temporary folder and lives as long as dir_ does.
    QString plan() const { return dir_.filePath(QStringLiteral("sample.dmr")); }

    // Compares the six visible months with the command-line program and with the core. The
    // position counts from 1 and the program's --from from 0, so position 476 asks for the months
    // from index 475 on, up to 480.
    void checkLiquidityPage(LiquidityWindow& window, int position) {
        QCOMPARE(window.scrollBar()->value(), position);
        const LiquidityPage page = window.page();
        QCOMPARE(page.position, position);
        const QJsonArray months = domoraCliJson({QStringLiteral("liquidity"), plan(),
                                          QStringLiteral("--from"), QString::number(position - 1),
                                          QStringLiteral("--count"), QStringLiteral("6")})["months"]
                                      .toArray();
        QCOMPARE(months.size(), 6);
        // In the order of the window's rows. Row 0 holds the month, so row r belongs to keys[r -
        // 1]: row 8 is "available" and row 10 "reserve". A row added to the window needs its key
        // at the same place.
        const char* keys[] = {
            "grossIncome", "taxDeduction", "socialInsurance", "healthInsurance", "netPay",
            "livingCosts", "homeCosts",    "available",       "financingCosts",  "reserve"};
        // Needs all three picks, which init() provides; without them there would be nothing to
        // dereference.
        const TaxInputs in = *taxInputsOf(*workspace_);
        for (int i = 0; i < kLiquidityColumns; ++i) {
            const auto& column = page.cells[std::size_t(i)];
            const QJsonObject month = months[i].toObject();
            QCOMPARE(QString::fromStdString(column[0].text), month["month"].toString());
            for (std::size_t r = 1; r < column.size(); ++r)
                QCOMPARE(trimmed(column[r].text), amountText(month[keys[r - 1]]));
            const LiquidityMonth core = LiquidityOf(in, position - 1 + i);
            QCOMPARE(trimmed(column[10].text),
                     QString::fromStdString(formatNumber(core.reserve, 0)));
            // Only an amount below zero is red; exactly zero counts as green.
            QCOMPARE(column[10].tone, core.reserve < 0 ? TextTone::Red : TextTone::Green);
            QCOMPARE(column[8].tone, core.available < 0 ? TextTone::Red : TextTone::Green);
            QCOMPARE(column[1].tone, TextTone::Black);
            // The padded widths, which the trimmed comparison above cannot notice.
            QCOMPARE(column[1].text.size(), std::size_t(9));
            QCOMPARE(column[2].text.size(), std::size_t(9));
            QCOMPARE(column[4].text.size(), std::size_t(7));
        }
    }

    // Compares the eight visible years with the program's output, read once by the caller. The
    // position counts from 0, so row i is year position + i, and position + 8 must not exceed the
    // number of years.
    void checkTaxPage(TaxAdvantagesWindow& window, const QJsonObject& cli, int position) {
        const std::optional<TaxWindowPage> page = window.page();
        QVERIFY(page);
        const QJsonArray years = cli["years"].toArray();
        const TaxInputs in = *taxInputsOf(*workspace_);
        for (int i = 0; i < kTaxWindowYears; ++i) {
            const TaxWindowRow& row = page->rows[std::size_t(i)];
            const QJsonObject year = years[position + i].toObject();
            QCOMPARE(QString::fromStdString(row.year), QString::number(year["year"].toInt()));
            const QJsonArray summary = year["summary"].toArray();
            const QJsonArray detail = year["detail"].toArray();
            for (int k = 0; k < kTaxColumns; ++k) {
                // The program gives plain numbers, so they go through taxCellText() to be compared
                // in the form the window shows.
                QCOMPARE(row.summary[std::size_t(k)], taxCellText(summary[k].toInt()));
                QCOMPARE(row.detail[std::size_t(k)], taxCellText(detail[k].toInt()));
            }
            // The tax saving, column 5 of the summary, is also worked out by the core itself, so
            // that it does not rest on the program alone.
            QCOMPARE(row.summary[5],
                     taxCellText(TaxSummaryValue(in, int(TaxSummary::TaxSaving), position + i)));
            QCOMPARE(row.savingTone,
                     summary[5].toInt() < 0 ? TextTone::DarkRed : TextTone::DarkGreen);
        }
    }

    // Compares the filled columns only. lastColumn() is an index, hence the + 1 against the
    // program's count. The program gives these values as finished texts, so they are compared
    // character for character.
    void checkColumns(const ComparisonWindow& window, const QJsonObject& cli) {
        const QJsonArray columns = cli["columns"].toArray();
        const FinancingComparison& shown = window.comparison();
        QCOMPARE(shown.lastColumn() + 1, int(columns.size()));
        for (int i = 0; i <= shown.lastColumn(); ++i) {
            const ComparisonColumn& c = shown.column(i);
            const QJsonObject j = columns[i].toObject();
            QCOMPARE(QString::fromStdString(c.name), j["name"].toString());
            QCOMPARE(QString::fromStdString(c.loanSum), j["loanSum"].toString());
            QCOMPARE(QString::fromStdString(c.start), j["start"].toString());
            QCOMPARE(QString::fromStdString(c.duration), j["duration"].toString());
            QCOMPARE(QString::fromStdString(c.maxMonthlyPayment),
                     j["maxMonthlyPayment"].toString());
            QCOMPARE(QString::fromStdString(c.residualAfter5Years),
                     j["residualAfter5Years"].toString());
            QCOMPARE(QString::fromStdString(c.totalTaxSaving), j["totalTaxSaving"].toString());
            QCOMPARE(QString::fromStdString(c.totalCost), j["totalCost"].toString());
        }
    }

    // Members are destroyed in reverse order, so the main window goes before the workspace it
    // refers to, and the folder with the plan file goes last.
    QTemporaryDir dir_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<MainWindow> main_;
};

QTEST_MAIN(EvaluationWindowsTest)
#include "evaluation_windows_test.moc"
