// The Datex-J terminal window against the simulated modem and centre on a pty: the library
// bound at run time, the log-on, pages drawn as `cept render` draws them, a clicked link, the
// SessionBar, hang-up, closing and opening again, and the menu states.

#include <QAction>
#include <QKeyEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "core/base/scripted_dialogue.h"
#include "core/online/access_config_file.h"
#include "core/online/key_phrase.h"
#include "core/online/videotex_transport.h"
#include "gui/online/online_commands.h"
#include "gui/online/terminal_window.h"
#include "gui/online/videotex_library.h"
#include "gui/shell/main_window.h"
#include "modal_driver.h"

using namespace domora;
using namespace domora::gui;

namespace {

const QString kShots = QStringLiteral(DOMORA_BINARY_DIR);

// The modem and centre simulator, its log kept as it comes.
class Centre {
public:
    // With tcp, the raw CEPT mode on a free port instead of the modem on a pty.
    explicit Centre(bool tcp = false,
                    const QString& pages = QStringLiteral(DOMORA_SOURCE_DIR
                                                          "/tests/zentel/fixtures/btx-pages")) {
        process_.setProgram(QStringLiteral("python3"));
        QStringList args = {QStringLiteral("-u"),
                            QStringLiteral(DOMORA_SOURCE_DIR "/tools/btx-centre/btx_centre.py"),
                            QStringLiteral("--connection-id"), QStringLiteral("123456789012"),
                            QStringLiteral("--co-user"), QStringLiteral("0001"),
                            QStringLiteral("--password"), QStringLiteral("geheim"),
                            QStringLiteral("--pages"), pages};
        if (tcp)
            args << QStringLiteral("--tcp") << QStringLiteral("0");
        process_.setArguments(args);
        process_.start();
        QTRY_VERIFY_WITH_TIMEOUT(log().contains('\n'), 5000);
        const QString first = log().section(QLatin1Char('\n'), 0, 0);
        if (first.startsWith(QStringLiteral("pty ")))
            pty_ = first.mid(4);
        if (first.startsWith(QStringLiteral("tcp ")))
            address_ = QStringLiteral("127.0.0.1:") + first.mid(4);
    }
    const QString& address() const { return address_; }
    ~Centre() {
        process_.terminate();
        process_.waitForFinished(3000);
    }
    QString log() {
        log_ += QString::fromUtf8(process_.readAllStandardOutput());
        return log_;
    }
    const QString& pty() const { return pty_; }

private:
    QProcess process_;
    QString log_;
    QString pty_;
    QString address_;
};

// A Windows directory with the INI file, and the access record in the installation
// directory: automatic log-on with the centre's subscriber data on COM1.
struct Installation {
    QTemporaryDir dir;
    Workspace workspace;

    // `quickHangUp`: one-second guard times keep a test short; without it the record's default.
    explicit Installation(bool quickHangUp = true) {
        QFile ini(dir.filePath(QStringLiteral("domora.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            qFatal("cannot set up the installation");
        ini.write(QStringLiteral("[inifile]\nmagicnumber=1234\nversion=100\n[LOCATION]\nPATH=%1\n")
                      .arg(dir.path())
                      .toUtf8());
        ini.close();
        ScriptedDialogue ui;
        workspace.windowsDirectory = dir.path().toStdString();
        workspace.ini =
            IniStore::create(workspace.windowsDirectory, kIniBaseName, "Domora", kIniVersion, ui);
        workspace.dataDirectory = workspace.ini->dataPath();
        zentel::AccessConfig c;
        c.autoLogon = 1;
        c.connectionId.setBytes("123456789012");
        c.coUserNumber.setBytes("0001");
        c.password.setBytes("geheim");
        if (quickHangUp)
            c.hangupCommand.setBytes("~+++~at h0");
        c.switches = zentel::kShowDrcs | zentel::kShowColours | zentel::kShowSizes;
        if (!saveAccessConfig(workspace.dataDirectory / "ReZ.cfg", accessConfigKeyPhrase(), c)
                 .empty())
            qFatal("cannot write ReZ.cfg");
    }
};

QString row(TerminalWindow& t, int r) {
    const unsigned char* text = t.entries().stringFromScreen(1, r, 40);
    return QString::fromLatin1(reinterpret_cast<const char*>(text + 1), text[0]).trimmed();
}

// The next message box is answered with OK; its text goes to `shown`.
void answerOk(ModalDriver& driver, QString& shown) {
    driver.then([&shown](QWidget* box) {
        shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        ModalDriver::click(QStringLiteral("OK"))(box);
    });
    driver.start();
}

// Shows the main window and opens the terminal as command 121 does.
TerminalWindow* openShown(MainWindow& w) {
    w.resize(1024, 720);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return nullptr;
    w.runCommand(Command::VideotexAccess);
    return TerminalWindow::current();
}

// Keys that give these characters (QTest's key clicks know ASCII only).
void typeText(QWidget& w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &press);
    }
}

// A command without a menu item counts as greyed.
bool enabled(MainWindow& w, Command c) {
    return w.action(c) && w.action(c)->isEnabled();
}

} // namespace

class TerminalWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QDir().mkpath(kShots);
        VideotexLibrary::instance().setPath(QStringLiteral(DOMORA_BINARY_DIR "/src/app/libzentel.so"));
    }

    void aMissingLibraryIsReportedAndTriedAgainNextTime() {
        Installation inst;
        MainWindow w(inst.workspace);
        VideotexLibrary::instance().setPath(QStringLiteral("/nonexistent/libzentel.so"));
        ModalDriver driver;
        QString shown;
        answerOk(driver, shown);
        w.runCommand(Command::VideotexAccess);
        QVERIFY(driver.done());
        // Filled at blanks to the box's width ("BTX-DLL" stays whole).
        QCOMPARE(shown.replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("Achtung es gab einen Fehler beim Laden der BTX-DLL  Dll - Handle = 0"));
        QVERIFY(!TerminalWindow::current());
        QVERIFY(enabled(w, Command::VideotexAccess));
        QVERIFY(!enabled(w, Command::PrintPageGraphic));
        QVERIFY(!VideotexLibrary::instance().loaded());
        VideotexLibrary::instance().setPath(QStringLiteral(DOMORA_BINARY_DIR "/src/app/libzentel.so"));
    }

    void aSessionInTheWindow() {
        Centre centre;
        QVERIFY(!centre.pty().isEmpty());
        qputenv("DOMORA_COM1", centre.pty().toUtf8());
        Installation inst;
        MainWindow w(inst.workspace);
        TerminalWindow* t = openShown(w);
        QVERIFY(t);
        QVERIFY(!enabled(w, Command::VideotexAccess));
        for (Command c : {Command::PrintPageGraphic, Command::PrintPageText,
                          Command::PrintPageTextFile, Command::SpeedDial})
            QVERIFY(enabled(w, c));
        QCOMPARE(t->subWindow()->pos(), QPoint(0, 0));

        // Automatic log-on to the welcome page, then the start page by typing.
        QTRY_VERIFY_WITH_TIMEOUT(row(*t, 4) == QStringLiteral("Willkommen"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(t->subWindow()->windowTitle(),
                                  QStringLiteral("Velta Datex-J (1.1 g ) : Bitte Eingabe"), 3000);
        w.grab().save(kShots + QStringLiteral("/terminal-welcome.png"));
        QTest::keyClicks(t, QStringLiteral("*0#"));
        QTRY_VERIFY_WITH_TIMEOUT(row(*t, 3) == QStringLiteral("Startseite"), 5000);

        // Larger than the layout allows: back to the top left with the page plus a cell.
        t->subWindow()->move(40, 30);
        t->subWindow()->resize(820, 640);
        QTRY_COMPARE(t->size(), QSize(630, 546)); // 15 x 21 cells
        QCOMPARE(t->subWindow()->pos(), QPoint(0, 0));
        QTest::qWait(200);
        w.grab().save(kShots + QStringLiteral("/terminal-start-page.png"));

        // The page as `cept render` draws it at that size (rows 1-23: row 24 holds the
        // blinking cursor).
        const QString png = QDir(inst.dir.path()).filePath(QStringLiteral("0.png"));
        QCOMPARE(QProcess::execute(QStringLiteral(DOMORA_BINARY_DIR "/src/cli/domora-cli"),
                                   {QStringLiteral("cept"), QStringLiteral("render"),
                                    QStringLiteral(DOMORA_SOURCE_DIR
                                                   "/tests/zentel/fixtures/btx-pages/0.cept"),
                                    QStringLiteral("--png"), png, QStringLiteral("--size"),
                                    QStringLiteral("630x546")}),
                 0);
        const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(rendered.size(), t->image().size());
        const int rows = 21 + 23 * 21; // top margin and 23 rows of 21 pixels
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 630; ++x)
                if (t->image().pixel(x, y) != rendered.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, rendered %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(t->image().pixel(x, y), 8, 16)
                                         .arg(rendered.pixel(x, y), 8, 16)));

        // A click on the 2 of "*25#" (column 9, row 5 of 15 x 17 cells) asks for page 25.
        const QPoint link(15 + 8 * 15 + 7, 21 + 4 * 21 + 10);
        QTest::mouseMove(t, link);
        QCOMPARE(t->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(t, Qt::LeftButton, {}, link);
        QTRY_VERIFY_WITH_TIMEOUT(row(*t, 3) == QStringLiteral("Kontostand"), 5000);
        QVERIFY(centre.log().contains(QStringLiteral("centre: page 25 sent")));
        w.grab().save(kShots + QStringLiteral("/terminal-page-25.png"));

        // The bar's "*" and "#" are the initiator and terminator.
        for (const int id : {110, 111, 112})
            QTest::mouseClick(t->sessionBar()->findChild<QPushButton*>(
                                  QStringLiteral("sessionButton%1").arg(id)),
                              Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(row(*t, 3) == QStringLiteral("Startseite"), 5000);

        // Typed letters beyond ASCII go out in their CEPT form; the euro sign has none.
        typeText(*t, QStringLiteral("*Grüße€#"));
        QTRY_VERIFY2_WITH_TIMEOUT(
            centre.log().contains(QStringLiteral("centre: page request Gr\u0019Hu\u0019{e\n")),
            qPrintable(centre.log()), 5000);

        // Closing the program while the session is open is refused.
        ModalDriver driver;
        QString shown;
        answerOk(driver, shown);
        QVERIFY(!w.close());
        QCOMPARE(shown, QStringLiteral("Bitte zuerst die Datex-J Sitzung beenden"));

        // Hang-up from the bar.
        QTest::mouseClick(
            t->sessionBar()->findChild<QPushButton*>(QStringLiteral("sessionButton116")),
            Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(centre.log().contains(QStringLiteral("modem: hung up")), 6000);
        QTRY_COMPARE_WITH_TIMEOUT(t->subWindow()->windowTitle(),
                                  QStringLiteral("Velta Datex-J (1.1 g ) : Offline"), 3000);

        // Closing gives the menu back; opening again binds the loaded library again.
        t->subWindow()->close();
        QTRY_VERIFY(!TerminalWindow::current());
        QVERIFY(enabled(w, Command::VideotexAccess));
        for (Command c : {Command::PrintPageGraphic, Command::PrintPageText,
                          Command::PrintPageTextFile, Command::SavePagePicture,
                          Command::SavePagePicture2, Command::SpeedDial})
            QVERIFY(!enabled(w, c));
        w.runCommand(Command::VideotexAccess);
        QVERIFY(TerminalWindow::current());
        QCOMPARE(VideotexLibrary::instance().loads(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(centre.log().count(QStringLiteral("modem: dialling")) == 2, 5000);
        TerminalWindow::current()->subWindow()->close();
        QTRY_VERIFY(!TerminalWindow::current());
        QVERIFY(w.close());
    }

    // A revived server on TCP, set in the INI store: the user logs on as a guest. The page
    // served as page 0 is our fixture, or the file DOMORA_REAL_PAGE names (to look at).
    void aSessionOverTcp() {
        QTemporaryDir pages;
        const QByteArray real = qgetenv("DOMORA_REAL_PAGE");
        QVERIFY(QFile::copy(real.isEmpty() ? QStringLiteral(DOMORA_SOURCE_DIR
                                                            "/tests/zentel/fixtures/btx-pages/0.cept")
                                           : QString::fromLocal8Bit(real),
                            pages.filePath(QStringLiteral("0.cept"))));
        Centre centre(true, pages.path());
        QVERIFY(!centre.address().isEmpty());
        Installation inst;
        QVERIFY(setVideotexTcpServer(*inst.workspace.ini, centre.address().toStdString()));
        MainWindow w(inst.workspace);
        TerminalWindow* t = openShown(w);
        QVERIFY(t);
        // It opens at the largest cell size that fits beside its bar, in the frame: the size
        // it takes when the whole room is asked for, not the smallest.
        const QSize opened = t->size();
        QVERIFY(opened.width() > TerminalWindow::kMinimumClientWidth &&
                opened.height() > TerminalWindow::kMinimumClientHeight);
        const QRect room = w.mdiArea()->viewport()->rect();
        const QWidget* bar = t->sessionBar()->parentWidget();
        QVERIFY(room.contains(t->subWindow()->geometry()));
        QVERIFY(room.contains(bar->geometry()));
        t->subWindow()->resize(room.width() - bar->width(), room.height());
        QTRY_COMPARE(t->size(), opened);
        t->subWindow()->resize(820, 640);
        // No log-on id on the page: the automatic log-on leaves it to the user.
        QTRY_VERIFY_WITH_TIMEOUT(row(*t, 1) == QStringLiteral("Datex-J Anmeldung"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(t->subWindow()->windowTitle(),
                                  QStringLiteral("Velta Datex-J (1.1 g ) : Bitte Eingabe"), 3000);
        QTest::keyClicks(t, QStringLiteral("###"));
        QTRY_VERIFY_WITH_TIMEOUT(centre.log().contains(QStringLiteral("centre: page 0 sent")), 5000);
        // Sent is not yet shown: the page is there once the terminal has drawn it.
        if (real.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(row(*t, 3), QStringLiteral("Startseite"), 5000);
        else
            QTest::qWait(500); // a real centre's page, for the picture
        w.grab().save(kShots + QStringLiteral("/terminal-tcp-page-0.png"));
        t->subWindow()->close();
        QTRY_VERIFY(!TerminalWindow::current());
        QTRY_VERIFY_WITH_TIMEOUT(centre.log().contains(QStringLiteral("centre: connection closed")),
                                 3000);
        QCOMPARE(VideotexLibrary::instance().loads(), 1);
    }

    // Closing never waits for the hang-up: with the record's own hang-up command and its
    // guard pauses, the window is gone and the event loop runs while the command goes out.
    void closingDoesNotWaitForTheHangUp() {
        Centre centre;
        QVERIFY(!centre.pty().isEmpty());
        qputenv("DOMORA_COM1", centre.pty().toUtf8());
        Installation inst(false);
        MainWindow w(inst.workspace);
        TerminalWindow* t = openShown(w);
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(row(*t, 4) == QStringLiteral("Willkommen"), 10000);
        QPointer<QMdiSubWindow> sub = t->subWindow();

        int ticks = 0;
        QTimer counter;
        QObject::connect(&counter, &QTimer::timeout, [&] { ++ticks; });
        counter.start(20);
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!TerminalWindow::current());
        QVERIFY(!sub);
        QVERIFY(enabled(w, Command::VideotexAccess));
        QVERIFY(!centre.log().contains(QStringLiteral("modem: hung up")));
        QCOMPARE(ticks, 0);
        QTRY_VERIFY_WITH_TIMEOUT(centre.log().contains(QStringLiteral("modem: hung up")), 15000);
        QVERIFY2(ticks > 20, qPrintable(QString::number(ticks))); // the loop ran meanwhile
        QVERIFY(w.close());
    }

    // Faults of the line against the TCP centre: a refused server is reported on every Dial,
    // another server chosen in "TCP-Server..." is used by the next Dial, and a centre that
    // hangs up leaves its page on the screen and says so.
    void lineFaultsOverTcp() {
        Installation inst;
        QVERIFY(setVideotexTcpServer(*inst.workspace.ini, "127.0.0.1:1"));
        MainWindow w(inst.workspace);
        const QString refused = QStringLiteral(
            "Der Zugriff auf die Schnittstelle 127.0.0.1:1 ist fehlgeschlagen.");
        QString shown;
        ModalDriver first;
        answerOk(first, shown);
        TerminalWindow* t = openShown(w);
        QVERIFY(t);
        QTRY_VERIFY(first.done());
        QVERIFY2(shown.startsWith(refused), qPrintable(shown));
        auto* dial = t->sessionBar()->findChild<QPushButton*>(QStringLiteral("sessionButton115"));
        for (int attempt = 0; attempt < 2; ++attempt) {
            shown.clear();
            ModalDriver again;
            answerOk(again, shown);
            QTest::mouseClick(dial, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(again.done(), 5000);
            QVERIFY2(shown.startsWith(refused), qPrintable(shown));
            QTRY_COMPARE(t->subWindow()->windowTitle(),
                         QStringLiteral("Velta Datex-J (1.1 g ) 127.0.0.1:1 nicht bereit."));
        }

        auto centre = std::make_unique<Centre>(true);
        QVERIFY(!centre->address().isEmpty());
        QVERIFY(setVideotexTcpServer(*inst.workspace.ini, centre->address().toStdString()));
        QTest::mouseClick(dial, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(row(*t, 1) == QStringLiteral("Datex-J Anmeldung"), 5000);
        QVERIFY(centre->log().contains(QStringLiteral("centre: connection from")));

        centre.reset(); // the centre ends: its connection closes
        QTRY_COMPARE_WITH_TIMEOUT(t->subWindow()->windowTitle(),
                                  QStringLiteral("Velta Datex-J (1.1 g ) : Verbindung beendet"),
                                  5000);
        QCOMPARE(row(*t, 1), QStringLiteral("Datex-J Anmeldung"));
        QTest::qWait(100);
        w.grab().save(kShots + QStringLiteral("/terminal-centre-hung-up.png"));
        t->subWindow()->close();
        QTRY_VERIFY(!TerminalWindow::current());
        QVERIFY(w.close());
    }

    // The page commands and the speed dial on the open terminal's page.
    void pageCommandsOnTheTerminalsPage() {
        Centre centre(true);
        QVERIFY(!centre.address().isEmpty());
        Installation inst;
        QVERIFY(setVideotexTcpServer(*inst.workspace.ini, centre.address().toStdString()));
        MainWindow w(inst.workspace);
        TerminalWindow* t = openShown(w);
        QVERIFY(t);
        for (Command c : {Command::SavePagePicture, Command::SavePagePicture2})
            QVERIFY(enabled(w, c));
        QTRY_VERIFY_WITH_TIMEOUT(row(*t, 1) == QStringLiteral("Datex-J Anmeldung"), 5000);

        const QString text = QDir(inst.dir.path()).filePath(QStringLiteral("Seiten/seite.txt"));
        const QString png = QDir(inst.dir.path()).filePath(QStringLiteral("Bilder/seite.png"));
        w.online().setPathAsker([&](const QString& caption, const QString&, const QString&) {
            return caption.contains(QStringLiteral("Textdatei")) ? text : png;
        });
        w.runCommand(Command::PrintPageTextFile);
        QFile file(text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray lines = file.readAll();
        QCOMPARE(lines.count("\r\n"), 24);
        QVERIFY(lines.startsWith("Datex-J Anmeldung"));
        w.runCommand(Command::SavePagePicture);
        std::int16_t left = 0;
        std::int16_t top = 0;
        t->entries().margins(&left, &top);
        QCOMPARE(QImage(png).size(), t->image().size() - QSize(2 * left, 2 * top));

        // "senden" on the publisher's entry calls *velta#, once logged on as a guest.
        QTest::keyClicks(t, QStringLiteral("###"));
        QTRY_VERIFY_WITH_TIMEOUT(centre.log().contains(QStringLiteral("centre: page 0 sent")), 5000);
        ModalDriver driver;
        driver.then(ModalDriver::click(QStringLiteral("senden")));
        driver.start();
        w.runCommand(Command::SpeedDial);
        QTRY_VERIFY2_WITH_TIMEOUT(centre.log().contains(QStringLiteral("page request velta")),
                                  qPrintable(centre.log()), 3000);
        t->subWindow()->close();
        QTRY_VERIFY(!TerminalWindow::current());
        // Without the terminal the page commands only beep.
        w.runCommand(Command::SpeedDial);
    }
};

QTEST_MAIN(TerminalWindowTest)
#include "terminal_window_test.moc"
