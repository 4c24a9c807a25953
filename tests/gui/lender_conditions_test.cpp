// Button 218 end to end: the mortgage page of the sample plan's financing loads the real
// conditions library from the data directory, the lender picked in its dialog fills the page,
// and cancelling the credit dialog keeps the credit as it was.

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include "gui/modal_steps.h"
#include "gui/platform/library_loader.h"
#include "gui/views/financing_entry_view.h"
#include "sample_installation.h"

namespace {

// Controls carry their number as object name, so control 218 is looked up as "218" anywhere below
// the dialog. The widget must also be of type W or derived from it; otherwise the result is null,
// with a warning naming the control and dialog.
template <class W> W* child(QWidget* dialog, int control) {
    W* w = dialog->findChild<W*>(QString::number(control));
    if (!w)
        qWarning("no control %d in %s", control, qPrintable(dialog->objectName()));
    return w;
}

// A missing field reads as empty text, the same as a field that is there but empty.
QString shown(QWidget* dialog, int control) {
    auto* edit = child<QLineEdit>(dialog, control);
    return edit ? edit->text() : QString();
}

// Looking for the base class lets one helper press push buttons and radio buttons alike. click()
// runs directly connected slots before it returns.
void click(QWidget* dialog, int control) {
    if (auto* b = child<QAbstractButton>(dialog, control))
        b->click();
}

// The data directory holds the library and its conditions file, as an installation has them.
void installConditions(const Installation& inst) {
    // Call this once for each installation and before the first click on 218: both filesystem
    // calls throw when the target name already exists.
    const std::filesystem::path data = inst.workspace.dataDirectory;
    // The library is only linked, while the conditions file is a copy of its own, so a write to it
    // would not reach the source tree.
    std::filesystem::create_symlink(DOMORA_DMR_DATA_LIBRARY, data / "libdmr_data.so");
    std::filesystem::copy_file(DOMORA_SOURCE_DIR "/data/dmr_db.dat", data / "dmr_db.dat");
}

} // namespace

// Each pass through the dialogs is a script: the steps are queued in the order in which the
// dialogs come up, start() arms the driver, the edit button opens the first dialog, and done()
// tells whether the script ran to its end. A step too many or too few puts later steps on the
// wrong dialog.
class LenderConditionsTest : public QObject {
    Q_OBJECT
private slots:
    // Four passes share one window: pick and cancel, look again, type before picking, and double
    // click. Each ends with button 2 on the page and on the credits dialog, so the next one starts
    // from the unchanged credit.
    void lenderValuesFillThePageKeepWhatWasTypedAndCancelDiscardsThem() {
        Installation inst;
        installConditions(inst);
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        auto* view = qobject_cast<FinancingEntryView*>(w.entryView());
        QVERIFY(view);
        // The steps write these by reference and the slot compares them afterwards. A failing
        // QVERIFY inside a step leaves only that lambda, so the results that matter are checked
        // again in the slot itself.
        QString before, lenderNominal, afterPick;
        ModalDriver driver;
        driver.then([](QWidget* credits) {
            child<QListWidget>(credits, 102)->setCurrentRow(0);
            click(credits, 105);
            click(credits, 201);
        });
        driver.then([&](QWidget* page) {
            QCOMPARE(page->objectName(), QStringLiteral("dialog300"));
            // Read ahead of the pick, this is the plan's own rate; the second pass compares with
            // it too.
            before = shown(page, 303);
            click(page, 218);
        });
        driver.then([&](QWidget* conditions) {
            QCOMPARE(conditions->objectName(), QStringLiteral("350"));
            auto* list = conditions->findChild<QTreeWidget*>(QStringLiteral("302"));
            QVERIFY(list && list->topLevelItemCount() > 0);
            // Current item and selection are separate states in Qt, so both are set explicitly.
            list->setCurrentItem(list->topLevelItem(0));
            list->topLevelItem(0)->setSelected(true);
            // The expected rate comes from the list itself, so the test does not depend on
            // particular figures in the conditions file. It is read while the dialog is still
            // open.
            lenderNominal = list->topLevelItem(0)->text(3);
            click(conditions, 1);
        });
        driver.then([&](QWidget* page) { // the page again, reloaded from the record
            QCOMPARE(page->objectName(), QStringLiteral("dialog300"));
            afterPick = shown(page, 303);
            click(page, 2);
        });
        driver.then([](QWidget* credits) { click(credits, 2); });
        // The driver must be started before the click: the click returns only when the dialogs are
        // closed, so a later start would leave the first one waiting.
        driver.start();
        view->editButton()->click();
        QVERIFY(driver.done());
        QVERIFY(!lenderNominal.isEmpty());
        QCOMPARE(afterPick, lenderNominal);
        // Without this, a pick that changed nothing could pass if the lender's rate happened to
        // equal the plan's. It needs a first lender whose rate differs from the sample plan's.
        QVERIFY(afterPick != before);
        QVERIFY(w.conditionsLibrary().loaded());
        // Cancelled: the plan's credit and its mark are as they were.
        QVERIFY(!inst.workspace.plan.modified);
        // Opening the same credit again shows whether the cancelled rate really stayed out of the
        // plan, which the modified mark alone would not prove.
        ModalDriver again;
        again.then([&](QWidget* credits) {
            child<QListWidget>(credits, 102)->setCurrentRow(0);
            click(credits, 201);
        });
        again.then([&](QWidget* page) {
            QCOMPARE(shown(page, 303), before);
            click(page, 2);
        });
        again.then([](QWidget* credits) { click(credits, 2); });
        again.start();
        view->editButton()->click();
        QVERIFY(again.done());

        // A payout typed but not yet computed survives a cancelled library and a lender's
        // pick. (The same window: the library is loaded once in a process, as in the program.)
        QString afterCancel, typedAfterPick;
        ModalDriver typed;
        typed.then([](QWidget* credits) {
            child<QListWidget>(credits, 102)->setCurrentRow(0);
            click(credits, 201);
        });
        typed.then([](QWidget* page) {
            auto* payout = child<QLineEdit>(page, 301);
            // Selecting everything first makes the keystrokes replace the old payout instead of
            // being inserted into it.
            payout->selectAll();
            QTest::keyClicks(payout, QStringLiteral("50000"));
            click(page, 218);
        });
        typed.then([](QWidget* conditions) { click(conditions, 2); });
        typed.then([&](QWidget* page) {
            afterCancel = shown(page, 301);
            click(page, 218);
        });
        typed.then([&](QWidget* conditions) {
            auto* list = conditions->findChild<QTreeWidget*>(QStringLiteral("302"));
            QVERIFY(list && list->topLevelItemCount() > 0);
            list->setCurrentItem(list->topLevelItem(0));
            // This replaces the rate from the first pass; the next step captured the variable by
            // reference and so sees the new value.
            lenderNominal = list->topLevelItem(0)->text(3);
            click(conditions, 1);
        });
        typed.then([&](QWidget* page) {
            typedAfterPick = shown(page, 301);
            QCOMPARE(shown(page, 303), lenderNominal);
            click(page, 2);
        });
        typed.then([](QWidget* credits) { click(credits, 2); });
        typed.start();
        view->editButton()->click();
        QVERIFY(typed.done());
        // The cancelled library gives back the raw text, "50000". After the pick the same amount
        // reads "50.000", with the German thousands point: the typed text was taken as a number
        // and written back with the lender's values.
        QCOMPARE(afterCancel, QStringLiteral("50000"));
        QCOMPARE(typedAfterPick, QStringLiteral("50.000"));

        // A double click on a lender that is not selected yet takes that lender.
        QString clickedNominal, pageNominal;
        ModalDriver doubled;
        doubled.then([](QWidget* credits) {
            child<QListWidget>(credits, 102)->setCurrentRow(0);
            click(credits, 201);
        });
        doubled.then([](QWidget* page) { click(page, 218); });
        doubled.then([&](QWidget* conditions) {
            auto* list = conditions->findChild<QTreeWidget*>(QStringLiteral("302"));
            QVERIFY(list && list->topLevelItemCount() > 2);
            // The row must not be the current one, or the double click would prove nothing about
            // unselected lenders. Row 2 is taken, or row 1 if row 2 is current; the check for more
            // than two rows keeps index 2 valid.
            const int row = list->currentItem() == list->topLevelItem(2) ? 1 : 2;
            clickedNominal = list->topLevelItem(row)->text(3);
            modal_steps::doubleClickRow(*conditions, "302", row);
            // A dialog still visible here did not accept the double click. The substitute text
            // makes the final comparison fail with a readable reason, and reject() closes the
            // dialog so that the run does not hang.
            if (auto* left = qobject_cast<QDialog*>(conditions); left && left->isVisible()) {
                clickedNominal = QStringLiteral("the double click was lost");
                left->reject();
            }
        });
        doubled.then([&](QWidget* page) {
            pageNominal = shown(page, 303);
            click(page, 2);
        });
        doubled.then([](QWidget* credits) { click(credits, 2); });
        doubled.start();
        view->editButton()->click();
        QVERIFY(doubled.done());
        QVERIFY(!clickedNominal.isEmpty());
        QCOMPARE(pageNominal, clickedNominal);
    }

    // The data import unloads the library (its files may be replaced); the next "Kreditgeber..."
    // loads it again, as often as that happens in one run of the program.
    void theLibraryServesAgainAfterAnUnload() {
        Installation inst;
        installConditions(inst);
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        auto* view = qobject_cast<FinancingEntryView*>(w.entryView());
        QVERIFY(view);
        for (int round = 0; round < 3; ++round) {
            // Reset in each round, so that a count left from an earlier load cannot satisfy the
            // check below.
            int lenders = 0;
            ModalDriver driver;
            driver.then([](QWidget* credits) {
                child<QListWidget>(credits, 102)->setCurrentRow(0);
                click(credits, 201);
            });
            driver.then([](QWidget* page) { click(page, 218); });
            driver.then([&](QWidget* conditions) {
                auto* list = conditions->findChild<QTreeWidget*>(QStringLiteral("302"));
                // A missing list counts as no lenders, and the dialog is still cancelled, so the
                // failure shows up after the script and not as a blocked dialog.
                lenders = list ? list->topLevelItemCount() : 0;
                click(conditions, 2);
            });
            driver.then([](QWidget* page) { click(page, 2); });
            driver.then([](QWidget* credits) { click(credits, 2); });
            driver.start();
            view->editButton()->click();
            QVERIFY(driver.done());
            QVERIFY(lenders > 0);
            QVERIFY(w.conditionsLibrary().loaded());
            // The edit click has returned by now, so the conditions dialog is closed before its
            // library goes. The next round can pass only by loading it afresh.
            w.conditionsLibrary().unload();
            QVERIFY(!w.conditionsLibrary().loaded());
        }
    }
};

QTEST_MAIN(LenderConditionsTest)
#include "lender_conditions_test.moc"
