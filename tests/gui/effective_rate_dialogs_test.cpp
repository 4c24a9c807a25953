// The two effective-rate dialogs opened as the mortgage dialog will open them, driven by the
// object names of their widgets while they run modally. Both are grabbed to PNG in the
// build folder for a look.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/base/byte_stream.h"
#include "core/base/notation.h"
#include "core/base/scripted_dialogue.h"
#include "core/credit/rate_dialog.h"
#include "gui/credit/effective_rate_dialogs.h"

using namespace domora;
using domora::gui::runEffectiveRateDialog;
using domora::gui::runTrueEffectiveRateDialog;

namespace {

// Differs from the dialog's own context, 4001, so a context that was not restored would show up.
constexpr int kCallerHelp = 4002;

// The cancel tests compare these bytes with those of a fresh discountedMortgage(), so a change to
// any field written by writeBody is noticed.
std::string bodyOf(const MortgageCredit& credit) {
    ByteOutput out;
    credit.writeBody(out);
    return out.data();
}

// The values agree with each other: 95,00 % of a loan of 100000 pays out 95000 and leaves a
// disagio of 5000. The effective rate is 9,71 %. Change one and the expected figures in the tests
// change too.
MortgageCredit discountedMortgage() {
    MortgageCredit m;
    m.payoutAmount = 95000;
    m.financedAmount = 95000;
    m.loanAmount = 100000;
    m.payoutRate = 9500;
    m.disagio = 5000;
    m.effectiveRate = 971;
    return m;
}

QString pngPath(const char* name) {
    return QStringLiteral(DOMORA_BINARY_DIR "/") + QLatin1String(name);
}

// What the driver saw of the dialog while it ran.
struct Seen {
    // Held as copies, because the widgets are gone by the time the test compares them.
    QString title;
    QHash<QString, QString> texts;
    bool grabbed = false;
};

// Runs `drive` on the modal dialog once it shows; closes it with Cancel should the driver
// leave it open, so that a failing check cannot hang the test.
void whenShown(std::function<void(QDialog&)> drive) {
    // The timer fires once an event loop runs, normally the dialog's own. That is why whenShown is
    // called before the function that opens the dialog.
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // No modal dialog yet: queue the same steps again and let the event loop carry on.
            whenShown(drive);
            return;
        }
        drive(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Looks the widget up by object name and by type. A name that exists on a widget of another type
// counts as missing, gives the warning and returns null.
template <class T> T* child(QDialog& dialog, const char* name) {
    T* w = dialog.findChild<T*>(QLatin1String(name));
    if (!w)
        qWarning("no widget named %s", name);
    return w;
}

// Replaces the content through real key events, so the field reacts as it does to a user. An empty
// text just leaves the field blank.
void type(QDialog& dialog, const char* name, const QString& text) {
    QLineEdit* edit = child<QLineEdit>(dialog, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Finds push buttons only; the tests click radio buttons through QTest::mouseClick directly.
void click(QDialog& dialog, const char* name) {
    QTest::mouseClick(child<QPushButton>(dialog, name), Qt::LeftButton);
}

void keep(Seen& seen, QDialog& dialog, std::initializer_list<const char*> names) {
    seen.title = dialog.windowTitle();
    for (const char* name : names)
        seen.texts.insert(QLatin1String(name), child<QLineEdit>(dialog, name)->text());
}

} // namespace

// The port records messages and beeps, while help and caller stand in for the surroundings of the
// mortgage dialog. They outlive the single tests, so each dialog must hand the help context back
// as it found it.
class EffectiveRateDialogsTest : public QObject {
    Q_OBJECT

    ScriptedDialogue port;
    HelpContext help{kCallerHelp};
    QWidget caller;

private slots:
    // Runs before each test; otherwise beeps and messages of earlier tests would be counted again.
    void init() { port.clear(); }

    void pangvComputesTheNominalRateAndOkStoresIt() {
        MortgageCredit credit = discountedMortgage();
        Seen seen;
        int helpWhileOpen = 0;
        whenShown([&](QDialog& d) {
            helpWhileOpen = help.current();
            QVERIFY(child<QRadioButton>(d, "401")->isChecked());
            QCOMPARE(child<QLabel>(d, "303_label")->text(), QStringLiteral("Nominalzinssatz"));
            QVERIFY(child<QLineEdit>(d, "301")->isReadOnly());
            // The payout amount of 95000 stays fixed. At 96 % the loan becomes 95000 / 0,96 =
            // 98958 and the disagio 98958 - 95000 = 3958. The nominal rate is then solved for the
            // unchanged effective rate of 9,71 %.
            type(d, "305", QStringLiteral("96"));
            // Button 12 calculates and leaves the dialog open, so the results can be read before
            // button 1 stores them.
            click(d, "12");
            keep(seen, d, {"301", "302", "303", "305", "306", "307"});
            seen.grabbed = d.grab().save(pngPath("effective_rate_dialog_305.png"));
            click(d, "1");
        });
        QVERIFY(runEffectiveRateDialog(&caller, credit, help, port));
        QCOMPARE(seen.title, QStringLiteral("Effektivzins (PAngV)"));
        QCOMPARE(helpWhileOpen, 4001);
        QCOMPARE(seen.texts["303"], QStringLiteral("8,26"));
        QCOMPARE(seen.texts["305"], QStringLiteral("96,00"));
        QCOMPARE(seen.texts["301"], QStringLiteral("98.958"));
        QCOMPARE(seen.texts["306"], QStringLiteral("3.958"));
        QCOMPARE(seen.texts["307"], QStringLiteral("9,71"));
        QVERIFY(seen.grabbed);
        QCOMPARE(credit.nominalRate, 826);
        QCOMPARE(credit.loanAmount, 98958);
        QCOMPARE(help.current(), kCallerHelp);
        // A successful run neither beeps nor shows a message.
        QVERIFY(port.events().empty());
    }

    void pangvSolvesForThePayoutRateWithTheOtherRadio() {
        MortgageCredit credit = discountedMortgage();
        Seen seen;
        whenShown([&](QDialog& d) {
            type(d, "303", QStringLiteral("8,5"));
            // With this radio button the nominal rate is given and the payout rate is sought: 8,50
            // % leads to 96,94 %. The loan is then 95000 / 0,9694 = 97999, which leaves a disagio
            // of 2999.
            QTest::mouseClick(child<QRadioButton>(d, "403"), Qt::LeftButton);
            // There is no click on 12 beforehand, so OK has to calculate by itself before it
            // stores.
            click(d, "1");
        });
        QVERIFY(runEffectiveRateDialog(&caller, credit, help, port));
        QCOMPARE(credit.nominalRate, 850);
        QCOMPARE(credit.payoutRate, 9694);
        QCOMPARE(credit.disagio, 2999);
    }

    void pangvBeepsWithoutPayoutRateAndDisagioAndCancelKeepsTheCredit() {
        MortgageCredit credit = discountedMortgage();
        bool stayedOpen = false;
        whenShown([&](QDialog& d) {
            // Either of the two fields would be enough to work out the other. With both blank, OK
            // beeps without a message and keeps the dialog open.
            type(d, "305", QString());
            type(d, "306", QString());
            click(d, "1");
            stayedOpen = d.isVisible();
            click(d, "2");
        });
        QVERIFY(!runEffectiveRateDialog(&caller, credit, help, port));
        QVERIFY(stayedOpen);
        QCOMPARE(port.beepCount(), 1);
        QVERIFY(port.messageTexts().empty());
        QCOMPARE(bodyOf(credit), bodyOf(discountedMortgage()));
        QCOMPARE(help.current(), kCallerHelp);
    }

    void aMalformedNumberIsTheFieldFrameworksMessageAndFocus() {
        MortgageCredit credit = discountedMortgage();
        QWidget* focused = nullptr;
        QWidget* field = nullptr;
        whenShown([&](QDialog& d) {
            type(d, "306", QStringLiteral("5,5"));
            type(d, "305", QString());
            click(d, "12");
            field = child<QWidget>(d, "306");
            // Read while the dialog still exists. The two pointers are only compared later, not
            // followed. The steps end without closing the dialog, so whenShown rejects it and the
            // run returns false.
            focused = d.focusWidget();
        });
        QVERIFY(!runEffectiveRateDialog(&caller, credit, help, port));
        QCOMPARE(port.messageTexts().size(), size_t(1));
        QCOMPARE(port.events().back().caption, std::string("Falsche Eingabe"));
        QCOMPARE(focused, field);
    }

    void trueRateCountsTheCostsAndOkStoresThem() {
        MortgageCredit credit = discountedMortgage();
        Seen seen;
        whenShown([&](QDialog& d) {
            QCOMPARE(child<QLabel>(d, "308_label")->text(),
                     QStringLiteral("- für Notar u. Grundbucheintragung :"));
            // The four costs add up to 1000 + 500 + 250 + 1250 = 3000, which brings the total to
            // 103.000. The payout of 95000 is 92,23 % of that and the difference is 8.000.
            type(d, "303", QStringLiteral("1000"));
            type(d, "304", QStringLiteral("500"));
            type(d, "306", QStringLiteral("250"));
            type(d, "308", QStringLiteral("1250"));
            click(d, "12");
            keep(seen, d, {"301", "302", "303", "305", "309", "310", "311"});
            seen.grabbed = d.grab().save(pngPath("true_rate_dialog_306.png"));
            click(d, "1");
        });
        QVERIFY(runTrueEffectiveRateDialog(&caller, credit, help, port));
        QCOMPARE(seen.title, QStringLiteral("Effektivzins (wahr)"));
        QCOMPARE(seen.texts["301"], QStringLiteral("103.000"));
        QCOMPARE(seen.texts["303"], QStringLiteral("1.000"));
        QCOMPARE(seen.texts["305"], QStringLiteral("0"));
        QCOMPARE(seen.texts["309"], QStringLiteral("92,23"));
        QCOMPARE(seen.texts["310"], QStringLiteral("8.000"));
        QCOMPARE(seen.texts["311"], QStringLiteral("10,54"));
        QVERIFY(seen.grabbed);
        QCOMPARE(credit.otherCosts, 3000);
        QCOMPARE(credit.trueEffectiveRate, 1054);
        // The 103.000 exists in the dialog only: the costs are stored in otherCosts, while loan
        // and payout rate keep their values.
        QCOMPARE(credit.loanAmount, 100000);
        QCOMPARE(credit.payoutRate, 9500);
    }

    // A credit that still holds the record's default true rate (10,00 %) opens on its true
    // rate as it stands.
    void trueRateOpensOnTheCreditsRate() {
        MortgageCredit credit = discountedMortgage();
        // Guards the premise: discountedMortgage() does not set this field, so the record's
        // default must still be there.
        QCOMPARE(credit.trueEffectiveRate, 1000);
        QString opened;
        whenShown([&](QDialog& d) {
            opened = child<QLineEdit>(d, "311")->text();
            QVERIFY(d.grab().save(pngPath("true_rate_dialog_306_opened.png")));
            click(d, "2");
        });
        QVERIFY(!runTrueEffectiveRateDialog(&caller, credit, help, port));
        // Cancel left the credit unchanged, so the core calculation gets the same input as the
        // dialog had.
        const RateResult expected = mortgageTrueEffectiveRate(credit);
        QVERIFY(expected.ok());
        QCOMPARE(opened, QString::fromStdString(formatNumber(expected.hundredths, 2)));
        // Rules out that the field merely shows the stored default, which would not be the rate of
        // this credit.
        QVERIFY(opened != QStringLiteral("10,00"));
    }

    void trueRateCancelKeepsTheCredit() {
        MortgageCredit credit = discountedMortgage();
        whenShown([&](QDialog& d) {
            type(d, "303", QStringLiteral("1000"));
            click(d, "12");
            // Escape rejects a QDialog just as the Cancel button does, and the result already
            // calculated must be dropped with it.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QVERIFY(!runTrueEffectiveRateDialog(&caller, credit, help, port));
        QCOMPARE(bodyOf(credit), bodyOf(discountedMortgage()));
        QCOMPARE(help.current(), kCallerHelp);
    }
};

QTEST_MAIN(EffectiveRateDialogsTest)
#include "effective_rate_dialogs_test.moc"
