// The calculator and the about box as a user meets them: from the tool bar and the help menu,
// keys clicked by their ids and typed on the keyboard. Both windows are grabbed to PNG in the
// build folder.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "gui/shell/about_box.h"
#include "gui/shell/calculator_window.h"
#include "gui/shell/main_window.h"
#include "modal_driver.h"

using domora::Command;
using domora::gui::AboutBox;
using domora::gui::CalculatorWindow;
using domora::gui::MainWindow;
using domora::gui::PictureShow;

namespace {

// The folder is joined to the slash at compile time, so DOMORA_BINARY_DIR has to be defined as a
// string literal.
QString pngPath(const char* name) {
    return QStringLiteral(DOMORA_BINARY_DIR "/") + QLatin1String(name);
}

QString display(QWidget* calculator) {
    return calculator->findChild<QLabel*>(QStringLiteral("400"))->text();
}

// A key's object name is its id in decimal, so '7' is looked up as "55". A missing key records a
// failure and leaves only this helper; the calling test runs on.
void click(QWidget* calculator, int id) {
    auto* key = calculator->findChild<QPushButton*>(QString::number(id));
    QVERIFY2(key, qPrintable(QString::number(id)));
    QTest::mouseClick(key, Qt::LeftButton);
}

} // namespace

class CalculatorAboutTest : public QObject {
    Q_OBJECT
private slots:
    void toolBarOpensOneCalculator() {
        domora::Workspace ws;
        MainWindow w(ws);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* button = w.findChild<QToolButton*>(QStringLiteral("toolButton4"));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        CalculatorWindow* calc = w.calculator();
        QVERIFY(calc);
        QCOMPARE(calc->windowTitle(), QStringLiteral(" Taschenrechner"));
        QVERIFY(!calc->isModal());
        // A second click while the calculator is open must keep the same window, not stack another
        // one.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w.calculator(), calc);
        QCOMPARE(w.findChildren<CalculatorWindow*>().size(), 1);
        calc->close();
        // The pointer may be cleared only once events have run after close(), hence the retrying
        // check. After that the button has to open a calculator again.
        QTRY_VERIFY(!w.calculator());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(w.calculator());
    }

    void keysClickedByTheirIds() {
        domora::HelpContext help;
        CalculatorWindow calc(help);
        calc.show();
        QCOMPARE(display(&calc), QStringLiteral("0"));
        QCOMPARE(calc.findChild<QLabel*>(QStringLiteral("400"))->alignment() & Qt::AlignRight,
                 Qt::AlignRight);
        // The percent key takes 5 % of the first operand and adds it at once: 7 + 0.35, shown with
        // a decimal comma.
        for (int id : {'7', '+', '5', '%'})
            click(&calc, id);
        QCOMPARE(display(&calc), QStringLiteral("7,35"));
        for (int id : {'C', '1', '/', '0', '='})
            click(&calc, id);
        QCOMPARE(display(&calc), QStringLiteral("Error"));
        // After a division by zero digits are ignored until C clears the error.
        click(&calc, '5');
        QCOMPARE(display(&calc), QStringLiteral("Error"));
        click(&calc, 'C');
        // Id 8 deletes the last digit and '_' changes the sign: 23, 2, -2. The casts give the list
        // a single element type, which the loop needs.
        for (int id : {int('2'), int('3'), 8, int('_')})
            click(&calc, id);
        QCOMPARE(display(&calc), QStringLiteral("-2"));
        QVERIFY(calc.grab().save(pngPath("calculator.png")));
    }

    void keyboardAsOnAPocketCalculator() {
        domora::HelpContext help;
        CalculatorWindow calc(help);
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        // The display holds the operand being typed, so it shows 2 until Return works out 12.5 *
        // 2.
        QTest::keyClicks(&calc, QStringLiteral("12,5*2"));
        QCOMPARE(display(&calc), QStringLiteral("2"));
        QTest::keyClick(&calc, Qt::Key_Return);
        QCOMPARE(display(&calc), QStringLiteral("25"));
        // An operator right after a result goes on from it, 25 - 5, while the digits typed next
        // start a new number instead of extending 20.
        QTest::keyClicks(&calc, QStringLiteral("-5="));
        QCOMPARE(display(&calc), QStringLiteral("20"));
        QTest::keyClicks(&calc, QStringLiteral("123"));
        QTest::keyClick(&calc, Qt::Key_Backspace);
        QCOMPARE(display(&calc), QStringLiteral("12"));
        QTest::keyClick(&calc, Qt::Key_Escape);
        QCOMPARE(display(&calc), QStringLiteral("0"));
        QVERIFY(calc.isVisible()); // Escape clears, it does not close
        QTest::keyClicks(&calc, QStringLiteral("9/3"));
        // Key_Enter is the keypad's key, Key_Return the main one; both must act as equals.
        QTest::keyClick(&calc, Qt::Key_Enter);
        QCOMPARE(display(&calc), QStringLiteral("3"));
        QTest::keyClick(&calc, Qt::Key_Delete);
        QCOMPARE(display(&calc), QStringLiteral("0"));
    }

    void aboutBoxFromTheHelpMenu() {
        domora::Workspace ws;
        // A context other than the box's own, so that the last check can tell that it was put back
        // after 1100.
        ws.help.setCurrent(1032);
        MainWindow w(ws);
        QVERIFY(w.action(Command::About)->isEnabled());
        // The checks on the box sit in the callback; without this flag the test would pass even if
        // no box ever appeared.
        bool seen = false;
        ModalDriver driver;
        driver.then([&](QWidget* modal) {
            auto* about = qobject_cast<AboutBox*>(modal);
            QVERIFY(about);
            seen = true;
            QCOMPARE(about->windowTitle(), QStringLiteral("Info über Domora  "));
            QCOMPARE(ws.help.current(), 1100);
            QStringList texts;
            for (auto* l : about->findChildren<QLabel*>())
                texts << l->text();
            QVERIFY(texts.contains(QStringLiteral(" Version 1.5")));
            for (const char* id : {"200", "300", "301", "302"}) {
                auto* pic = about->findChild<QLabel*>(QLatin1String(id));
                QVERIFY2(pic && !pic->pixmap().isNull(), id);
            }
            QVERIFY(about->grab().save(pngPath("about_box.png")));
            about->findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        // The driver has to be started before the command, because the flag is checked as soon as
        // runCommand returns and the callback must have run by then.
        driver.start();
        w.runCommand(Command::About);
        QVERIFY(seen);
        QCOMPARE(ws.help.current(), 1032);
    }

    void pictureShowBehindTheSpotOnce() {
        domora::HelpContext help;
        AboutBox about(help);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The two clicks lie 4 pixels across and 1 down from each other, so they pin the spot's
        // edge closely; moving the spot means changing both points.
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(300, 248)); // beside the spot
        QVERIFY(!about.pictureShow());
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(304, 249));
        auto* show = qobject_cast<PictureShow*>(about.pictureShow());
        QVERIFY(show);
        QCOMPARE(show->geometry(), QRect(120, 90, 100, 133));
        // The show is a child inside the box, so its geometry is in the box's coordinates and the
        // grab below includes it.
        QVERIFY(!show->isWindow());
        QTRY_COMPARE(show->picture(), 1);
        // Started only once picture 1 has been seen, so the measured time can come out shorter
        // than the real interval. The limit of nine tenths leaves room for that and for the timer.
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        QVERIFY(!show->pixmap().isNull());
        QVERIFY(about.grab().save(pngPath("about_box_picture_show.png")));
        // The next picture at the show's pace: never earlier, later only as the machine allows.
        QTRY_COMPARE_WITH_TIMEOUT(show->picture(), 2, PictureShow::kIntervalMs + 10000);
        // (A coarse timer may fire up to 5 % early.)
        QVERIFY(sinceFirst.elapsed() >= PictureShow::kIntervalMs * 9 / 10);
        // With the first show gone, a null pointer after the next click proves that no second one
        // was made.
        delete show;
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(304, 249));
        QVERIFY(!about.pictureShow()); // the first time only
    }
};

// Supplies main() and runs the private slots in the order they are declared. The class is defined
// in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(CalculatorAboutTest)
#include "calculator_about_test.moc"
