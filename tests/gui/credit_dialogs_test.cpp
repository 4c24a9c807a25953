// The credits dialog and the three credit dialogs run end to end through their windows from
// the sample plan, driven by the object names (control numbers) of the widgets; the saved
// plan is read back with domora-cli. Every page is grabbed to PNG in the build folder
// ("credit_pages/") for a look.

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "gui/forms/dialog_host.h"
#include "gui/platform/help_viewer.h"
#include "gui/shell/financing_window.h"
#include "gui/views/financing_entry_view.h"
#include "sample_installation.h"

namespace {

// Creates the folder on first use and replaces a picture of the same name from an earlier run. The
// result of save() is not checked, so the pictures serve for looking at and never decide a test.
void grab(QWidget* w, const QString& name) {
    const QString dir = QStringLiteral(DOMORA_BINARY_DIR "/credit_pages");
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Looks a widget up by its control number written in decimal and by its class. Both must match,
// because numbers recur across the pages of a dialog: in dialog300, 301 is a QLineEdit on page 1
// and, with a variable rate, a QListWidget on page 2. Returns null with a warning when nothing
// fits; type(), click() and shown() check for that, direct callers do not.
template <class W> W* child(QWidget* dialog, int control) {
    W* w = dialog->findChild<W*>(QString::number(control));
    if (!w)
        qWarning("no control %d in %s", control, qPrintable(dialog->objectName()));
    return w;
}

// setText() replaces the whole text without key events and without asking a validator, so this
// sets a value rather than imitating a user at the keyboard.
void type(QWidget* dialog, int control, const QString& text) {
    if (auto* edit = child<QLineEdit>(dialog, control))
        edit->setText(text);
}

// Searching for QAbstractButton lets one helper serve push buttons, tool buttons and radio
// buttons. click() returns only after the connected slots have run, and it does nothing on a
// disabled button, so a step has to check the effect it relies on.
void click(QWidget* dialog, int control) {
    if (auto* b = child<QAbstractButton>(dialog, control))
        b->click();
}

// Slots count from 1 and list rows from 0, so slot 3 is row 2. The row is set first because the
// kind clicked next is meant for the selected slot. Kind 105 leads to dialog300, 106 to dialog310
// and 107 to dialog320 once 201 is clicked.
void pickSlot(QWidget* credits, int slot, int kindRadio) {
    child<QListWidget>(credits, 102)->setCurrentRow(slot - 1);
    click(credits, kindRadio);
}

// A missing field gives an empty string, which fails the comparison in the caller instead of
// crashing it; the callers here expect text.
QString shown(QWidget* dialog, int control) {
    auto* edit = child<QLineEdit>(dialog, control);
    return edit ? edit->text() : QString();
}

// The schedules of the saved plan's financing, as domora-cli prints them.
QJsonObject schedulesOf(const QString& file, const QString& financing) {
    QProcess cli;
    // The arguments go as a list and not through a shell, so a financing name with a space, such
    // as "Drei Kredite", stays one argument.
    cli.start(QStringLiteral(DOMORA_BINARY_DIR "/src/cli/domora-cli"),
              {QStringLiteral("schedule"), file, QStringLiteral("--financing"), financing});
    cli.waitForFinished(60000);
    // A failed run is reported with the tool's own error text, but the output is parsed all the
    // same. Output that is no JSON gives an empty object, and the caller then sees 0 credits
    // instead of 3.
    if (cli.exitCode() != 0)
        qWarning("%s", cli.readAllStandardError().constData());
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

} // namespace

// Each test builds its own Installation and MainWindow, so no change carries over to the next.
// Modal dialogs block the call that opens them; the steps are therefore queued in a ModalDriver
// first, and the triggering click comes last. A failing check inside a step returns from that step
// alone, while the test is still recorded as failed.
class CreditDialogsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Fills three slots and follows field 204, the amount still open: 339.190 less 190.000 is
    // 149.190, less 100.000 is 49.190, less 49.190 is 0. Then it saves the plan and compares what
    // the command line tool computes from the file.
    void newFinancingWithThreeCreditsIsSavedAndScheduled() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        QComboBox* financings = w.financingWindow()->list(DataArea::Financing);
        // The same name is expected as the window title and as the entry in the list, and it
        // selects the financing in domora-cli.
        const QString name = QStringLiteral("Drei Kredite");

        // The steps stand in the order in which the dialogs become active. The credits dialog
        // comes up again after each credit dialog closes, so it takes a step of its own each time.
        ModalDriver driver;
        driver.then([&](QWidget* dialog) { // " Neue Daten"
            type(dialog, 501, name);
            ModalDriver::click(QStringLiteral("OK"))(dialog);
        });
        driver.then([](QWidget* credits) {
            QCOMPARE(credits->objectName(), QStringLiteral("dialog200"));
            QCOMPARE(credits->windowTitle(), QStringLiteral("Drei Kredite"));
            QCOMPARE(shown(credits, 206), QStringLiteral("466.190"));
            QCOMPARE(shown(credits, 204), QStringLiteral("339.190"));
            grab(credits, QStringLiteral("200_empty"));
            pickSlot(credits, 1, 105);
            click(credits, 201);
        });
        driver.then([](QWidget* page) { // a mortgage at 95 % payout
            QCOMPARE(page->objectName(), QStringLiteral("dialog300"));
            // The field opens with the amount still open, the 339.190 seen in 204, and the step
            // overwrites it.
            QCOMPARE(shown(page, 301), QStringLiteral("339.190"));
            type(page, 301, QStringLiteral("190.000"));
            type(page, 305, QStringLiteral("95,00"));
            // 12 computes without leaving the page. The 190.000 are what is paid out at 95 %, so
            // the loan is 190.000 / 0,95 = 200.000 and the disagio the difference of 10.000.
            click(page, 12);
            QCOMPARE(shown(page, 302), QStringLiteral("200.000"));
            QCOMPARE(shown(page, 306), QStringLiteral("10.000"));
            grab(page, QStringLiteral("300"));
            // 11 turns to page 2 inside the same dialog, so the page pointer stays good. The
            // number 305 now means another field: it held the payout of 95,00 before and reads
            // 9,71 here.
            click(page, 11);
            QCOMPARE(shown(page, 305), QStringLiteral("9,71"));
            grab(page, QStringLiteral("301"));
            click(page, 1);
        });
        driver.then([](QWidget* credits) {
            // Slot 1 is still the selected one, and its radio button shows the kind that was
            // confirmed.
            QVERIFY(child<QRadioButton>(credits, 105)->isChecked());
            QCOMPARE(shown(credits, 204), QStringLiteral("149.190"));
            pickSlot(credits, 2, 106);
            click(credits, 201);
        });
        driver.then([](QWidget* page) { // a building-society loan with interim financing
            QCOMPARE(page->objectName(), QStringLiteral("dialog310"));
            type(page, 301, QStringLiteral("Bausparkasse Nord"));
            type(page, 303, QStringLiteral("100.000"));
            type(page, 304, QStringLiteral("20.000"));
            type(page, 305, QStringLiteral("100,00"));
            // Interim financing has to be chosen before the page is turned, because the number of
            // months in 311 decides how many rows list 302 gets on page 2: 36 months give 36 rows.
            child<QCheckBox>(page, 310)->setChecked(true);
            type(page, 311, QStringLiteral("36"));
            grab(page, QStringLiteral("310"));
            click(page, 11);
            QCOMPARE(child<QListWidget>(page, 302)->count(), 36);
            QVERIFY(child<QListWidget>(page, 302)->isVisible());
            grab(page, QStringLiteral("311"));
            click(page, 1);
        });
        driver.then([](QWidget* credits) {
            QCOMPARE(shown(credits, 204), QStringLiteral("49.190"));
            // The third credit is of kind 105 again. What makes it a variable-rate loan is check
            // box 310 on its page, and that also puts a list of monthly rates on page 2.
            pickSlot(credits, 3, 105);
            click(credits, 201);
        });
        driver.then([](QWidget* page) { // a variable-rate mortgage
            type(page, 301, QStringLiteral("49.190"));
            type(page, 305, QStringLiteral("100,00"));
            child<QCheckBox>(page, 310)->setChecked(true);
            click(page, 11);
            auto* rates = child<QListWidget>(page, 301);
            // One row for each month, 40 years of 12 months. Row index and month differ by one, so
            // index 24 is month 25.
            QCOMPARE(rates->count(), 480);
            // Emitting the signal by hand does not move the selection as a real double click
            // would, so the current row is set first.
            rates->setCurrentRow(24);
            // The double click opens "Neuer Zinssatz"; the next step answers it.
            emit rates->itemDoubleClicked(rates->item(24));
            // Reached only after the nested dialog has closed. The new rate runs from month 25 to
            // the last month, 480, while month 24 keeps its 8,00, and the selection has not moved.
            QCOMPARE(rates->currentRow(), 24);
            QCOMPARE(rates->item(24)->text(), QStringLiteral("25                     9,00"));
            QCOMPARE(rates->item(479)->text(), QStringLiteral("480                   9,00"));
            QCOMPARE(rates->item(23)->text(), QStringLiteral("24                     8,00"));
            grab(page, QStringLiteral("302"));
            click(page, 1);
        });
        // Queued after the page's step but run in the middle of it, while itemDoubleClicked is
        // being emitted. Box 302 is on from the start and stays on, and the new rate then also
        // reaches the later months.
        driver.then([](QWidget* rate) {
            QCOMPARE(rate->windowTitle(), QStringLiteral("Neuer Zinssatz"));
            QVERIFY(child<QCheckBox>(rate, 302)->isChecked());
            QCOMPARE(child<QLineEdit>(rate, 301)->maxLength(), 9);
            type(rate, 301, QStringLiteral("9,00"));
            grab(rate, QStringLiteral("303"));
            click(rate, 1);
        });
        driver.then([](QWidget* credits) {
            QCOMPARE(shown(credits, 204), QStringLiteral("0"));
            grab(credits, QStringLiteral("200_filled"));
            click(credits, 1);
        });
        driver.start();
        // activated is the signal of a choice made by the user; setting the index from code would
        // not emit it. The call returns when the dialogs it opened are finished, so the result can
        // be checked on the next line.
        financings->activated(financings->findText(QStringLiteral("Neu")));
        // Without this check, a step whose dialog never appeared would take its comparisons with
        // it unnoticed.
        QVERIFY(driver.done());

        QCOMPARE(financings->currentText(), name);
        // The cast gives null if another kind of entry view is open, and QVERIFY then stops the
        // test before the pointer is used.
        auto* view = qobject_cast<FinancingEntryView*>(w.entryView());
        QVERIFY(view);
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("credit1"))->text(),
                 QStringLiteral("190.000"));
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("stillToFinance"))->text(),
                 QStringLiteral("0"));
        grab(view, QStringLiteral("financing_view"));
        QVERIFY(inst.workspace.plan.modified);
        // The command line tool reads the file and not the memory of this process, so the plan
        // must be saved before schedulesOf() is called. Saving also takes the modified mark away.
        w.runCommand(Command::SavePlan);
        QVERIFY(!inst.workspace.plan.modified);

        const QJsonObject set = schedulesOf(
            QString::fromStdString((inst.workspace.dataDirectory / "1.dmr").string()), name);
        const QJsonArray credits = set.value(QStringLiteral("credits")).toArray();
        QCOMPARE(credits.size(), 3);
        const QJsonObject fixed = credits[0].toObject();
        QCOMPARE(fixed.value(QStringLiteral("loanAmount")).toDouble(), 200000.0);
        QCOMPARE(fixed.value(QStringLiteral("disagio")).toDouble(), 10000.0);
        // The top byte of the code tells the kind of credit: 1 for the mortgage with a fixed rate,
        // 2 for the variable one and 3 for the building-society loan. Kind 105 in the credits
        // dialog can therefore end as 1 or 2.
        QCOMPARE(fixed.value(QStringLiteral("settlementCode")).toInt() >> 24, 1);
        const QJsonObject savings = credits[1].toObject();
        QCOMPARE(savings.value(QStringLiteral("settlementCode")).toInt() >> 24, 3);
        const QJsonObject variable = credits[2].toObject();
        QCOMPARE(variable.value(QStringLiteral("settlementCode")).toInt() >> 24, 2);
        QCOMPARE(variable.value(QStringLiteral("loanAmount")).toDouble(), 49190.0);
        // Interest of month 25 on at 9 % instead of 8 %: the month's interest jumps.
        const QJsonArray interest = variable.value(QStringLiteral("interest")).toArray();
        const QJsonArray debt = variable.value(QStringLiteral("residualDebt")).toArray();
        // The arrays count months from the start of the financing, so the credit's own first month
        // lies at this offset.
        const int start = variable.value(QStringLiteral("startMonth")).toInt() -
                          set.value(QStringLiteral("financingStart")).toInt();
        // A month's interest divided by the debt left by the month before gives the monthly rate,
        // whatever has been repaid so far. Index start + 23 is month 24 at 8 % / 12, about
        // 0,00667; start + 25 is month 26 at 9 % / 12 = 0,0075. The quotient is 1,125 and clears
        // the limit of 1,1. Indexes beyond the arrays read as 0, and 0 / 0 fails the comparison.
        const double before = interest[start + 23].toDouble() / debt[start + 22].toDouble();
        const double after = interest[start + 25].toDouble() / debt[start + 24].toDouble();
        QVERIFY2(after > before * 1.1, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    }

    // The area travels as an int and is cast back in the test, which spares registering DataArea
    // as a type of the test table.
    void helpModeOnEntryViewsShowsTheirTopic_data() {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("context");
        QTest::newRow("person") << static_cast<int>(DataArea::Person) << 1028;
        QTest::newRow("property") << static_cast<int>(DataArea::Property) << 1029;
        QTest::newRow("financing") << static_cast<int>(DataArea::Financing) << 1030;
    }
    void helpModeOnEntryViewsShowsTheirTopic() {
        QFETCH(int, area);
        QFETCH(int, context);
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        QComboBox* list = w.financingWindow()->list(static_cast<DataArea>(area));
        // Emitting activated for the entry already selected opens the view of that area without
        // changing the selection.
        list->activated(list->currentIndex());
        auto* view = qobject_cast<RecordEntryView*>(w.entryView());
        QVERIFY(view);
        w.setHelpMode(true);
        // A click on the button would run the view's dialog; in help mode it explains.
        QTest::mouseClick(view->editButton(), Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w.helpViewer()->shownContext(), context);
        // The second click lands near the corner of the view itself, where the same topic is
        // expected as on the button.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.helpViewer()->shownContext(), context);
        w.setHelpMode(false);
    }

    // The pages and small dialogs the first test does not show, opened from the sample
    // plan's financing and cancelled: nothing changes.
    void everyOtherPageOpensAndCancels() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        // No list is touched here: the financing's entry view is expected to be open once the
        // sample plan is loaded.
        auto* view = qobject_cast<FinancingEntryView*>(w.entryView());
        QVERIFY(view);
        ModalDriver driver;
        driver.then([](QWidget* credits) {
            QVERIFY(child<QRadioButton>(credits, 105)->isChecked());
            grab(credits, QStringLiteral("200_sample"));
            pickSlot(credits, 4, 107);
            click(credits, 201);
        });
        driver.then([](QWidget* page) {
            QCOMPARE(page->objectName(), QStringLiteral("dialog320"));
            grab(page, QStringLiteral("320"));
            click(page, 11);
            QCOMPARE(shown(page, 301), QStringLiteral("120"));
            grab(page, QStringLiteral("321"));
            click(page, 2);
        });
        driver.then([](QWidget* credits) {
            // Cancelling the page also takes back the kind that had just been clicked for slot 4.
            QVERIFY(!child<QRadioButton>(credits, 107)->isChecked());
            pickSlot(credits, 1, 105);
            click(credits, 201);
        });
        driver.then([](QWidget* page) {
            QCOMPARE(shown(page, 301), QStringLiteral("240.000"));
            // Each of these two clicks returns only after its small dialog has been cancelled by a
            // later step. The first is opened from page 1 and the second from page 2, which is why
            // 11 stands between them.
            click(page, 217); // "Effektivzins (wahr)"; the next step cancels it
            click(page, 11);
            click(page, 216); // "Effektivzins (PAngV)"
            click(page, 2);
        });
        driver.then([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Effektivzins (wahr)"));
            grab(dialog, QStringLiteral("306"));
            click(dialog, 2);
        });
        driver.then([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Effektivzins (PAngV)"));
            grab(dialog, QStringLiteral("305"));
            click(dialog, 2);
        });
        driver.then([](QWidget* credits) {
            pickSlot(credits, 2, 106);
            click(credits, 201);
        });
        driver.then([](QWidget* page) {
            // The sample's balance is below the minimum saving: the check says so (next
            // step), and passes with interim financing.
            click(page, 11);
            // 311_label belongs to page 1; that it is still visible shows the refused check did
            // not turn the page.
            QCOMPARE(page->findChild<QWidget*>(QStringLiteral("311_label"))->isVisible(), true);
            child<QCheckBox>(page, 310)->setChecked(true);
            type(page, 311, QStringLiteral("12"));
            click(page, 11);
            QCOMPARE(child<QListWidget>(page, 302)->count(), 12);
            auto* repayments = child<QListWidget>(page, 301);
            repayments->setCurrentRow(2);
            emit repayments->itemDoubleClicked(repayments->item(2));
            click(page, 2);
        });
        driver.then([](QWidget* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Domora"));
            QVERIFY(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))
                        ->text()
                        .startsWith(QStringLiteral("Bausparguthaben zu gering !")));
            ModalDriver::click(QStringLiteral("OK"))(box);
        });
        // Page 2 is the modal window again for a moment once the box closes.
        driver.then(
            [](QWidget* dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Sondertilgung"));
                // Unlike box 302 of "Neuer Zinssatz", this one starts unchecked.
                QVERIFY(!child<QCheckBox>(dialog, 302)->isChecked());
                QCOMPARE(child<QLineEdit>(dialog, 301)->maxLength(), 39);
                grab(dialog, QStringLiteral("304"));
                click(dialog, 2);
            },
            QStringLiteral("Sondertilgung"));
        driver.then([](QWidget* credits) { click(credits, 2); });
        driver.start();
        view->editButton()->click();
        QVERIFY(driver.done());
        QVERIFY(!inst.workspace.plan.modified);
    }

    // Deletes slot 1, confirms the question and then cancels the credits dialog. The slot is empty
    // within the dialog, yet the view keeps its amount and the plan stays unmodified: changes
    // reach the plan only when the credits dialog is confirmed.
    void cancelledCreditsDialogLeavesTheEntryAndTheMark() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        auto* view = qobject_cast<FinancingEntryView*>(w.entryView());
        QVERIFY(view);
        const QString before = view->findChild<QLabel*>(QStringLiteral("credit1"))->text();
        ModalDriver driver;
        driver.then([](QWidget* credits) {
            click(credits, 209); // delete slot 1
        });
        driver.then([](QWidget* box) { ModalDriver::click(QStringLiteral("OK"))(box); });
        // Closing the question makes the credits dialog the modal window again, so the driver
        // needs a third step for it.
        driver.then([](QWidget* credits) {
            QVERIFY(!child<QRadioButton>(credits, 105)->isChecked());
            click(credits, 2);
        });
        driver.start();
        view->editButton()->click();
        QVERIFY(driver.done());
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("credit1"))->text(), before);
        QVERIFY(!inst.workspace.plan.modified);
    }
};

// The generated main() creates the application and runs the slots above. The .moc file has to be
// included after the class, because a class with Q_OBJECT in a .cpp file has no header for moc to
// read.
QTEST_MAIN(CreditDialogsWindowTest)
#include "credit_dialogs_test.moc"
