// The data import's dialog: what it selects on opening, the question before a script that a
// centre sent by telesoftware, and how a running script is stopped ("Abbrechen", closing the
// window, the end of the dialog).

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <sys/stat.h>

#include "core/base/scripted_dialogue.h"
#include "gui/forms/message_box_dialogue.h"
#include "gui/online/data_import_dialog.h"
#include "zentel/telesoftware_origin.h"

using namespace domora;
using namespace domora::gui;

namespace fs = std::filesystem;

namespace {

// The stream is a temporary and closes at the end of the statement, so the file is complete before
// a dialog starts it. The folder must exist already; the stream does not create it.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives 0 while the file is missing or still empty, so callers can poll for a value above 0 to
// learn that the script has started.
pid_t pidIn(const fs::path& file) {
    std::ifstream in(file);
    pid_t pid = 0;
    in >> pid;
    return pid;
}

// Gone, or a zombie that nobody has reaped yet.
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    // The command name stands in parentheses and may itself contain spaces or parentheses, so the
    // search is for the last one. The state letter follows two places on: in "123 (sh) Z 1" the
    // parenthesis is at index 7 and Z at index 9.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// A script that tells its process and then runs until it is stopped; `stubborn` ignores the
// request to end.
std::string endlessScript(bool stubborn) {
    // The trap comes before the pid is written. A test waits for the pid, so by the time it asks a
    // stubborn script to end, SIGTERM is already being ignored. The second argument is the data
    // folder, where the pid file is expected.
    return std::string(stubborn ? "trap '' TERM\n" : "") +
           "echo $$ > \"$2/pid\"\nwhile :; do sleep 0.1; done\n";
}

struct Questions {
    std::vector<std::string> texts;
    // Starts as true and is cleared by a yes/no question with another default, so it also holds
    // when no such question was asked; check it together with texts.
    bool allDefaultToNo = true;
};

Questions questionsOf(const ScriptedDialogue& port) {
    Questions q;
    for (const auto& e : port.events()) {
        if (e.kind != ScriptedDialogue::Kind::Message)
            continue;
        q.texts.push_back(e.text);
        if (e.buttons == Buttons::YesNo && e.defaultAnswer != Answer::No)
            q.allDefaultToNo = false;
    }
    return q;
}

} // namespace

// Scripts receive the source as first argument and the data folder as second, and leave marker
// files in the data folder that the tests read. ScriptedDialogue answers from a queue and records
// the messages, so an answer must be queued before the click that asks for it. All tests share one
// temporary folder, which init() empties.
class DataImportDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    fs::path root() const { return dir.path().toStdString(); }
    fs::path data() const { return root() / "data"; }
    fs::path media() const { return root() / "media"; }
    fs::path medium() const { return media() / "MONAT_07"; }

    // Reads the folders at the moment of the call, so a test creates its medium first. With no
    // medium there, the telesoftware folder is entry 0.
    std::vector<ImportSource> sources() const { return importSources({media()}, data()); }

    // The dialog stays open without running anything, and a moment later no script has run.
    bool ranNothing(DataImportDialog& dialog) const {
        // A closed dialog counts as a failure too, because the dialog closes by itself after a
        // script has run to its end.
        if (dialog.running() || !dialog.isVisible())
            return false;
        // Keeps the event loop going for 100 ms, which gives a script started by mistake time to
        // leave its "ran" file.
        QTest::qWait(100);
        return !fs::exists(data() / "ran");
    }

    // Also what QTemporaryDir cannot remove: names that are no UTF-8.
    void empty() {
        for (const auto& entry : fs::directory_iterator(root()))
            fs::remove_all(entry.path());
    }

private slots:
    // Runs before each test and each data row. A pid file left from an earlier row would end the
    // wait for the new script at once and hand over the wrong process. The medium is not created
    // here, as some tests need its absence.
    void init() {
        empty();
        fs::create_directories(data() / "tsw");
        fs::create_directories(media());
    }
    void cleanupTestCase() { empty(); }

    void opensWithAMediumOrNothingSelected_data() {
        QTest::addColumn<bool>("withMedium");
        QTest::newRow("a medium") << true;
        QTest::newRow("only the telesoftware folder") << false;
    }
    void opensWithAMediumOrNothingSelected() {
        QFETCH(bool, withMedium);
        if (withMedium)
            fs::create_directories(medium());
        writeFile(data() / "tsw/dmr_imp.sh", "echo > \"$2/ran\"\n");
        ScriptedDialogue port;
        DataImportDialog dialog(sources(), data(), port);
        dialog.show();
        // A medium is selected on opening, but the telesoftware folder is not, even when it is the
        // only source and holds a script.
        QCOMPARE(dialog.sources()->currentIndex(), withMedium ? 0 : -1);
        if (withMedium)
            return;
        // One OK runs nothing that a centre sent.
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        // With nothing selected, OK beeps and leaves the dialog open.
        QCOMPARE(port.beepCount(), 1);
        QVERIFY(ranNothing(dialog));
    }

    void aReceivedScriptRunsOnlyWhenTheUserSaysSo_data() {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("yes");
        QTest::newRow("recorded, no") << true << false;
        QTest::newRow("recorded, yes") << true << true;
        QTest::newRow("no record, yes") << false << true;
    }
    void aReceivedScriptRunsOnlyWhenTheUserSaysSo() {
        QFETCH(bool, recorded);
        QFETCH(bool, yes);
        const fs::path script = data() / "tsw/dmr_imp.sh";
        writeFile(script, "echo > \"$2/ran\"\n");
        if (recorded) {
            struct stat st {};
            // The record is made from the script as it lies on disk, with size, time of change and
            // inode, so it must be written after the script and the script left alone afterwards.
            QCOMPARE(::stat(script.c_str(), &st), 0);
            fs::create_directory(data() / "tsw/.herkunft");
            writeFile(
                data() / "tsw/.herkunft/dmr_imp.sh",
                zentel::formatOrigin({"btx.example:20000", static_cast<std::uint64_t>(st.st_size),
                                      st.st_mtime, static_cast<std::uint64_t>(st.st_ino)}));
        }
        ScriptedDialogue port;
        // The question comes up during the click on OK, so its answer has to be waiting before
        // that.
        port.queueAnswer(yes ? Answer::Yes : Answer::No);
        DataImportDialog dialog(sources(), data(), port);
        dialog.show();
        // The user's own choice of the folder, without which OK would only beep.
        dialog.sources()->setCurrentIndex(0);
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();

        const auto& asked = port.events().at(0);
        QCOMPARE(asked.caption, std::string("Achtung"));
        QVERIFY(asked.defaultAnswer == Answer::No);
        const std::string centre = recorded ? "btx.example:20000" : "unbekannt";
        // The script is 16 bytes long with its newline. Without a record of its origin the
        // question still appears, naming the centre as "unbekannt".
        QVERIFY2(asked.text.find("Datei: dmr_imp.sh\r\nGröße: 16 Bytes\r\n") != std::string::npos,
                 asked.text.c_str());
        QVERIFY2(asked.text.find("\r\nZentrale: " + centre + "\r\n") != std::string::npos,
                 asked.text.c_str());
        if (!yes) {
            QVERIFY(ranNothing(dialog));
            return;
        }
        // The script runs beside the event loop; the macro keeps that loop going until the dialog
        // has accepted and closed itself.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 5000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(fs::exists(data() / "ran"));
    }

    // With the program's own message box: Enter answers "Nein".
    void theQuestionBeforeAReceivedScriptDefaultsToNein() {
        writeFile(data() / "tsw/dmr_imp.sh", "echo > \"$2/ran\"\n");
        MessageBoxDialogue port;
        DataImportDialog dialog(sources(), data(), port);
        dialog.show();
        dialog.sources()->setCurrentIndex(0);
        bool asked = false;
        // The timer is set before the click because the click stays inside the message box until
        // it is answered; the timer fires in the box's own event loop.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked = true;
            box->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/data_import_received_script.png"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        // If the lambda never ran or found no box, its own check alone might go unseen; the flag
        // proves that the question was really put.
        QVERIFY(asked);
        QVERIFY(ranNothing(dialog));
    }

    // The first "Abbrechen" is answered "Nein" and the script runs on; the second stops it.
    void abbrechenStopsARunningScript_data() {
        QTest::addColumn<bool>("stubborn");
        QTest::newRow("ends when asked") << false;
        QTest::newRow("ignores the request") << true;
    }
    void abbrechenStopsARunningScript() {
        QFETCH(bool, stubborn);
        fs::create_directories(medium());
        writeFile(medium() / "dmr_imp.sh", endlessScript(stubborn));
        ScriptedDialogue port;
        DataImportDialog dialog(sources(), data(), port);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        // The pid file shows that the script is running and, for the stubborn one, that its trap
        // is in place. Cancelling sooner would test something else.
        QTRY_VERIFY(pidIn(data() / "pid") > 0);
        const pid_t script = pidIn(data() / "pid");
        QVERIFY(dialog.cancelButton()->isEnabled());

        port.queueAnswer(Answer::No);
        dialog.cancelButton()->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.running());
        port.queueAnswer(Answer::Yes);
        dialog.cancelButton()->click();
        // Eight seconds leave room for the script that ignores the polite request and has to be
        // ended in another way.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 8000);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(gone(script));
        const Questions q = questionsOf(port);
        // Two questions and one notice in exactly this order; a further message or a missing one
        // fails the comparison.
        QCOMPARE(q.texts, (std::vector<std::string>{std::string(kStopQuestionText),
                                                    std::string(kStopQuestionText),
                                                    std::string(kStoppedText)}));
        QVERIFY(q.allDefaultToNo);
    }

    void closingTheWindowAsksTheSame() {
        fs::create_directories(medium());
        writeFile(medium() / "dmr_imp.sh", endlessScript(false));
        ScriptedDialogue port;
        DataImportDialog dialog(sources(), data(), port);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        QTRY_VERIFY(pidIn(data() / "pid") > 0);
        const pid_t script = pidIn(data() / "pid");

        port.queueAnswer(Answer::No);
        // close() returns false when the window refuses to close, here because the answer was
        // "Nein". The second attempt uses Escape, so both ways out are shown to lead to the same
        // question.
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.running());
        port.queueAnswer(Answer::Yes);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 8000);
        QVERIFY(gone(script));
        QCOMPARE(questionsOf(port).texts, (std::vector<std::string>{std::string(kStopQuestionText),
                                                                    std::string(kStopQuestionText),
                                                                    std::string(kStoppedText)}));
    }

    // The program ends with the dialog open: the script ends too, with what it started.
    void theScriptEndsWithTheDialog() {
        fs::create_directories(medium());
        // The background process is started before the trap is set, so only the shell ignores
        // SIGTERM. Its pid is written before the shell's own, so both files can be read once "pid"
        // is filled.
        writeFile(medium() / "dmr_imp.sh",
                  "sleep 1000 &\necho $! > \"$2/child\"\n" + endlessScript(true));
        ScriptedDialogue port;
        // Held by pointer so that the test can destroy the dialog at a chosen moment, while the
        // script is still running.
        auto dialog = std::make_unique<DataImportDialog>(sources(), data(), port);
        dialog->show();
        dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
        QTRY_VERIFY(pidIn(data() / "pid") > 0);
        const pid_t script = pidIn(data() / "pid");
        const pid_t child = pidIn(data() / "child");
        dialog.reset();
        // Checked without waiting: the script must be gone when the destructor returns. The
        // process it started is given a little time.
        QVERIFY(gone(script));
        QTRY_VERIFY(gone(child));
        QVERIFY(port.events().empty());
    }

    void aMediumNamedInWindows1252IsImportedUnderItsRealName() {
        // The byte C4 is "Ä" in Windows-1252, but followed by "r" it is no valid UTF-8. The escape
        // ends before "r" because that is no hexadecimal digit.
        const fs::path odd = media() / "\xC4rger";
        fs::create_directories(odd);
        // pwd records the folder the script runs in, and printf writes the first argument without
        // a newline, so it can be compared exactly, closing slash included.
        writeFile(odd / "dmr_imp.sh", "pwd > \"$2/where\"\nprintf %s \"$1\" > \"$2/source\"\n");
        ScriptedDialogue port;
        DataImportDialog dialog(sources(), data(), port);
        dialog.show();
        QCOMPARE(dialog.sources()->itemText(0), QStringLiteral("[-Ärger-]"));
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 5000);
        std::ifstream where(data() / "where");
        std::string line;
        std::getline(where, line);
        // The list shows the name decoded, while the script must get the raw bytes; a name
        // converted to UTF-8 on the way would not exist on disk.
        QCOMPARE(line, odd.string());
        std::ifstream source(data() / "source");
        QCOMPARE(std::string(std::istreambuf_iterator<char>(source), {}), odd.string() + "/");
        QVERIFY(port.events().empty());
    }
};

QTEST_MAIN(DataImportDialogTest)
#include "data_import_dialog_test.moc"
