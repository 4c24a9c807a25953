// The planning questions in the windows, on the sample plan: the window "Finanzierungsrahmen"
// from the "Auswertung" menu, the goal seek from the mortgage dialog, the financing's
// effective rate in its view and in the comparison; each against domora-cli on the same plan
// file. Pictures go to the build folder ("planning/").

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/base/notation.h"
#include "gui/evaluations/budget_window.h"
#include "gui/evaluations/evaluation_windows.h"
#include "gui/shell/financing_window.h"
#include "gui/views/financing_entry_view.h"
#include "cli_process.h"
#include "sample_installation.h"

namespace {

// Writes the widget's picture as a PNG, making the folder first. A failed QVERIFY returns from
// this helper alone, so the test is marked as failed but its remaining steps still run.
void grab(QWidget* w, const QString& name) {
    const QString dir = QStringLiteral(DOMORA_BINARY_DIR "/planning");
    QDir().mkpath(dir);
    QVERIFY(w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}


// The command line reads this file while the windows work on the plan in memory, so comparing the
// two holds only as long as a test leaves the plan unchanged.
QString planFile(Installation& inst) {
    return QString::fromStdString((inst.workspace.dataDirectory / "1.dmr").string());
}

// Both texts are compared exactly, with the "&" of the shortcut and the trailing dots. Top-level
// entries without a menu of their own are passed over, and nullptr means that no entry matched.
QAction* menuAction(MainWindow& w, const QString& menu, const QString& item) {
    for (QAction* top : w.menuBar()->actions()) {
        if (top->text() != menu || !top->menu())
            continue;
        for (QAction* a : top->menu()->actions())
            if (a->text() == item)
                return a;
    }
    return nullptr;
}

// toInt gives 0 for a missing key as well, which would read as "0 DM". The caller therefore checks
// first that the answer holds anything.
QString dm(const QJsonValue& value) {
    return QString::fromStdString(formatNumber(value.toInt(), 0)) + QStringLiteral(" DM");
}

// Controls carry their number as object name, so 219 is looked up as "219". The type counts too: a
// control of another class is not found, which gives the warning and a null pointer.
template <class W> W* child(QWidget* dialog, int control) {
    W* w = dialog->findChild<W*>(QString::number(control));
    if (!w)
        qWarning("no control %d in %s", control, qPrintable(dialog->objectName()));
    return w;
}

// A missing field reads as an empty string, the same as an empty field, so a test that needs a
// value has to check for one.
QString shown(QWidget* dialog, int control) {
    auto* edit = child<QLineEdit>(dialog, control);
    return edit ? edit->text() : QString();
}

} // namespace

class PlanningQuestionsTest : public QObject {
    Q_OBJECT
private slots:
    // Two zeros stand for fields left untouched. The last row takes a floor so high that the case
    // of a budget that does not fit can be compared as well.
    void budgetWindowFromTheMenuAgreesWithTheCommandLine_data() {
        QTest::addColumn<int>("floor");
        QTest::addColumn<int>("years");
        QTest::newRow("as it opens") << 0 << 0;
        QTest::newRow("500 DM over ten years") << 500 << 10;
        QTest::newRow("a floor no household reaches") << 9000000 << 0;
    }
    void budgetWindowFromTheMenuAgreesWithTheCommandLine() {
        QFETCH(int, floor);
        QFETCH(int, years);
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        QAction* action =
            menuAction(w, QStringLiteral("&Auswertung"), QStringLiteral("&Finanzierungsrahmen..."));
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        auto* window = w.findChild<BudgetWindow*>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Finanzierungsrahmen"));
        QCOMPARE(w.helpContext(), 1033);
        // The first row presses nothing, which shows that the window has its results ready when it
        // opens. The other rows enter their values and calculate anew.
        if (floor != 0 || years != 0) {
            window->reserveFloor()->setValue(floor);
            window->years()->setValue(years);
            window->findChild<QPushButton*>(QStringLiteral("calculate"))->click();
        }
        QStringList args{QStringLiteral("budget"), planFile(inst), QStringLiteral("--reserve"),
                         QString::number(floor)};
        // Zero years in the window has to mean the same as leaving the option out. The row with
        // 9000000 relies on it: it sets the years field to 0 and passes no --years.
        if (years > 0)
            args << QStringLiteral("--years") << QString::number(years);
        // An empty answer is ruled out here because its missing values would otherwise turn into
        // zeros further down and be compared as if they were results.
        const QJsonObject expected = domoraCliJson(args);
        QVERIFY(!expected.isEmpty());
        const auto label = [&](const char* name) {
            return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(label("total"), dm(expected.value(QStringLiteral("total"))));
        const QJsonObject tightest = expected.value(QStringLiteral("tightest")).toObject();
        QCOMPARE(label("tightestMonth"), tightest.value(QStringLiteral("month")).toString());
        QCOMPARE(label("tightestReserve"), dm(tightest.value(QStringLiteral("reserve"))));
        // Only the beginning is compared, the number of months and the word after it; the label
        // may go on with more text.
        QVERIFY(label("months").startsWith(
            QString::number(expected.value(QStringLiteral("months")).toInt()) +
            QStringLiteral(" Monate")));
        // The note has to be empty exactly when the command line says that the budget fits, so
        // this one line checks both directions.
        QCOMPARE(label("note").isEmpty(), expected.value(QStringLiteral("fits")).toBool());
        grab(window, QStringLiteral("budget_%1_%2").arg(floor).arg(years));
        window->findChild<QPushButton*>(QStringLiteral("close"))->click();
        // The window need not be gone as soon as the click returns. QTRY_VERIFY keeps the event
        // loop running until it is deleted or the time is up, and only then is the help context
        // expected back at 0.
        QTRY_VERIFY(!w.findChild<BudgetWindow*>());
        QCOMPARE(w.helpContext(), 0);
    }

    // Emptying the pick of one area is enough. The command is run directly and not through the
    // menu, so it has to refuse by itself.
    void budgetNeedsAllThreePicks() {
        Installation inst;
        MainWindow w(inst.workspace);
        openSamplePlan(w);
        inst.workspace.plan.selections[0].clear();
        w.runCommand(Command::FinancingBudget);
        QVERIFY(!w.findChild<BudgetWindow*>());
    }

    // The steps are queued before the click that opens the first dialog, since that click comes
    // back only after the dialogs are closed. They follow the order in which the dialogs come to
    // the front: 200, 300, 307, then 300 and 200 again.
    void goalSeekFromTheMortgageDialog() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        auto* view = qobject_cast<FinancingEntryView*>(w.entryView());
        QVERIFY(view);
        QString answer;
        ModalDriver driver;
        driver.then([](QWidget* credits) {
            QCOMPARE(credits->objectName(), QStringLiteral("dialog200"));
            child<QListWidget>(credits, 102)->setCurrentRow(0);
            auto* edit = child<QAbstractButton>(credits, 201);
            // This click opens the next dialog, so it waits for the event loop; that lets the step
            // return before the next one has to run. Clicks that close a dialog are made directly.
            QTimer::singleShot(0, edit, [edit] { edit->click(); });
        });
        driver.then([](QWidget* page) {
            QCOMPARE(page->objectName(), QStringLiteral("dialog300"));
            auto* seek = child<QPushButton>(page, 219);
            QVERIFY(seek && seek->isVisible());
            QCOMPARE(seek->text(), QStringLiteral("Zielwert..."));
            grab(page, QStringLiteral("300_with_goal_seek"));
            QTimer::singleShot(0, seek, [seek] { seek->click(); });
        });
        driver.then([&answer](QWidget* seek) {
            QCOMPARE(seek->objectName(), QStringLiteral("dialog307"));
            QCOMPARE(seek->windowTitle(), QStringLiteral("Zielwertsuche"));
            // The wanted value 240 goes into field 301 and button 12 starts the search. The
            // repayment found appears in 303, and 306 shows the 240 again as the term reached.
            child<QLineEdit>(seek, 301)->setText(QStringLiteral("240"));
            child<QAbstractButton>(seek, 12)->click();
            answer = shown(seek, 303).trimmed();
            QVERIFY(!answer.isEmpty());
            QCOMPARE(shown(seek, 306).trimmed(), QStringLiteral("240"));
            grab(seek, QStringLiteral("307_term"));
            // Leaving with button 1 takes the answer over: the next step expects it in field 304
            // of the mortgage dialog.
            child<QAbstractButton>(seek, 1)->click();
        });
        driver.then([&answer](QWidget* page) {
            QCOMPARE(page->objectName(), QStringLiteral("dialog300"));
            QCOMPARE(shown(page, 304), answer);
            grab(page, QStringLiteral("300_after_goal_seek"));
            // Button 2 leaves this dialog, and the credit list after it, without keeping the
            // change. The check of the modified flag at the end depends on that.
            child<QAbstractButton>(page, 2)->click();
        });
        driver.then([](QWidget* credits) { child<QAbstractButton>(credits, 2)->click(); });
        driver.start();
        view->editButton()->click();
        QVERIFY(driver.done());

        // The command line finds the same repayment on the plan file.
        const QJsonObject expected =
            domoraCliJson({QStringLiteral("solve"), planFile(inst), QStringLiteral("--credit"),
                 QStringLiteral("1"), QStringLiteral("--term"), QStringLiteral("240")});
        // The rate arrives as a whole number and is written with two decimal places, as the dialog
        // shows it. The padding of the dialog's field was trimmed when the answer was read.
        QCOMPARE(answer, QString::fromStdString(formatNumber(
                             expected.value(QStringLiteral("initialRepaymentRate")).toInt(), 2)));
        QVERIFY(!inst.workspace.plan.modified);
    }

    void theFinancingsEffectiveRateInItsViewAndTheComparison() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        auto* view = qobject_cast<FinancingEntryView*>(w.entryView());
        QVERIFY(view);
        // The name shown in the list is the key for both sides: the command line looks the
        // financing up by it, and the comparison picks it later.
        const QString name = w.financingWindow()->list(DataArea::Financing)->currentText();
        const QJsonObject rate = domoraCliJson({QStringLiteral("effrate"), planFile(inst),
                                      QStringLiteral("--financing"), name});
        const QString expected = QString::fromStdString(
            formatNumber(rate.value(QStringLiteral("effectiveRate")).toInt(), 2));
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("effectiveRate"))->text(), expected);
        grab(view, QStringLiteral("financing_view"));

        w.runCommand(Command::CompareFinancings);
        auto* comparison = w.findChild<ComparisonWindow*>();
        QVERIFY(comparison);
        // The comparison writes the unit after the rate while the view shows the bare number, so
        // the " %" is added to the expected text here.
        QCOMPARE(QString::fromStdString(comparison->comparison().column(0).effectiveRate),
                 expected + QStringLiteral(" %"));
        comparison->pick(name);
        grab(comparison, QStringLiteral("comparison"));
        comparison->close();
    }
};

QTEST_MAIN(PlanningQuestionsTest)
#include "planning_questions_test.moc"
