/*
 * Runs a real main window on a sample installation and checks what opening, saving, closing and
 * adding entries do to the plan, the widgets and the files on disk. Where a modal dialog is
 * expected, the test gives a ModalDriver one step per dialog, starts it and only then makes the
 * call, which blocks while the steps work through the dialogs. done() then tells whether every
 * step had its turn. The blocked call returns only when its dialogs are closed, so the last step
 * for a dialog has to close it.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "core/base/scripted_dialogue.h"
#include "gui/platform/help_viewer.h"
#include "gui/shell/financing_window.h"
#include "gui/shell/main_window.h"
#include "modal_driver.h"
#include "sample_installation.h"

// There are no members to share: each test builds an Installation and then a MainWindow on its
// workspace, so no plan carries over. The order of the two matters, as the window is destroyed
// first and its workspace outlives it.
class PlanCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void openTheSamplePlan() {
        Installation inst;
        MainWindow w(inst.workspace);
        openSamplePlan(w);
        QCOMPARE(inst.workspace.plan.name, std::string("Beispielplan"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("101"))->text(),
                 QStringLiteral("Beispielplan"));
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("402"))->currentText(),
                 QStringLiteral("Reihenhaus Lindenweg"));
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("403"))->currentText(),
                 QStringLiteral("Hypothek und Bausparvertrag"));
        // Opening the plan also picks an entry in each of the three areas; other tests build on
        // this when they compare the selection before and after.
        QVERIFY(inst.workspace.allThreePicked());
        QVERIFY(w.entryView()); // the financing area came last and shows its entry
        // Showing the entries must not count as a change, or closing right after opening would ask
        // about saving.
        QVERIFY(!inst.workspace.plan.modified);
    }

    void helpModeShowsTopicInsteadOfOpening() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.setHelpMode(true);
        w.runCommand(Command::OpenPlan); // no dialog: a modal window would block here
        QCOMPARE(w.helpViewer()->shownContext(), 1011);
        // "unbenannt" is the name of a plan that was never saved, so the command has not touched
        // the plan.
        QCOMPARE(inst.workspace.plan.name, std::string("unbenannt"));
        w.setHelpMode(false);
    }

    void closingAsksAboutUnsavedChanges_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        // Each row is a run of its own, with a new installation. "Nein" is the case where the two
        // flags differ: the window closes though nothing is saved.
        QTest::newRow("yes") << "Ja" << true << true;
        QTest::newRow("no") << "Nein" << true << false;
        QTest::newRow("cancel") << "Abbrechen" << false << false;
    }
    void closingAsksAboutUnsavedChanges() {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        // Set by hand in place of an edit; the flag is what makes the window ask.
        inst.workspace.plan.modified = true;
        const QString file =
            QString::fromStdString((inst.workspace.dataDirectory / "1.dmr").string());
        // Cut down only after the plan has been read. Saving the unchanged plan could leave a file
        // of the same size, but now any save shows as more than 24 bytes.
        QFile::resize(file, 24); // saving writes it whole again
        ModalDriver driver;
        driver.then([answer](QWidget* box) {
            // "qt_msgbox_label" is the name Qt itself gives to the text label of a QMessageBox.
            // Its presence is checked first because the next check goes through the pointer.
            QVERIFY(
                qobject_cast<QLabel*>(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))));
            QCOMPARE(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text(),
                     QStringLiteral(
                         "Finanzplan wurde nicht gespeichert!\n\nSoll jetzt gespeichert werden ?"));
            // A plain click is enough: it ends the box, and no other dialog follows, since the
            // plan already has a file.
            ModalDriver::click(answer)(box);
        });
        driver.start();
        // Blocks while the box is open. close() gives false when the window refuses to close, here
        // after "Abbrechen".
        QCOMPARE(w.close(), closes);
        QVERIFY(driver.done());
        QCOMPARE(QFileInfo(file).size() > 24, saved);
        // After "Nein" the plan is still marked as modified although the window has closed:
        // dropping changes is not the same as saving them.
        QCOMPARE(inst.workspace.plan.modified, !saved);
    }

    // "Ja" and then "Abbrechen" in save as: nothing was saved, so the program stays open with
    // the changes.
    void neverSavedPlanRunsSaveAsAndItsCancelKeepsTheProgramOpen() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        inst.workspace.plan.modified = true;
        ModalDriver driver;
        // Save as opens only after the box has closed, and so after this step has returned; the
        // click need not be queued.
        driver.then(ModalDriver::click(QStringLiteral("Ja")));
        driver.then([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Speichern eines Finanzplanes"));
            ModalDriver::click(QStringLiteral("Abbrechen"))(dialog);
        });
        driver.start();
        QVERIFY(!w.close());
        QVERIFY(driver.done());
        QVERIFY(w.isVisible());
        QVERIFY(inst.workspace.plan.modified);
        QCOMPARE(inst.workspace.plan.name, std::string("unbenannt"));
        // The sample plan has 1.dmr, so 2.dmr is the file a first save would create, as
        // saveAsUnderANewName shows.
        QVERIFY(!QFile::exists(
            QString::fromStdString((inst.workspace.dataDirectory / "2.dmr").string())));
    }

    void saveAsUnderANewName() {
        Installation inst;
        MainWindow w(inst.workspace);
        ModalDriver driver;
        driver.then([](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("103"));
            QVERIFY(edit);
            // Typed key by key, so the dialog sees the input as it would from a user.
            QTest::keyClicks(edit, QStringLiteral("Mein Haus"));
            ModalDriver::click(QStringLiteral("OK"))(dialog);
        });
        driver.start();
        w.runCommand(Command::SavePlanAs);
        QVERIFY(driver.done());
        QCOMPARE(inst.workspace.plan.name, std::string("Mein Haus"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("101"))->text(), QStringLiteral("Mein Haus"));
        // The new plan gets the next free number, and the sample's 1.dmr is not reused.
        QVERIFY(QFile::exists(
            QString::fromStdString((inst.workspace.dataDirectory / "2.dmr").string())));
    }

    void newEntryRunsTheWizardAndItsCancelAddsNothing() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        ModalDriver driver;
        // Two dialogs come one after the other: the first asks for the name, and its "OK" leads to
        // the wizard, which carries that name in its title.
        driver.then([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral(" Neue Daten"));
            dialog->findChild<QLineEdit*>(QStringLiteral("501"))
                ->setText(QStringLiteral("Familie Kurz"));
            ModalDriver::click(QStringLiteral("OK"))(dialog);
        });
        driver.then([](QWidget* wizard) {
            // Compares only the start of the title, so the test does not depend on the number of
            // pages.
            QVERIFY(wizard->windowTitle().startsWith(QStringLiteral("Familie Kurz - Seite 1 von")));
            ModalDriver::click(QStringLiteral("Abbrechen"))(wizard);
        });
        driver.start();
        QComboBox* person = w.findChild<QComboBox*>(QStringLiteral("401"));
        // Emits the signal that a user's choice in the list would send; setting the index from
        // code would not emit it. The call returns when the wizard has closed.
        person->activated(person->findText(QStringLiteral("Neu")));
        QVERIFY(driver.done());
        QCOMPARE(person->count(), 1); // only "Neu"
        QCOMPARE(inst.workspace.plan.list(DataArea::Person).count(), 0);
    }

    // One key must not throw changes away: Escape on the new plan's question keeps the plan.
    void escapeOnTheNewPlanQuestionKeepsTheChanges() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        inst.workspace.plan.modified = true;
        const int persons = inst.workspace.plan.list(DataArea::Person).count();
        // Kept to compare the pointer afterwards: a new plan set up behind the question would show
        // as another window even if the data looked alike.
        FinancingWindow* before = w.financingWindow();
        QStringList buttons;
        ModalDriver driver;
        driver.then([&buttons](QWidget* box) {
            QCOMPARE(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text(),
                     QStringLiteral("Finanzplan wurde nicht gespeichert!\n\nZuerst Speichern ?"));
            for (auto* b : box->findChildren<QAbstractButton*>())
                buttons << b->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        driver.start();
        w.runCommand(Command::NewPlan);
        QVERIFY(driver.done());
        // The order in which the buttons are found does not matter here. Sorted, the two with a
        // mnemonic come first, as "&" sorts before "A".
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
        QVERIFY(inst.workspace.plan.modified);
        QCOMPARE(inst.workspace.plan.name, std::string("Beispielplan"));
        QCOMPARE(inst.workspace.plan.list(DataArea::Person).count(), persons);
        QCOMPARE(w.financingWindow(), before);
        // The star after the name is the visible mark of unsaved changes.
        QCOMPARE(w.windowTitle(), QStringLiteral("Velta - Domora - [Beispielplan *]"));
    }

    void dialog500RefusesAnEmptyNameAndStaysOpen() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        QString message;
        ModalDriver driver;
        driver.then([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral(" Neue Daten"));
            // Blanks alone count as an empty name.
            dialog->findChild<QLineEdit*>(QStringLiteral("501"))->setText(QStringLiteral("  "));
            // Queued, because the message box opens from within the click while this dialog stays
            // open; the step can return first and the driver go on to the box.
            ModalDriver::clickQueued(QStringLiteral("OK"))(dialog);
        });
        driver.then([&message](QWidget* box) {
            message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            ModalDriver::click(QStringLiteral("OK"))(box);
        });
        // The driver skips only the widget it acted on last. That is the box by now, so the dialog
        // can have a second turn once its own event loop runs again.
        driver.then([](QWidget* dialog) { // the same dialog again: still open
            QCOMPARE(dialog->windowTitle(), QStringLiteral(" Neue Daten"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("502"))->text(), QString());
            ModalDriver::click(QStringLiteral("Abbrechen"))(dialog);
        });
        driver.start();
        QComboBox* person = w.findChild<QComboBox*>(QStringLiteral("401"));
        person->activated(person->findText(QStringLiteral("Neu")));
        QVERIFY(driver.done());
        // Collected in the step and compared here, where a failed check ends the test itself and
        // cannot leave the box open.
        QCOMPARE(message, QStringLiteral("An dieser Stelle muß etwas eingegeben werden!"));
        QCOMPARE(inst.workspace.plan.list(DataArea::Person).count(), 0);
    }

    void saveAsRefusesAnEmptyNameAndOverwritesNothing() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        const QString file =
            QString::fromStdString((inst.workspace.dataDirectory / "1.dmr").string());
        // Taken before the attempt, so a save that went into the sample's file would show as a
        // changed size.
        const qint64 size = QFileInfo(file).size();
        QString message;
        ModalDriver driver;
        // The name field is left as the dialog opens it, without typing; for a plan that was never
        // saved this counts as empty.
        driver.then(ModalDriver::clickQueued(QStringLiteral("OK")));
        driver.then([&message](QWidget* box) {
            message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            ModalDriver::click(QStringLiteral("OK"))(box);
        });
        driver.then([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Speichern eines Finanzplanes"));
            ModalDriver::click(QStringLiteral("Abbrechen"))(dialog);
        });
        driver.start();
        w.runCommand(Command::SavePlanAs);
        QVERIFY(driver.done());
        QCOMPARE(message, QStringLiteral("An dieser Stelle muß etwas eingegeben werden!"));
        QCOMPARE(QFileInfo(file).size(), size);
        QCOMPARE(inst.workspace.plan.name, std::string("unbenannt"));
    }

    // The list shows the entry that the view shows: the one picked before "Neu".
    void aCancelledWizardKeepsThePickedEntry() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        QComboBox* property = w.findChild<QComboBox*>(QStringLiteral("402"));
        const QString picked = property->currentText();
        QVERIFY(!picked.isEmpty());
        // Compared along with the shown text, because the list and the plan's selection could
        // drift apart.
        const RecordRef record = inst.workspace.plan.selection(DataArea::Property).current;
        ModalDriver driver;
        driver.then([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("501"))->setText(QStringLiteral("Villa"));
            ModalDriver::click(QStringLiteral("OK"))(dialog);
        });
        // The second dialog is the wizard; cancelling it has to drop "Villa", although its name
        // was already accepted in the first.
        driver.then(ModalDriver::click(QStringLiteral("Abbrechen")));
        driver.start();
        property->activated(property->findText(QStringLiteral("Neu")));
        QVERIFY(driver.done());
        QCOMPARE(property->currentText(), picked);
        QCOMPARE(property->findText(QStringLiteral("Villa")), -1);
        QCOMPARE(inst.workspace.plan.selection(DataArea::Property).current, record);
        QVERIFY(inst.workspace.allThreePicked());
    }

    // F1 in a wizard: the help window comes above it and can be used while it is open.
    void helpOverAModalWizard() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        // Becomes null should the viewer be deleted. The check at the end relies on this, because
        // the viewer is a child of the wizard for a while.
        QPointer<HelpViewer> help;
        // Set only at the end of the step. A failed check there returns early from the lambda, and
        // the flag then stays false.
        bool usable = false;
        ModalDriver driver;
        driver.then([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("501"))->setText(QStringLiteral("Anna"));
            ModalDriver::click(QStringLiteral("OK"))(dialog);
        });
        driver.then([&](QWidget* wizard) {
            // The key goes to the focus widget, and there is none until a window of the program is
            // active.
            QVERIFY(QTest::qWaitForWindowActive(wizard));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            help = w.helpViewer();
            QVERIFY(help->isVisible());
            QCOMPARE(help->shownContext(), 2000);
            QCOMPARE(help->parentWidget(), wizard); // above the wizard, not behind it
            QCOMPARE(help->windowTitle(),
                     QStringLiteral("Velta - Domora Hilfe - Person: Persönliche Angaben"));
            // Its controls take clicks while the wizard is open.
            QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("helpIndex")),
                              Qt::LeftButton);
            // Context 0 is the index. From here the history is walked both ways: back to 2000,
            // then with Alt+Right forward to 0 again.
            QCOMPARE(help->shownContext(), 0);
            QVERIFY(help->backButton()->isEnabled());
            QTest::mouseClick(help->backButton(), Qt::LeftButton);
            QCOMPARE(help->shownContext(), 2000);
            QVERIFY(QTest::qWaitForWindowActive(help));
            QTest::keyClick(help->browser(), Qt::Key_Right, Qt::AltModifier);
            QCOMPARE(help->shownContext(), 0);
            usable = true;
            help->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/help_over_wizard.png"));
            // The help window is still open at this point; closing the wizard below it is what
            // lets the blocked call return.
            ModalDriver::click(QStringLiteral("Abbrechen"))(wizard);
        });
        driver.start();
        QComboBox* person = w.findChild<QComboBox*>(QStringLiteral("401"));
        person->activated(person->findText(QStringLiteral("Neu")));
        QVERIFY(driver.done());
        QVERIFY(usable);
        // The wizard has gone; the help window stays, with the main window.
        QVERIFY(help);
        // The viewer has to change its parent before the wizard is destroyed, since Qt deletes a
        // widget's children along with it.
        QCOMPARE(help->parentWidget(), &w);
        QVERIFY(help->isVisible());
    }

    void f1OnTheFinancingWindowShowsItsTopic() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QComboBox* person = w.findChild<QComboBox*>(QStringLiteral("401"));
        // The same key as in the wizard, but with no modal dialog open: the topic now belongs to
        // the main window's person list.
        person->setFocus();
        QTest::keyClick(person, Qt::Key_F1);
        QCOMPARE(w.helpViewer()->shownContext(), 1032);
    }

    void grab() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.resize(1100, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ModalDriver driver;
        driver.then([](QWidget* dialog) {
            dialog->findChild<QListWidget*>(QStringLiteral("102"))->setCurrentRow(0);
            // Runs the event loop for a moment so that the selection is painted before the grab.
            QTest::qWait(50);
            dialog->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/open_dialog.png"));
            ModalDriver::click(QStringLiteral("OK"))(dialog);
        });
        driver.start();
        w.runCommand(Command::OpenPlan);
        QTest::qWait(50);
        QVERIFY(w.grab().save(QStringLiteral(DOMORA_BINARY_DIR "/main_window_sample.png")));
        for (const auto& [id, file] : {std::pair{"401", "main_window_person.png"},
                                       std::pair{"402", "main_window_property.png"}}) {
            auto* box = w.findChild<QComboBox*>(QString::fromLatin1(id));
            // Choosing the entry that is already current still switches the view to its area, so
            // each picture shows another entry.
            box->activated(box->currentIndex());
            QTest::qWait(50);
            QVERIFY(w.entryView());
            QVERIFY(
                w.grab().save(QStringLiteral(DOMORA_BINARY_DIR "/") + QString::fromLatin1(file)));
        }
        // Without this flag the window would close without asking, and there would be no box to
        // grab.
        inst.workspace.plan.modified = true;
        // A second driver, because start() connects the timer each time it is called; started
        // twice, the first would poll twice per tick.
        ModalDriver closing;
        closing.then([](QWidget* box) {
            box->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/message_box.png"));
            ModalDriver::click(QStringLiteral("Abbrechen"))(box);
        });
        closing.start();
        QVERIFY(!w.close());
    }
};

// Runs the private slots in the order of their declaration, except for the one ending in _data,
// which only supplies the rows for its test.
QTEST_MAIN(PlanCommandsTest)
#include "plan_commands_test.moc"
