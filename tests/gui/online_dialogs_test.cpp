// The online access dialogs, the page commands and the data import, driven through their
// widgets while they run modally. Every dialog is grabbed to PNG in the build folder.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/base/file_io.h"
#include "core/base/scripted_dialogue.h"
#include "core/online/access_commands.h"
#include "core/online/access_config_file.h"
#include "core/online/key_phrase.h"
#include "core/online/speed_dial.h"
#include "core/online/videotex_transport.h"
#include "core/shell/workspace.h"
#include "gui/online/data_import_dialog.h"
#include "gui/online/online_commands.h"
#include "gui/print/printer_access.h"
#include "gui/valuation/tabbed_list.h"
#include "modal_steps.h"

using namespace domora;
using namespace domora::gui;
using namespace modal_steps;

namespace {

class FakeScreen : public TerminalScreen {
public:
    // Columns and rows count from 1. The result has count characters whatever the row holds: it
    // starts as blanks and is overwritten as far as the line reaches. Column 3 of row 1 with count
    // 12 starts at index 2 and gives "Wetterdienst"; a column past the end of the line gives
    // blanks.
    std::string filteredText(int column, int row, int count, int, int) const override {
        std::string text(static_cast<std::size_t>(count), ' ');
        const std::string line = row == 1    ? "  Wetterdienst  Seite 1"
                                 : row == 24 ? "weiter *4711a"
                                             : "";
        for (std::size_t i = 0; i < text.size() && i + column - 1 < line.size(); ++i)
            text[i] = line[i + static_cast<std::size_t>(column) - 1];
        return text;
    }
};

// Records instead of sending: sent grows with each send() and is not emptied, so a test that looks
// at it needs a page of its own.
class FakePage : public TerminalPage {
public:
    const TerminalScreen& screen() const override { return screen_; }
    // pageIntoFiles compares the size of the saved PNG with these 480 by 240 pixels, so the two
    // must change together.
    QImage pageImage() const override {
        QImage image(480, 240, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 160));
        for (int y = 100; y < 140; ++y)
            for (int x = 100; x < 380; ++x)
                image.setPixel(x, y, qRgb(255, 255, 0));
        return image;
    }
    void send(const std::string& bytes) override { sent += bytes; }
    std::string sent;

private:
    FakeScreen screen_;
};

} // namespace

// One object serves all test methods, which Qt Test runs in the order of their declaration, so the
// data directory, the ini and commands carry their state from one to the next. The order of the
// members matters too: commands comes last and is destroyed first, while the workspace, port,
// window and printers it was given still exist.
class OnlineDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    Workspace ws;
    ScriptedDialogue port;
    QWidget window;
    PrinterAccess printers;
    std::unique_ptr<OnlineCommands> commands;

    std::filesystem::path data() const {
        return dir.filePath(QStringLiteral("data")).toStdString();
    }
    // Reads the file anew on each call, so a check against it tells what a dialog has written to
    // disk and not what commands holds in memory.
    zentel::AccessConfig stored() const {
        zentel::AccessConfig c;
        loadAccessConfig(data() / "ReZ.cfg", accessConfigKeyPhrase(), c);
        return c;
    }

private slots:
    void initTestCase() {
        std::filesystem::create_directories(data());
        ws.dataDirectory = data();
        ws.ini = IniStore::create(dir.path().toStdString(), "domora", "", kIniVersion, port);
        // Made after the data directory and the ini are in place, because the constructor is
        // handed ws and the first test expects it to have worked in that directory already.
        commands = std::make_unique<OnlineCommands>(ws, port, &window, printers, nullptr);
    }
    // Runs before each test method; messages left by an earlier one would otherwise count in the
    // later checks of messageTexts().
    void init() { port.clear(); }

    void startCreatesTheFoldersOfThePages() {
        // The setup itself creates only the data directory, so both folders have to come from
        // making OnlineCommands.
        QVERIFY(std::filesystem::is_directory(data() / "Seiten"));
        QVERIFY(std::filesystem::is_directory(data() / "Bilder"));
    }

    void serialPortDialog() {
        // The lambda must be handed over before the command is called: whenShown only sets a timer
        // and returns, the command then opens its dialog and blocks, and the timer fires in the
        // dialog's event loop. A check that fails in the lambda leaves just the lambda; whenShown
        // then rejects the dialog, so the command returns.
        whenShown([](QDialog& d) {
            QVERIFY(d.grab().save(pngPath("online_serial_port.png")));
            QCOMPARE(child<QRadioButton>(d, "101")->isChecked(), true);
            click(d, "103");
            click(d, "1");
        });
        commands->serialPort();
        // Button 103 has to end up as port 3 in two places, the file and the configuration in
        // memory; a dialog that updated only one of them would fail here.
        QCOMPARE(stored().port, 3);
        QCOMPARE(commands->accessConfig().port, 3);
    }

    void preferencesDialog() {
        whenShown([](QDialog& d) {
            QVERIFY(d.grab().save(pngPath("online_preferences.png")));
            click(d, "104");
            click(d, "1");
        });
        commands->preferences();
        // Compares the whole set of switches, so a click on 104 that also changed some other
        // switch would be noticed.
        QCOMPARE(int(stored().switches),
                 int(zentel::kShowDrcs | zentel::kShowColours | zentel::kShowSizes));
    }

    void tcpServerDialog() {
        whenShown([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Datex-J über TCP"));
            type(d, "101", QStringLiteral("localhost:20000"));
            QVERIFY(d.grab().save(pngPath("online_tcp_server.png")));
            click(d, "1");
        });
        commands->tcpServer();
        // This setting is read back from the ini, not from the access file that stored() loads.
        QCOMPARE(videotexTcpServer(*ws.ini), std::string("localhost:20000"));
        QVERIFY(port.messageTexts().empty());
    }

    void subscriberDialogHidesTheSecrets() {
        whenShown([](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "105")->echoMode(), QLineEdit::Password);
            QCOMPARE(child<QLineEdit>(d, "103")->echoMode(), QLineEdit::Password);
            QVERIFY(!child<QLineEdit>(d, "108")->isEnabled());
            // The click has to come before the typing further down: 108 is disabled until then,
            // and a disabled line edit takes no keys.
            click(d, "107");
            QVERIFY(child<QLineEdit>(d, "108")->isEnabled());
            type(d, "103", QStringLiteral("123456789012"));
            type(d, "108", QStringLiteral("0123456789"));
            type(d, "104", QStringLiteral("0001"));
            type(d, "105", QStringLiteral("geheim"));
            click(d, "106");
            QVERIFY(d.grab().save(pngPath("online_subscriber_data.png")));
            click(d, "1");
        });
        commands->subscriberData();
        QVERIFY(port.messageTexts().empty());
        const zentel::AccessConfig c = stored();
        // The password is masked on the screen only: the configuration loaded back from the file
        // must yield the text as it was typed.
        QCOMPARE(std::string(c.password.bytes()), std::string("geheim"));
        QCOMPARE(std::string(c.subscriberNumber.bytes()), std::string("0123456789"));
        QCOMPARE(int(c.freeSubscriber), 1);
    }

    void modemChoiceWithTheShippedList() {
        std::filesystem::copy_file(DOMORA_SOURCE_DIR "/data/btx_konf.DAT", data() / "btx_konf.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        whenShown([this](QDialog& list) {
            auto* rows = child<TabbedList>(list, "111");
            QCOMPARE(rows->topLevelItemCount(), 8);
            QCOMPARE(rows->selectedRow(), 0);
            QVERIFY(list.grab().save(pngPath("online_modem_choice.png")));
            pick(list, "111", 3);
            // Set up before the click on 313, which does not return until the edit dialog has
            // closed. Passing &list keeps the inner driver waiting as long as the list itself is
            // still the active modal dialog.
            whenShown(
                [](QDialog& edit) {
                    QCOMPARE(edit.windowTitle(), QStringLiteral("Modem-Kontrolldaten"));
                    QCOMPARE(child<QLineEdit>(edit, "122")->text(), QStringLiteral("1200 / 75"));
                    QVERIFY(edit.grab().save(pngPath("online_modem_edit.png")));
                    click(edit, "2");
                },
                &list);
            click(list, "313");
            click(list, "312");
            Q_UNUSED(this);
        });
        commands->modemChoice();
        const zentel::AccessConfig c = stored();
        QCOMPARE(int(c.baudRate), 1200);
        QCOMPARE(int(c.switches & zentel::kWaitForEcho), 0);
        // Rows count from 0, so the row picked above is stored as 3. The default given here is 0,
        // so a missing key cannot pass for the choice.
        QCOMPARE(ws.ini->readNumber(kModemSection, kModemKey, 0), 3);
        QVERIFY(std::filesystem::exists(data() / "modem.lst"));
        // The edit dialog was left with button 2 and changed nothing, so the written list must
        // match the shipped one byte for byte.
        QCOMPARE(readFileBounded(data() / "modem.lst", 1 << 20).bytes,
                 readFileBounded(data() / "btx_konf.DAT", 1 << 20).bytes);
    }

    // A double click on a modem that is not selected yet opens it (Bearbeiten).
    void aDoubleClickOnAnotherModemOpensIt() {
        // The test before has already put the file there; without overwrite_existing copy_file
        // would throw on it.
        std::filesystem::copy_file(DOMORA_SOURCE_DIR "/data/btx_konf.DAT", data() / "btx_konf.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        QString opened, speed, line;
        whenShown([&](QDialog& list) {
            QCOMPARE(list.objectName(), QStringLiteral("Modem_Auswahl"));
            auto* rows = child<TabbedList>(list, "111");
            // Picks a row that is surely not the selected one: with row 3 selected, as the test
            // before leaves it in the ini, it takes 2, otherwise 3.
            const int row = rows->selectedRow() == 3 ? 2 : 3;
            line = rows->lineText(row);
            whenShown(
                [&](QDialog& edit) {
                    opened = edit.windowTitle();
                    speed = child<QLineEdit>(edit, "122")->text();
                    click(edit, "2");
                },
                &list);
            // The edit dialog opens and closes within this call, driven by the lambda above, so
            // opened and speed are filled when it returns and the list can be closed.
            doubleClickRow(list, "111", row);
            list.reject();
        });
        commands->modemChoice();
        QCOMPARE(opened, QStringLiteral("Modem-Kontrolldaten"));
        QVERIFY(!speed.isEmpty());
        // The tab in front makes the whole last field count: a speed of "1200 / 75" would not
        // match a line ending in "21200 / 75".
        QVERIFY2(line.endsWith(QLatin1Char('\t') + speed), qPrintable(line + " / " + speed));
    }

    void printSetupDialog() {
        whenShown([](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "104")->text(), QStringLiteral("1,0"));
            QCOMPARE(child<QLineEdit>(d, "106")->text(), QStringLiteral("1,0"));
            QVERIFY(!child<QLineEdit>(d, "104")->isEnabled());
            // Field 104 and its label 103 are usable only with this choice, so the typing has to
            // follow the click.
            click(d, "102");
            QVERIFY(child<QLineEdit>(d, "104")->isEnabled());
            QVERIFY(child<QLabel>(d, "103")->isEnabled());
            type(d, "104", QStringLiteral("1,4"));
            QVERIFY(d.grab().save(pngPath("online_print_setup.png")));
            click(d, "1");
        });
        commands->printSetup();
        QCOMPARE(int(commands->pagePrintSetup().fitMode), 3);
        QCOMPARE(commands->pagePrintSetup().widthFactor, 1.0);
        // Back to the defaults for the picture tests.
        whenShown([](QDialog& d) {
            // commands keeps its print setup between test methods, so fit mode 3 would still hold
            // when the pages are saved further down.
            click(d, "100");
            click(d, "1");
        });
        commands->printSetup();
    }

    void speedDialSendsAndProposes() {
        FakePage page;
        whenShown([](QDialog& list) {
            QCOMPARE(list.windowTitle(), QStringLiteral("Kurzwahl"));
            QVERIFY(!child<QPushButton>(list, "313")->isEnabled());
            whenShown(
                [](QDialog& edit) {
                    // The proposal comes from the page: the name from row 1, the number from
                    // "weiter *4711a" in row 24, whose last "a" has to turn up as "#".
                    QCOMPARE(child<QLineEdit>(edit, "100")->text(), QStringLiteral("Wetterdienst"));
                    QCOMPARE(child<QLineEdit>(edit, "101")->text(), QStringLiteral("*4711#"));
                    QVERIFY(edit.grab().save(pngPath("online_speed_dial_data.png")));
                    click(edit, "1");
                },
                &list);
            // Returns once the edit dialog is accepted, so the row count checked next already
            // includes the new entry.
            click(list, "310");
            QCOMPARE(child<TabbedList>(list, "100")->topLevelItemCount(), 2);
            QVERIFY(child<QPushButton>(list, "311")->isEnabled());
            QVERIFY(list.grab().save(pngPath("online_speed_dial.png")));
            click(list, "352");
        });
        commands->speedDial(page);
        // The page gets "*4711#" with 0x13 for the star and 0x1C for the hash sign. The literal is
        // split because a hex escape takes in all hex digits that follow: in one piece, "\x134711"
        // would be read as a single character.
        QCOMPARE(page.sent, std::string("\x13"
                                        "4711\x1C"));
        QCOMPARE(loadSpeedDial(data()).items.size(), std::size_t(2));
    }

    // The three save dialogs of a page start in its folder of the data directory, at one
    // name with three extensions.
    void pageDialogsSuggestTheNextPageName() {
        FakePage page;
        QStringList suggested;
        // Stands in for the file dialog. commands keeps it after this method has ended, while it
        // refers to a local list, so a later test that saves a page has to set its own first.
        commands->setPathAsker([&](const QString&, const QString& path, const QString&) {
            suggested << path;
            return QString(); // cancelled
        });
        commands->pageToTextFile(page);
        commands->savePagePicture(page);
        commands->savePagePdf(page);
        auto at = [&](const char* folder, const char* name) {
            return QString::fromStdString((data() / folder / name).string());
        };
        // Since each dialog was cancelled, no file was written and the number stays at 001 for all
        // three.
        QCOMPARE(suggested, (QStringList{at("Seiten", "seite001.txt"), at("Bilder", "seite001.png"),
                                         at("Bilder", "seite001.pdf")}));
        QVERIFY(port.messageTexts().empty());
    }

    void pageIntoFiles() {
        FakePage page;
        const std::filesystem::path text = data() / "Seiten" / "wetter.txt";
        commands->setPathAsker([&](const QString& caption, const QString& path, const QString&) {
            if (caption.contains(QStringLiteral("Textdatei")))
                return QString::fromStdString(text.string());
            return path; // the suggested name in "Bilder"
        });
        commands->pageToTextFile(page);
        const std::string written = readFileBounded(text, 1 << 20).bytes;
        // 24 rows of 42 bytes make 1008; the blank rows 2 to 23 are written at full length too.
        QCOMPARE(written.size(), std::size_t(24 * 42));
        QVERIFY(written.starts_with("  Wetterdienst  Seite 1"));
        // Again: the file exists, and the user agrees to replace it.
        commands->pageToTextFile(page);
        // Exactly one message after two calls: the first save found no file and asked nothing.
        QCOMPARE(port.messageTexts(), std::vector<std::string>{std::string(kOverwriteText)});

        commands->savePagePicture(page);
        // Loading the file again shows that it is a readable image at the page's own size, and
        // that the suggested name was used as returned.
        const QImage png(QString::fromStdString((data() / "Bilder" / "seite001.png").string()));
        QCOMPARE(png.size(), QSize(480, 240));

        commands->setPathAsker([&](const QString&, const QString&, const QString&) {
            return QString::fromStdString((data() / "Bilder" / "seite.pdf").string());
        });
        commands->savePagePdf(page);
        const std::string pdf = readFileBounded(data() / "Bilder" / "seite.pdf", 1 << 24).bytes;
        QVERIFY(pdf.starts_with("%PDF"));
        // Kept for looking at, since the temporary folder goes with the test object. pngPath only
        // puts the build folder in front of the name, so it serves for a PDF as well.
        std::filesystem::copy_file(data() / "Bilder" / "seite.pdf",
                                   pngPath("online_page.pdf").toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    void printingWithoutAPrinterSaysSo() {
        FakePage page;
        // The flag stays off in the shared workspace; the import tests that follow do not print.
        ws.printer.available = false;
        commands->printPageText(page);
        commands->printPageGraphic(page);
        QCOMPARE(port.messageTexts(), (std::vector<std::string>{std::string(kPrintFailedText),
                                                                std::string(kPrintFailedText)}));
    }

    void importRunsTheScriptOfTheMediumWithoutAShell() {
        QTemporaryDir media;
        // The blank and the semicolon are the point of this name: a shell given the command as one
        // line would split it there, while the script must get it as a single argument.
        const std::filesystem::path medium =
            std::filesystem::path(media.path().toStdString()) / "MONAT 07;x";
        std::filesystem::create_directories(medium);
        QFile script(QString::fromStdString((medium / "dmr_imp.sh").string()));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The pause keeps the script running while the dialog is checked and grabbed. Then it
        // writes both its arguments, parted by "|", into the folder named by the second one.
        script.write("sleep 1\nprintf '%s|%s' \"$1\" \"$2\" > \"$2/imported.txt\"\n");
        script.close();
        DataImportDialog dialog(importSources({media.path().toStdString()}, data()), data(), port,
                                &window);
        QCOMPARE(dialog.sources()->count(), 2);
        QCOMPARE(dialog.sources()->itemText(0), QStringLiteral("[-MONAT 07;x-]"));
        QCOMPARE(dialog.sources()->itemText(1), QStringLiteral("[tsw]"));
        QString spinnerSeen;
        // Not through whenShown, whose closing of a dialog left open would ask to stop the
        // script: this dialog closes by itself when the script ends.
        QTimer::singleShot(10, &dialog, [&] {
            click(dialog, "1");
            // The click only starts the script and returns, so the dialog can be looked at while
            // it works.
            QVERIFY(dialog.running());
            spinnerSeen = dialog.status()->text();
            QVERIFY(dialog.grab().save(pngPath("online_data_import.png")));
        });
        // The dialog closes by itself when the script has ended.
        dialog.exec();
        QCOMPARE(spinnerSeen, QStringLiteral("\\"));
        // Joining an empty name gives the medium's path its closing slash. Both folders reach the
        // script with one, as in ".../MONAT 07;x/|.../data/".
        QCOMPARE(readFileBounded(data() / "imported.txt", 1000).bytes,
                 (medium / "").string() + "|" + data().string() + "/");
        QVERIFY(port.messageTexts().empty());
    }

    void importWithoutAScriptSaysSo() {
        DataImportDialog dialog(importSources({}, data()), data(), port, &window);
        whenShown([&](QDialog& d) {
            dialog.sources()->setCurrentIndex(0); // "[tsw]", never preselected
            click(d, "1");
            // A start that fails leaves the dialog open, so it takes button 2 to end exec().
            QVERIFY(d.isVisible());
            click(d, "2");
        });
        dialog.exec();
        QCOMPARE(port.messageTexts(), std::vector<std::string>{std::string(kNoScriptText)});
        // The command can still be read after the failed start. With D for the data directory it
        // is "D/tsw/dmr_imp.sh D/tsw/ D/": the script, its folder, the target.
        QCOMPARE(dialog.command().line(), data().string() + "/tsw/dmr_imp.sh " + data().string() +
                                              "/tsw/ " + data().string() + "/");
    }
};

// Creates the QApplication before the test object, which has a QWidget as a member and could not
// be built without it.
QTEST_MAIN(OnlineDialogsTest)
#include "online_dialogs_test.moc"
