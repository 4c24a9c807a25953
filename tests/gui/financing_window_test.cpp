/*
 * Drives the financing window's selection lists and the dialog that names a new entry, using plans
 * built in memory instead of a plan file. Entries are put straight into the plan, and the lists
 * take them over only when reloadAll() is called, so that call comes between filling the plan and
 * looking at a list. The dialog is tested without the main window, on an area selector and a
 * scripted dialogue that counts its beeps. Widgets are found by object name, mostly a number such
 * as 402 for the property list. Some tests also save pictures to the build folder.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/platform/help_viewer.h"
#include <QTest>
#include <QTimer>

#include "core/base/scripted_dialogue.h"
#include "gui/shell/financing_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/new_entry_dialog.h"

using namespace domora;
using namespace domora::gui;

namespace {

// The record keeps its default values because only names matter to these tests. Entries are
// appended, so the last one added is the one reloadAll() picks.
void addProperty(FinancingPlan& plan, const char* name) {
    plan.list(DataArea::Property).add(makeEntry(name, std::make_unique<PropertyRecord>()));
}

// Keeps the order of the box, so comparing the result checks the sorting as well as the contents.
QStringList itemsOf(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// There is no shared setup. The tests declare the plan or workspace first and the window or dialog
// after it, so that what is referred to outlives what refers to it.
class FinancingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void reloadPicksAndShowsTheLastEntries() {
        Workspace ws;
        MainWindow w(ws);
        ws.plan.list(DataArea::Person)
            .add(makeEntry("Familie Berger", std::make_unique<PersonRecord>()));
        addProperty(ws.plan, "Wohnung");
        addProperty(ws.plan, "Haus");
        ws.plan.name = "Beispielplan";
        w.financingWindow()->reloadAll();
        QComboBox* property = w.findChild<QComboBox*>(QStringLiteral("402"));
        QVERIFY(property);
        // The list is sorted by name, and "Neu", the item for a new entry, is sorted in among the
        // others.
        QCOMPARE(itemsOf(property), (QStringList{"Haus", "Neu", "Wohnung"}));
        // The current entry is the one added last, whatever its place in the sorted list.
        QCOMPARE(property->currentText(), QStringLiteral("Haus"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("101"))->text(),
                 QStringLiteral("Beispielplan"));
        // The financing area is empty and comes last: it closes the view.
        QVERIFY(!w.entryView());
        // Emits the box's signal as a user's choice would. Index 0 is "Familie Berger", which
        // sorts before "Neu".
        w.financingWindow()->list(DataArea::Person)->activated(0);
        QVERIFY(w.entryView());
        QCOMPARE(w.entryView()->objectName(), QStringLiteral("entryView401"));
    }

    // Refused are a name that differs only in case ("haus"), the beginning of an existing name
    // ("Ha"), the fixed item "Neu" and the beginning of that ("N"). "Villa" matches none of them.
    void dialog500RefusesDuplicates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("haus") << "haus" << false;
        QTest::newRow("Ha") << "Ha" << false;
        QTest::newRow("Neu") << "Neu" << false;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("Villa") << "Villa" << true;
    }
    void dialog500RefusesDuplicates() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        FinancingPlan plan;
        addProperty(plan, "Haus");
        addProperty(plan, "Wohnung");
        AreaSelector selector(plan, DataArea::Property);
        ScriptedDialogue ui;
        NewEntryDialogWindow dialog(selector, ui);
        dialog.show();
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("501"));
        QVERIFY(name);
        name->setText(typed);
        // Confirms the dialog without running its own event loop. A refused name leaves the result
        // as it was, which is not Accepted.
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        auto* warning = dialog.findChild<QLabel*>(QStringLiteral("502"));
        QCOMPARE(warning->text(),
                 accepted ? QString() : QStringLiteral("Achtung! Doppelter Bezeichner"));
        QCOMPARE(ui.beepCount(), accepted ? 0 : 1);
    }

    void warningGoesAfterTwoSecondsWithoutRestart() {
        FinancingPlan plan;
        addProperty(plan, "Haus");
        AreaSelector selector(plan, DataArea::Property);
        ScriptedDialogue ui;
        NewEntryDialogWindow dialog(selector, ui);
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("501"))->setText(QStringLiteral("haus"));
        dialog.accept();
        auto* timer = dialog.findChild<QTimer*>();
        QVERIFY(timer && timer->isActive());
        QTest::qWait(1200);
        // On a loaded machine the wait may outlast the warning; then there is nothing to press
        // again into.
        if (!timer->isActive())
            QSKIP("the wait outlasted the warning");
        dialog.accept(); // pressed again: the timer keeps running from the first press
        // What is left of the first run (a coarse timer takes up to 5 % more), not a new run.
        QVERIFY2(timer->remainingTime() <= NewEntryDialog::kWarningMilliseconds * 21 / 20 - 1200,
                 qPrintable(QString::number(timer->remainingTime())));
        auto* warning = dialog.findChild<QLabel*>(QStringLiteral("502"));
        QVERIFY(!warning->text().isEmpty());
        // The extra five seconds only allow for a slow machine; the check ends as soon as the text
        // is gone.
        QTRY_COMPARE_WITH_TIMEOUT(warning->text(), QString(),
                                  NewEntryDialog::kWarningMilliseconds + 5000);
    }

    void deletingTheOnlyEntryEmptiesTheAreaAndClosesTheView() {
        Workspace ws;
        MainWindow w(ws);
        addProperty(ws.plan, "Haus");
        w.financingWindow()->reloadAll();
        QComboBox* property = w.findChild<QComboBox*>(QStringLiteral("402"));
        property->activated(property->findText(QStringLiteral("Haus")));
        QVERIFY(w.entryView());
        // Answer the question with "&Ja" (Enter would answer No).
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            for (auto* b : box->findChildren<QAbstractButton*>())
                if (b->text() == QLatin1String("&Ja"))
                    b->click();
        });
        property->setFocus();
        QTest::keyClick(property, Qt::Key_Delete);
        // By now the question has been answered and the entry deleted. "Neu" always stays, so an
        // empty area still has one item.
        QCOMPARE(itemsOf(property), (QStringList{"Neu"}));
        QVERIFY(!w.entryView());
        QVERIFY(ws.plan.modified);
        QVERIFY(!ws.plan.selection(DataArea::Property).hasCurrent());
    }

    void helpModeClicks() {
        Workspace ws;
        MainWindow w(ws);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setHelpMode(true);
        QComboBox* person = w.findChild<QComboBox*>(QStringLiteral("401"));
        QTest::mouseClick(person, Qt::LeftButton);
        QVERIFY(!w.helpViewer()->isVisible()); // the selector ignores the click
        QVERIFY(!person->view()->isVisible());
        // Sent to the financing window itself, which answers with its own topic, 1032, unlike the
        // list above.
        QTest::mouseClick(w.financingWindow(), Qt::LeftButton, {}, QPoint(5, 200));
        QCOMPARE(w.helpViewer()->shownContext(), 1032);
        w.setHelpMode(false);
    }

    // A name too long for the list ends in "…"; its tool tip gives it whole.
    void aLongNameIsElidedWithItsToolTip() {
        Workspace ws;
        MainWindow w(ws);
        const QString name = QStringLiteral("Doppelhaushälfte mit Einliegerwohnung am Waldrand");
        // Passed as UTF-8 bytes because the helper takes a plain character string and the name has
        // an umlaut.
        addProperty(ws.plan, name.toUtf8().constData());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.financingWindow()->reloadAll();
        QComboBox* property = w.financingWindow()->list(DataArea::Property);
        // The box still holds the whole name; only the painted text is shortened.
        QCOMPARE(property->currentText(), name);
        QCOMPARE(property->toolTip(), name);
        QCOMPARE(property->itemData(property->currentIndex(), Qt::ToolTipRole).toString(), name);
        // Makes sure the name really is too wide for the box, or the test would show nothing about
        // shortening.
        QVERIFY(property->fontMetrics().horizontalAdvance(name) > property->width());
        // The open list, made when first shown, ends it in "…" too.
        property->showPopup();
        QCOMPARE(property->view()->textElideMode(), Qt::ElideRight);
        property->hidePopup();
        QVERIFY(w.financingWindow()->grab().save(
            QStringLiteral(DOMORA_BINARY_DIR "/financing_window_long_name.png")));
    }

    void grab() {
        Workspace ws;
        MainWindow w(ws);
        ws.plan.list(DataArea::Person)
            .add(makeEntry("Familie Berger", std::make_unique<PersonRecord>()));
        addProperty(ws.plan, "Reihenhaus Lindenweg");
        addProperty(ws.plan, "Eigentumswohnung");
        ws.plan.name = "Beispielplan";
        w.resize(1100, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.financingWindow()->reloadAll();
        QComboBox* property = w.financingWindow()->list(DataArea::Property);
        // Setting the index in code does not emit activated(), which is what opens the entry view,
        // so the next line emits it by hand.
        property->setCurrentIndex(property->findText(QStringLiteral("Reihenhaus Lindenweg")));
        property->activated(property->currentIndex());
        QVERIFY(w.grab().save(QStringLiteral(DOMORA_BINARY_DIR "/financing_window.png")));
        AreaSelector selector(ws.plan, DataArea::Property);
        ScriptedDialogue ui;
        NewEntryDialogWindow dialog(selector, ui);
        dialog.show();
        // The beginning of "Reihenhaus Lindenweg" in another case, so the name is refused and the
        // picture shows the warning.
        dialog.findChild<QLineEdit*>(QStringLiteral("501"))->setText(QStringLiteral("reihen"));
        dialog.accept();
        QVERIFY(dialog.grab().save(QStringLiteral(DOMORA_BINARY_DIR "/dialog_500.png")));
    }
};

QTEST_MAIN(FinancingWindowTest)
#include "financing_window_test.moc"
