// The product's message box: its texts keep their line breaks, a lone carriage return too.
// Messages wrap at blanks: a value such as "localhost:20000" stays whole on its line, and no
// line is wider than the box shows it, so that the box breaks no line again. With
// DOMORA_SHOTS=DIR the boxes are saved there as pictures.

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "core/online/access_dialogs.h"
#include "core/report/printer_choice.h"
#include "gui/forms/message_box_dialogue.h"
#include "modal_driver.h"

using namespace domora;
using namespace domora::gui;

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void aCarriageReturnBreaksTheLine() {
        MessageBoxDialogue port;
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            QVERIFY(box->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/message_box_break.png")));
            box->accept();
        });
        port.message(kPrinterUnusableText, kPrinterUnusableCaption, Buttons::Ok, Icon::Exclamation);
        QCOMPARE(shown, QStringLiteral("Ich kann den gewählten Drucker nicht ansprechen\n"
                                       "bzw. sie haben keinen ausgewählt!"));
    }

    void wrapsAtBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("whole");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("tcp server")
            << QString::fromUtf8(kTcpServerText.data(), qsizetype(kTcpServerText.size()))
            << QStringList{"localhost:20000.", "NAME:PORT"} << false;
        QTest::newRow("path") << QStringLiteral(
            "Die Datei /home/anwender/.local/share/domora/Bilder/seite001.png konnte nicht "
            "geschrieben werden, der Datenträger ist voll oder schreibgeschützt.")
                              << QStringList{"/home/anwender/.local/share/domora/Bilder/seite001.png"}
                              << false;
        // Qt breaks these at blanks itself; the text stays as the product gives it.
        QTest::newRow("words") << QStringLiteral(
            "Werbungskostenpauschale ist höher als die eingegeben Werbungskosten. Pauschale "
            "wird übernommen.") << QStringList{} << true;
    }
    void wrapsAtBlanks() {
        QFETCH(QString, text);
        QFETCH(QStringList, whole);
        QFETCH(bool, unchanged);
        MessageBoxDialogue dialogue;
        QString shown;
        QStringList tooWide;
        ModalDriver driver;
        driver.then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            shown = box->text();
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            const QFontMetrics metrics(label->font());
            for (const QString& line : shown.split(QLatin1Char('\n')))
                if (metrics.horizontalAdvance(line) > label->contentsRect().width())
                    tooWide << line;
            if (const QByteArray dir = qgetenv("DOMORA_SHOTS"); !dir.isEmpty())
                box->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/message_") +
                                 QString::fromLatin1(QTest::currentDataTag()) +
                                 QStringLiteral(".png"));
            box->accept();
        });
        driver.start();
        dialogue.message(text.toStdString(), "Eingabefehler", Buttons::Ok, Icon::Exclamation);
        QVERIFY(driver.done());
        QCOMPARE(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')), text);
        if (unchanged)
            QCOMPARE(shown, text);
        else
            QVERIFY(shown.contains(QLatin1Char('\n')));
        for (const QString& value : whole)
            QVERIFY2(shown.contains(value), qPrintable(shown));
        // Lines filled here fit the box; only a value wider than the box stands out.
        if (!unchanged)
            for (const QString& line : tooWide)
                QVERIFY2(whole.contains(line), qPrintable(line));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
