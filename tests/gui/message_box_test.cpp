// The product's message box: its texts keep their line breaks, a lone carriage return too.

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "core/report/printer_choice.h"
#include "gui/forms/message_box_dialogue.h"

using namespace domora;

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void aCarriageReturnBreaksTheLine() {
        gui::MessageBoxDialogue port;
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
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
