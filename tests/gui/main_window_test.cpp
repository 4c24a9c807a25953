/*
 * Builds the main window over a default workspace and checks its title, menus, help, tool bar,
 * status line and pictures, and Qt's German texts. All slots but the translation one make their
 * own Workspace and then a MainWindow on it; that order lets the workspace outlive the window that
 * refers to it. Slots that send mouse or key events show the window and wait until it is exposed.
 * Commands are reached by their id, widgets by object name, and help is judged by the context
 * number the viewer reports.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include "gui/platform/help_viewer.h"
#include "gui/platform/translations.h"
#include "gui/shell/financing_window.h"
#include "gui/shell/main_window.h"

using domora::Command;
using domora::gui::MainWindow;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The title's bracket holds the plan's name, or "unbenannt" without one, and a star once the
    // plan is modified.
    void titleAndMenus() {
        domora::Workspace ws;
        MainWindow w(ws);
        QCOMPARE(w.windowTitle(), QStringLiteral("Velta - Domora - [unbenannt]"));
        ws.plan.name = "Beispielplan";
        ws.plan.modified = true;
        // The plan's fields were written directly, so the title is brought up to date by hand.
        w.refreshTitle();
        QCOMPARE(w.windowTitle(), QStringLiteral("Velta - Domora - [Beispielplan *]"));
        QStringList menus;
        for (QAction* a : w.menuBar()->actions())
            menus << a->text();
        // The lists are compared whole, so order and mnemonics count as well as the words.
        QCOMPARE(menus, (QStringList{"&Finanzmanager", "&Auswertung", "&Datex-J", "&Hilfe"}));
        QVERIFY(w.action(Command::OpenPlan));
        QCOMPARE(w.action(Command::OpenPlan)->text(), QStringLiteral("Finanzplan &öffnen..."));
        // Videotex page commands start greyed.
        QVERIFY(!w.action(Command::PrintPageGraphic)->isEnabled());
    }

    // The help window is made when help is first asked for, not with the main window.
    void helpWindowIsMadeWhenFirstNeeded() {
        domora::Workspace ws;
        MainWindow w(ws);
        // findChildren only looks. helpViewer() hands out a viewer even where showHelp was never
        // called, so asking it first would spoil this check.
        QVERIFY(w.findChildren<domora::gui::HelpViewer*>().isEmpty());
        w.showHelp(1011);
        QCOMPARE(w.findChildren<domora::gui::HelpViewer*>().size(), 1);
        QCOMPARE(w.helpViewer()->shownContext(), 1011);
        QVERIFY(w.helpViewer()->isVisible());
    }

    // In help mode a command shows its topic, here 1011 for opening a plan, and the mode stays on
    // for the next one. LeaveHelpMode is the exception: it must really run, or there would be no
    // way out through a command.
    void helpModeShowsTopicInsteadOfRunning() {
        domora::Workspace ws;
        MainWindow w(ws);
        w.setHelpMode(true);
        w.runCommand(Command::OpenPlan);
        QCOMPARE(w.helpViewer()->shownContext(), 1011);
        QVERIFY(w.helpMode()); // stays on
        w.runCommand(Command::LeaveHelpMode);
        QVERIFY(!w.helpMode());
    }

    // F1 shows the topic of the window with the focus, so no menu item claims the key.
    void f1AndTheMenuAgree() {
        domora::Workspace ws;
        MainWindow w(ws);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Separators have no text and submenu entries carry a menu; neither is an item that could
        // claim the key.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->menu() == nullptr && !a->text().isEmpty())
                QVERIFY2(!a->text().contains(QStringLiteral("F1")) &&
                             a->shortcut() != QKeySequence(Qt::Key_F1),
                         qPrintable(a->text()));
        QComboBox* person = w.findChild<QComboBox*>(QStringLiteral("401"));
        QVERIFY(person);
        person->setFocus();
        // The key goes to a combo box inside the financing window, yet the topic expected is the
        // one stored on that window.
        QTest::keyClick(person, Qt::Key_F1);
        QCOMPARE(w.helpViewer()->shownContext(), w.financingWindow()->property("helpContext").toInt());
        // A missing helpContext property also converts to 0, so two zeros would agree without any
        // topic having been found.
        QVERIFY(w.helpViewer()->shownContext() != 0);
    }

    // Real clicks on the buttons must give the same help as commands run directly. Button 2 shows
    // 1002 and button 4 shows 1004; the second click works without setting the mode again, so the
    // first did not end it.
    void helpModeToolBarClick() {
        domora::Workspace ws;
        MainWindow w(ws);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setHelpMode(true);
        auto* button = w.findChild<QToolButton*>(QStringLiteral("toolButton2"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w.helpViewer()->shownContext(), 1002);
        auto* calculator = w.findChild<QToolButton*>(QStringLiteral("toolButton4"));
        QTest::mouseClick(calculator, Qt::LeftButton);
        QCOMPARE(w.helpViewer()->shownContext(), 1004);
        w.setHelpMode(false);
    }

    void toolButtonReleasedOutsideDoesNothing() {
        domora::Workspace ws;
        MainWindow w(ws);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* button = w.findChild<QToolButton*>(QStringLiteral("toolButton0"));
        QVERIFY(button);
        QTest::mousePress(button, Qt::LeftButton);
        // Proves that the press arrived; otherwise the check at the end would pass with no click
        // ever begun.
        QVERIFY(button->isDown());
        QTest::mouseMove(button, QPoint(-50, 200));
        // An x of -50 lies left of the button. Qt counts a click only when the release falls
        // inside, so this one is dropped.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-50, 200));
        QVERIFY(!w.helpViewer()->isVisible()); // button 0 would have opened the index
    }

    // Each menu item has a help line; it covers "Bereit" only while the item is highlighted.
    void statusBarHelpLines() {
        domora::Workspace ws;
        MainWindow w(ws);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The "cmd" prefix picks out the command actions and leaves aside other actions below the
        // window.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->objectName().startsWith(QLatin1String("cmd")))
                QVERIFY2(!a->statusTip().isEmpty(), qPrintable(a->objectName()));
        auto* ready = w.statusBar()->findChild<QLabel*>(QStringLiteral("statusReady"));
        QVERIFY(ready);
        QCOMPARE(ready->text(), QStringLiteral("Bereit"));
        QVERIFY(ready->isVisible());
        QAction* open = w.action(Command::OpenPlan);
        QWidget* menu = w.menuBar(); // a highlighted item tells the widget that opened its menu
        // This sends a status tip event to the menu bar, which passes up to the main window and
        // becomes a temporary message. Such a message hides the bar's normal widgets but not
        // permanent ones, so the "Bereit" label must be a normal one.
        open->showStatusText(menu);
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Lädt einen gespeicherten Finanzplan"));
        QVERIFY(!ready->isVisible());
        QStatusTipEvent closed{QString()}; // what a menu sends when it closes
        QApplication::sendEvent(menu, &closed);
        QCOMPARE(w.statusBar()->currentMessage(), QString());
        QVERIFY(ready->isVisible());
    }

    // Qt's own texts in German, with their mnemonics.
    void qtSpeaksGerman() {
        // The translations must be installed before the box is made, because the buttons get their
        // texts when they are created.
        QVERIFY(domora::gui::installGermanTranslations(*qApp));
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No |
                             QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    void everyHelpTopicOfTheMenuExists() {
        domora::Workspace ws;
        MainWindow w(ws);
        // The numbers are written out because they have gaps: 1009 and 1028 to 1031, for example,
        // are not among them. A failure names the context that is missing.
        for (int context : {0,    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1010, 1011,
                            1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023,
                            1024, 1025, 1026, 1027, 1032, 1050, 1051, 1052, 1053, 1100})
            QVERIFY2(w.helpViewer()->topics().count(context) == 1,
                     qPrintable(QString::number(context)));
    }

    // The pictures go to the build directory under fixed names, so each run replaces the last
    // ones. save() returns false when a file cannot be written, which fails the slot.
    void grab() {
        domora::Workspace ws;
        MainWindow w(ws);
        w.resize(1024, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(QStringLiteral(DOMORA_BINARY_DIR "/main_window.png")));
        w.showHelp(1011);
        QVERIFY(w.helpViewer()->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/help_1011.png")));
        // Context 0 is the index; the same viewer is turned to it and grabbed again.
        w.showHelp(0);
        QVERIFY(w.helpViewer()->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/help_index.png")));
    }
};

// The generated main makes the QApplication that the widgets and qApp need, then runs the slots in
// the order they are declared.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
