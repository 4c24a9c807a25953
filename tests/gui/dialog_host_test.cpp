// A small two-page wizard built through the generic host and driven by the object names
// of its widgets, as a user would drive it. Both pages are grabbed to PNG in the build
// folder for a look.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

#include "core/forms/wizard_run.h"
#include "gui/forms/dialog_host.h"
#include "gui/forms/form_view.h"
#include "gui/forms/message_box_dialogue.h"

using namespace domora;
using domora::gui::DialogHost;
using domora::gui::MessageBoxDialogue;

namespace {

// The one record that both pages read and write. In the amounts and the postcode, -1 stands for
// nothing entered yet, which keeps an entered 0 distinct from it.
struct DemoRecord {
    std::string surname;
    std::string firstName;
    std::int32_t postcode = -1;
    std::string city;
    MonthDate birthDate;
    bool insured = false;
    // Counts from 0 and is the distance from radio button 701: "verheiratet, ein Verdiener" is
    // 702, so it is stored as 1.
    int familyStatus = 0;
    // In hundredths, so that half salaries stay whole numbers: 100 is shown as 1,00, and an input
    // of 12,5 is stored as 1250.
    std::int32_t salaryMonths = 100;
    std::int32_t monthlySalary = -1;
    std::int32_t yearlySalary = -1;
    std::int32_t otherIncome = -1;
    std::int32_t totalIncome = -1;
};

class PersonalPage : public WizardPage<DemoRecord> {
public:
    // The numbers are page 1 of 2, which appear in the window title, and help topic 2000, which is
    // current while the page is shown.
    PersonalPage(WizardEnv& env, DemoRecord& r) : WizardPage(env, r, 1, 2, 2000) {}
    std::span<const ControlSpec> controls() const override { return kControls; }
    PageButtons buttons() const override { return {.next = true}; }
    // Reads the fields from top to bottom and stops at the first one that is refused, so the user
    // gets one message and the focus lands on that field. Returning false keeps the page open.
    // Fields read before the refused one are already in the record by then.
    bool accept() override {
        Fields& f = fields();
        DemoRecord& r = record();
        if (!f.readRequiredText(691, r.surname) || !f.readRequiredText(692, r.firstName) ||
            !f.readPostcode(694, r.postcode, -1))
            return false;
        f.readOptionalText(695, r.city, "");
        // An empty date is allowed and stored as MonthDate(-1); only an entry that cannot be read
        // as a date stops the page.
        if (!f.readOptionalDate(696, DateForm::DayMonthYear2, r.birthDate, MonthDate(-1)))
            return false;
        r.insured = f.isChecked(700);
        r.familyStatus = form().checkedRadio(701, 703) - 701;
        return true;
    }
    // Defined further down, because creating an IncomePage needs that class to be complete.
    std::unique_ptr<WizardPageBase> makeNext() override;

protected:
    // The opposite direction of accept(). After "back" the page is filled from the record again,
    // so input returns in its normal form: 4711 comes back as 04711 and 1.5.60 as 01.05.60.
    void showFields() override {
        Fields& f = fields();
        const DemoRecord& r = record();
        f.showText(691, r.surname);
        f.showText(692, r.firstName);
        f.showPostcode(694, r.postcode);
        f.showText(695, r.city);
        f.showDate(696, DateForm::DayMonthYear2, r.birthDate);
        form().setChecked(700, r.insured);
        form().checkRadio(701 + r.familyStatus, 701, 703);
    }

private:
    // Static because controls() hands out a span, which owns nothing and must not outlive the
    // array. Each number has to agree with the one used in accept() and showFields(). The common
    // group 701 ties the three radio buttons together, and the array size must follow when an
    // entry is added.
    static constexpr std::array<ControlSpec, 11> kControls{{
        {.number = 706, .kind = ControlKind::Heading, .label = "Erwerber"},
        {.number = 691, .kind = ControlKind::Text, .label = "Name:", .row = 1, .widthChars = 28},
        {.number = 692, .kind = ControlKind::Text, .label = "Vorname:", .row = 2, .widthChars = 28},
        {.number = 694, .kind = ControlKind::Postcode, .label = "PLZ:", .row = 3},
        {.number = 695, .kind = ControlKind::Text, .label = "Ort:", .row = 4, .widthChars = 28},
        {.number = 696,
         .kind = ControlKind::Date,
         .label = "Geburtsdatum:",
         .row = 5,
         .widthChars = 9},
        {.number = 700,
         .kind = ControlKind::CheckBox,
         .label = "sozialversicherungspflichtig",
         .row = 6},
        {.number = 707,
         .kind = ControlKind::Caption,
         .label = "Familienstand:",
         .row = 7,
         .cells = 1},
        {.number = 701, .kind = ControlKind::Radio, .label = "ledig", .row = 7, .group = 701},
        {.number = 702,
         .kind = ControlKind::Radio,
         .label = "verheiratet, ein Verdiener",
         .row = 8,
         .group = 701},
        {.number = 703,
         .kind = ControlKind::Radio,
         .label = "verheiratet, zwei Verdiener",
         .row = 9,
         .group = 701},
    }};
};

class IncomePage : public WizardPage<DemoRecord> {
public:
    IncomePage(WizardEnv& env, DemoRecord& r) : WizardPage(env, r, 2, 2, 2002) {}
    std::span<const ControlSpec> controls() const override { return kControls; }
    // These flags decide which buttons are visible: 1, 10 and 12 here, while page 1 shows 11
    // instead.
    PageButtons buttons() const override { return {.ok = true, .back = true, .calc = true}; }
    // Runs for the compute button as well as for OK, so it both checks the page and brings the
    // total up to date.
    bool accept() override {
        Fields& f = fields();
        DemoRecord& r = record();
        constexpr auto limit = NumberLimit::BelowTenMillion;
        // Empty fields take their defaults, 100 for the number of salaries and 0 for the amounts.
        // The yearly salary comes after its two factors because it is computed from them: 1250
        // times 3000, divided by 100 as the first factor is in hundredths, gives 37.500.
        if (!f.readOptionalNumber(711, 2, r.salaryMonths, 100, limit) ||
            !f.readOptionalNumber(712, 0, r.monthlySalary, 0, limit) ||
            !f.readComputedNumber(713, 0, r.salaryMonths, r.monthlySalary,
                                  Computation::perHundred(), r.yearlySalary, limit) ||
            !f.readOptionalNumber(720, 0, r.otherIncome, 0, limit))
            return false;
        // Reached only when all fields were read, so the -1 of an amount not yet entered cannot
        // slip into the sum.
        r.totalIncome = r.yearlySalary + r.otherIncome;
        showTotal();
        return true;
    }

protected:
    void showFields() override {
        Fields& f = fields();
        const DemoRecord& r = record();
        f.showNumber(711, 2, r.salaryMonths);
        f.showNumber(712, 0, r.monthlySalary);
        f.showNumber(713, 0, r.yearlySalary);
        f.showNumber(720, 0, r.otherIncome);
        showTotal();
    }

private:
    // The style is switched on for the total alone and off again at once, since it would otherwise
    // apply to the fields shown after it. In this style 37500 appears as "37.500 " with a space at
    // the end.
    void showTotal() {
        setComputedStyle(true);
        fields().showNumber(721, 0, record().totalIncome);
        setComputedStyle(false);
    }
    static constexpr std::array<ControlSpec, 6> kControls{{
        {.number = 711,
         .kind = ControlKind::Number,
         .label = "Anzahl der Monatsgehälter:",
         .row = 0,
         .widthChars = 6,
         .decimals = 2},
        {.number = 712,
         .kind = ControlKind::Number,
         .label = "Monatsgehalt (brutto):",
         .unit = "DM",
         .row = 1,
         .widthChars = 10},
        {.number = 713,
         .kind = ControlKind::Number,
         .label = "Jahresgehalt (brutto):",
         .unit = "DM",
         .row = 2,
         .widthChars = 10},
        {.number = 720,
         .kind = ControlKind::Number,
         .label = "Sonstige Einkünfte *:",
         .unit = "DM",
         .row = 3,
         .widthChars = 10},
        {.number = 721,
         .kind = ControlKind::Total,
         .label = "Summe der Einkünfte:",
         .unit = "DM",
         .row = 4,
         .widthChars = 10},
        {.number = 722,
         .kind = ControlKind::Caption,
         .label = "* diese Einkommensarten werden bei der Liquiditätsauswertung berücksichtigt.",
         .row = 5,
         .cells = 3},
    }};
};

// The next page gets the same environment and the same record by reference, so input of both pages
// gathers in one place and is still there after going back.
std::unique_ptr<WizardPageBase> PersonalPage::makeNext() {
    return std::make_unique<IncomePage>(env(), record());
}

// Answers the next message box by clicking the button with the given text, and keeps
// what the box showed.
class BoxAnswerer : public QObject {
public:
    QString text;
    QString title;
    QStringList buttons;
    QStringList shortcuts; // the mnemonics of the buttons
    // Counts the boxes answered, so a test can tell that exactly one appeared.
    int seen = 0;

    // Has to be called before the action that opens the box, because that action blocks until the
    // box is closed. The timer then fires within the box's own event loop. With this object as
    // receiver, a pending timer ends when the object is destroyed.
    void clickNext(const QString& buttonText) {
        click_ = buttonText;
        QTimer::singleShot(0, this, &BoxAnswerer::poll);
    }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet when the timer first fires, so the search is repeated every 10
        // ms.
        if (!box) {
            QTimer::singleShot(10, this, &BoxAnswerer::poll);
            return;
        }
        ++seen;
        text = box->text();
        title = box->windowTitle();
        // Only the button texts start afresh. The shortcuts add up from box to box, so a test that
        // compares them uses a new object for each box.
        buttons.clear();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            buttons << b->text();
            if (!b->shortcut().isEmpty())
                shortcuts << b->shortcut().toString();
            if (b->text() == click_)
                target = b;
        }
        // "<Return>" and "<Escape>" press the key instead of a button, to test which answer the
        // box ties to it. Any other text that matches no button closes the box, so a wrong label
        // fails a comparison instead of blocking the test for good.
        if (target)
            target->click();
        else if (click_ == QLatin1String("<Return>"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (click_ == QLatin1String("<Escape>"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->reject();
    }
    QString click_;
};

QString pngPath(const char* name) {
    return QStringLiteral(DOMORA_BINARY_DIR "/") + QLatin1String(name);
}

} // namespace

// The wizard is built in layers: the environment refers to port and help, the run holds the first
// page with its record, and the host shows the run. The members are declared in that order, so the
// later ones, which use the earlier, are destroyed first.
class DialogHostTest : public QObject {
    Q_OBJECT

    MessageBoxDialogue port;
    // 1028 is the topic before the wizard starts. The pages put their own in its place, and the
    // tests expect 1028 back after OK as well as after cancelling.
    HelpContext help{1028};
    std::unique_ptr<WizardEnv> env;
    DemoRecord record;
    int recorded = 0;
    std::unique_ptr<WizardRun> run;
    std::unique_ptr<DialogHost> host;

    template <class T> T* find(const char* name) {
        T* w = host->findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("no widget named %s", name);
        return w;
    }
    // Types key by key, so that the length limit and the key handling of the field take part,
    // unlike with setText(). The field is emptied first because it may hold a value the page has
    // shown.
    void type(const char* name, const QString& text) {
        QLineEdit* edit = find<QLineEdit>(name);
        edit->clear();
        // QTest types ASCII only; other characters arrive as typed text.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // Asks whether the widget would be visible if the host were, which does not depend on the
    // state of the window itself.
    bool shown(const char* name) { return find<QWidget>(name)->isVisibleTo(host.get()); }
    // Gives page 1 input that accept() takes. The "ö" in the town goes through the branch for
    // characters outside ASCII, and 702 sets a family status other than the initial one.
    void fillPersonalPage() {
        type("691", QStringLiteral("Muster"));
        type("692", QStringLiteral("Erika"));
        type("694", QStringLiteral("4711"));
        type("695", QStringLiteral("Köln"));
        type("696", QStringLiteral("1.5.60"));
        find<QCheckBox>("700")->setChecked(true);
        QTest::mouseClick(find<QRadioButton>("702"), Qt::LeftButton);
    }

private slots:
    void init() {
        record = DemoRecord{};
        recorded = 0;
        // Replacing the environment destroys the previous one. That is possible only because
        // cleanup() has already removed the run whose page refers to it.
        env = std::make_unique<WizardEnv>(WizardEnv{port, help, "Familie Muster"});
        // The first hook counts how often the wizard records; the second is left empty.
        run = std::make_unique<WizardRun>(std::make_unique<PersonalPage>(*env, record),
                                          WizardHooks{[this] { ++recorded; }, {}});
        host = std::make_unique<DialogHost>(*run, port);
        host->show();
        // Mouse clicks, focus and pictures need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }
    void cleanup() {
        // The host goes first, as it was built on the run and refers to it.
        host.reset();
        run.reset();
    }

    void widgetsAreNamedByControlNumber() {
        QCOMPARE(host->windowTitle(), QStringLiteral("Familie Muster - Seite 1 von 2"));
        QVERIFY(find<QLineEdit>("691"));
        QCOMPARE(find<QLabel>("691_label")->text(), QStringLiteral("Name:"));
        QCOMPARE(find<QLabel>("706")->text(), QStringLiteral("Erwerber"));
        QCOMPARE(find<QLineEdit>("696")->alignment() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(find<QLineEdit>("691")->maxLength(), 63);
        QVERIFY(find<QRadioButton>("701")->isChecked());
        QVERIFY(shown("11") && shown("2"));
        // The buttons the page did not ask for are there but hidden. "Abbrechen" is shown although
        // buttons() does not mention it.
        QVERIFY(!shown("1") && !shown("10") && !shown("12"));
        QCOMPARE(find<QPushButton>("2")->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(host->focusWidget(), find<QWidget>("691"));
        QVERIFY(host->grab().save(pngPath("dialog_host_page1_empty.png")));
    }

    void missingInputAsksAndFocuses() {
        // The second field is filled and the first left empty, so the message and the focus must
        // belong to 691, the first field read.
        type("692", QStringLiteral("Erika"));
        BoxAnswerer box;
        box.clickNext(QStringLiteral("OK"));
        click("11");
        QCOMPARE(box.seen, 1);
        QCOMPARE(box.text, QStringLiteral("An dieser Stelle muß etwas eingegeben werden!"));
        QCOMPARE(box.title, QStringLiteral("Fehlende Eingabe"));
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(host->windowTitle(), QStringLiteral("Familie Muster - Seite 1 von 2"));
        QCOMPARE(host->focusWidget(), find<QWidget>("691"));
    }

    void wrongNumberSelectsTheFirstTwentyCharacters() {
        fillPersonalPage();
        click("11");
        // 26 characters, of which the selection after the message covers "1234567890abcdefghij".
        const QString typed = QStringLiteral("1234567890abcdefghijklmnop");
        type("712", typed);
        BoxAnswerer box;
        box.clickNext(QStringLiteral("OK"));
        click("12");
        QCOMPARE(box.title, QStringLiteral("Falsche Eingabe"));
        QVERIFY(box.text.endsWith(QStringLiteral(" ohne Komma und ohne Nachkommastellen.")));
        QCOMPARE(host->focusWidget(), find<QWidget>("712"));
        QCOMPARE(find<QLineEdit>("712")->selectedText(), typed.left(20));
    }

    void pagesSwapInOneWindow() {
        fillPersonalPage();
        QVERIFY(host->grab().save(pngPath("dialog_host_page1.png")));
        click("11");
        QCOMPARE(host->windowTitle(), QStringLiteral("Familie Muster - Seite 2 von 2"));
        QCOMPARE(record.surname, "Muster");
        QCOMPARE(record.postcode, 4711);
        QCOMPARE(record.familyStatus, 1);
        QVERIFY(record.insured);
        // The old page's widgets may be deleted already or only hidden, so either state is
        // accepted.
        QVERIFY(!host->findChild<QLineEdit*>(QStringLiteral("691")) ||
                !host->findChild<QLineEdit*>(QStringLiteral("691"))->isVisibleTo(host.get()));
        QVERIFY(shown("10") && shown("12") && shown("1") && !shown("11"));
        QCOMPARE(find<QLineEdit>("711")->text(), QStringLiteral("1,00"));

        type("711", QStringLiteral("12,5"));
        type("712", QStringLiteral("3000"));
        click("12");
        // The page rewrites its fields after computing: 12,5 gets its second decimal, and the
        // empty 720 becomes 0, the default from accept().
        QCOMPARE(find<QLineEdit>("711")->text(), QStringLiteral("12,50"));
        QCOMPARE(find<QLineEdit>("713")->text(), QStringLiteral("37.500"));
        QCOMPARE(find<QLineEdit>("720")->text(), QStringLiteral("0"));
        QCOMPARE(find<QLineEdit>("721")->text(), QStringLiteral("37.500 "));
        QVERIFY(find<QLineEdit>("721")->isReadOnly());
        QVERIFY(host->grab().save(pngPath("dialog_host_page2.png")));

        // Going back shows page 1 from the record, in the form the fields give it and not as it
        // was typed.
        click("10");
        QCOMPARE(host->windowTitle(), QStringLiteral("Familie Muster - Seite 1 von 2"));
        QCOMPARE(find<QLineEdit>("691")->text(), QStringLiteral("Muster"));
        QCOMPARE(find<QLineEdit>("694")->text(), QStringLiteral("04711"));
        QCOMPARE(find<QLineEdit>("696")->text(), QStringLiteral("01.05.60"));
        QVERIFY(find<QRadioButton>("702")->isChecked());
        QCOMPARE(help.current(), 2000);
    }

    void okEndsTheWizardAndRecords() {
        fillPersonalPage();
        click("11");
        type("712", QStringLiteral("4000"));
        click("1");
        QCOMPARE(host->result(), int(QDialog::Accepted));
        QVERIFY(!host->isVisible());
        QCOMPARE(recorded, 1);
        // Field 711 was left at 1,00, so the yearly salary is 100 times 4000 divided by 100, that
        // is 4000.
        QCOMPARE(record.yearlySalary, 4000);
        QCOMPARE(help.current(), 1028);
    }

    void f1AsksForThePagesHelpTopic() {
        QSignalSpy spy(host.get(), &DialogHost::helpRequested);
        // Only the active window has keyboard focus, which the key press on the field relies on.
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        QTest::keyClick(find<QLineEdit>("691"), Qt::Key_F1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2000);
    }

    void escapeCancelsTheWholeWizard() {
        fillPersonalPage();
        click("11");
        // Sent on page 2, when page 1 has already written its input to the record. What cancelling
        // withholds is the hook, so the count stays 0.
        QTest::keyClick(host.get(), Qt::Key_Escape);
        QCOMPARE(host->result(), int(QDialog::Rejected));
        QCOMPARE(run->outcome(), WizardOutcome::Cancelled);
        QCOMPARE(recorded, 0);
        QCOMPARE(help.current(), 1028);
    }

    void messageBoxesSpeakGerman() {
        struct Case {
            Buttons buttons;
            QStringList texts;
            QString click;
            Answer answer;
            // When set, the question goes through ask() with this default; otherwise through
            // message(), which takes none.
            std::optional<Answer> defaultAnswer; // asked with this default
        };
        const Case cases[] = {
            {Buttons::Ok, {"OK"}, "OK", Answer::Ok, {}},
            {Buttons::OkCancel, {"OK", "Abbrechen"}, "Abbrechen", Answer::Cancel, {}},
            {Buttons::YesNo, {"&Ja", "&Nein"}, "&Nein", Answer::No, {}},
            {Buttons::YesNoCancel, {"&Ja", "&Nein", "Abbrechen"}, "&Ja", Answer::Yes, {}},
            // Escape never answers yes where another answer is offered.
            {Buttons::OkCancel, {"OK", "Abbrechen"}, "<Escape>", Answer::Cancel, {}},
            {Buttons::YesNo, {"&Ja", "&Nein"}, "<Escape>", Answer::No, {}},
            {Buttons::YesNoCancel, {"&Ja", "&Nein", "Abbrechen"}, "<Escape>", Answer::Cancel, {}},
            // Enter gives the first answer, or the default a question asks for.
            {Buttons::YesNoCancel, {"&Ja", "&Nein", "Abbrechen"}, "<Return>", Answer::Yes, {}},
            {Buttons::YesNoCancel,
             {"&Ja", "&Nein", "Abbrechen"},
             "<Return>",
             Answer::No,
             Answer::No},
            {Buttons::YesNo, {"&Ja", "&Nein"}, "<Return>", Answer::No, Answer::No},
        };
        for (const Case& c : cases) {
            // A new answerer for each case, so that the shortcuts of earlier boxes are not counted
            // again.
            BoxAnswerer box;
            box.clickNext(c.click);
            const Answer a = c.defaultAnswer
                                 ? port.ask("Kredit 1 löschen?\n\r", "Velta - Domora", c.buttons,
                                            Icon::Question, *c.defaultAnswer)
                                 : port.message("Kredit 1 löschen?\n\r", "Velta - Domora",
                                                c.buttons, Icon::Question);
            // The order of the buttons depends on the style of the platform, so both lists are
            // sorted before they are compared.
            QStringList seen = box.buttons;
            QStringList expected = c.texts;
            seen.sort();
            expected.sort();
            QCOMPARE(seen, expected);
            // The text was passed with "\n\r" at its end; the box shows the line feed without the
            // carriage return.
            QCOMPARE(box.text, QStringLiteral("Kredit 1 löschen?\n"));
            QCOMPARE(box.title, QStringLiteral("Velta - Domora"));
            QVERIFY2(a == c.answer, qPrintable(c.click));
            if (c.texts.contains(QStringLiteral("&Ja"))) {
                box.shortcuts.sort();
                // Only "&Ja" and "&Nein" carry a mnemonic. "Abbrechen" has none, so a box with
                // three buttons still gives two shortcuts.
                QCOMPARE(box.shortcuts, (QStringList{"Alt+J", "Alt+N"}));
            }
        }
    }
};

QTEST_MAIN(DialogHostTest)
#include "dialog_host_test.moc"
