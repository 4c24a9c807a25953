// The person and property wizards run end to end through their real windows, driven by
// the object names (control numbers) of the widgets, and the two entry views with their
// edit button. Every page and both views are grabbed to PNG in the build folder
// ("wizard_pages/") for a look.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "core/plan/area_selector.h"
#include "core/plan/person_wizard.h"
#include "core/plan/property_wizard.h"
#include "gui/forms/dialog_host.h"
#include "gui/views/person_entry_view.h"
#include "gui/views/property_entry_view.h"
#include "gui/views/record_wizards.h"

using namespace domora;
using namespace domora::gui;

namespace {

QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(DOMORA_BINARY_DIR "/wizard_pages");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Answers the next message boxes in order by clicking the button with the given text, and
// keeps what each box said.
class BoxAnswerer : public QObject {
public:
    QStringList texts;
    QStringList titles;

    void answer(QStringList clicks) {
        clicks_ = std::move(clicks);
        QTimer::singleShot(0, this, &BoxAnswerer::poll);
    }

private:
    void poll() {
        if (clicks_.isEmpty())
            return;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(5, this, &BoxAnswerer::poll);
            return;
        }
        texts << box->text();
        titles << box->windowTitle();
        const QString click = clicks_.takeFirst();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == click)
                target = b;
        if (target)
            target->click();
        else
            box->reject();
        QTimer::singleShot(5, this, &BoxAnswerer::poll);
    }
    QStringList clicks_;
};

// The wizard window that shows, and what a user does in it.
class Window {
public:
    static DialogHost* host() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<DialogHost*>(w); h && h->isVisible())
                return h;
        return nullptr;
    }
    template <class T> static T* find(int control) {
        DialogHost* h = host();
        T* w = h ? h->findChild<T*>(QString::number(control)) : nullptr;
        if (!w)
            qWarning("no widget %d", control);
        return w;
    }
    static void type(int control, const QString& text) {
        QLineEdit* edit = find<QLineEdit>(control);
        edit->selectAll();
        edit->del();
        edit->insert(text);
    }
    static QString text(int control) { return find<QLineEdit>(control)->text(); }
    static void tick(int control, bool on) { find<QCheckBox>(control)->setChecked(on); }
    // A click on the button's circle (its centre may lie beyond a short text).
    static void choose(int control) {
        QRadioButton* radio = find<QRadioButton>(control);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    static void press(PageButton b) { QTest::mouseClick(host()->button(b), Qt::LeftButton); }
    static QString title() { return host()->windowTitle(); }
    static void grab(const QString& name) { QVERIFY(host()->grab().save(pngPath(name))); }
};

// Runs `script` once the wizard window shows; a window the script leaves open is cancelled
// so that a failed check cannot hang the test.
void whenShown(std::function<void()> script) {
    QTimer::singleShot(0, [script = std::move(script)] {
        script();
        if (DialogHost* h = Window::host())
            h->reject();
    });
}

using C = PersonControl;
using P = PropertyControl;

} // namespace

class RecordWizardsTest : public QObject {
    Q_OBJECT

    HelpContext help{1028};

private slots:
    void personWizardForTwoEarners() {
        FinancingPlan plan;
        QStringList titles;
        whenShown([&] {
            using W = Window;
            W::grab(QStringLiteral("person_690_buyer_empty"));
            W::type(C::Surname, QStringLiteral("Muster"));
            W::type(C::FirstName, QStringLiteral("Erika"));
            W::type(C::Street, QStringLiteral("Hauptstraße 12"));
            W::type(C::Postcode, QStringLiteral("50667"));
            W::type(C::City, QStringLiteral("Köln"));
            W::type(C::BirthDate, QStringLiteral("3.4.58"));
            W::type(C::Phone, QStringLiteral("0221 / 12 34 56"));
            W::type(C::ChildAllowances, QStringLiteral("1"));
            W::choose(C::TwoEarners);
            W::grab(QStringLiteral("person_690_buyer"));
            W::press(PageButton::Next);
            titles << W::title();
            QCOMPARE(W::find<QLabel>(C::PersonHeading)->text(), QStringLiteral("Miterwerber"));
            QCOMPARE(W::text(C::Surname), QStringLiteral("Muster"));
            QCOMPARE(W::text(C::FirstName), QString());
            QCOMPARE(W::text(C::Postcode), QStringLiteral("50667"));
            QVERIFY(!W::find<QRadioButton>(C::Single)->isVisible());
            QVERIFY(W::host()->button(PageButton::Back)->isVisible());
            W::type(C::FirstName, QStringLiteral("Max"));
            W::type(C::BirthDate, QStringLiteral("12.11.56"));
            W::grab(QStringLiteral("person_690_cobuyer"));
            W::press(PageButton::Next);
            titles << W::title();
            W::type(C::MonthlySalary, QStringLiteral("4.200"));
            W::type(C::CoSalaryMonths, QStringLiteral("12"));
            W::type(C::CoMonthlySalary, QStringLiteral("9000"));
            W::type(C::CapitalIncome, QStringLiteral("1500"));
            W::press(PageButton::Calc);
            QCOMPARE(W::text(C::YearlySalary), QStringLiteral("54.600"));
            QCOMPARE(W::text(C::CoYearlySalary), QStringLiteral("108.000"));
            QCOMPARE(W::text(C::TotalIncome), QStringLiteral("164.100 "));
            W::grab(QStringLiteral("person_711"));
            W::press(PageButton::Next);
            titles << W::title();
            QCOMPARE(W::find<QLabel>(C::InsuranceHeading)->text(),
                     QStringLiteral("Weitere Angaben:  Erika Muster"));
            W::type(C::ChurchTaxRate, QStringLiteral("8"));
            W::grab(QStringLiteral("person_780_buyer"));
            W::press(PageButton::Next);
            titles << W::title();
            QCOMPARE(W::find<QLabel>(C::InsuranceHeading)->text(),
                     QStringLiteral("Weitere Angaben:  Max Muster"));
            QCOMPARE(W::text(C::PensionAmount), QStringLiteral("665"));
            QCOMPARE(W::text(C::UnemploymentAmount), QStringLiteral("247"));
            // Werbungskosten below the lump sum: the notice, then the lump sum.
            W::type(C::IncomeExpenses, QStringLiteral("1500"));
            BoxAnswerer box;
            box.answer({QStringLiteral("OK")});
            W::press(PageButton::Calc);
            QCOMPARE(box.texts, QStringList{QString::fromUtf8(kIncomeExpensesLumpSumText.data(),
                                                              kIncomeExpensesLumpSumText.size())});
            QCOMPARE(box.titles, QStringList{QStringLiteral("Hinweis")});
            QCOMPARE(W::text(C::IncomeExpenses), QStringLiteral("2.000"));
            W::grab(QStringLiteral("person_780_cobuyer"));
            W::press(PageButton::Next);
            titles << W::title();
            W::type(C::FirstExpenseRow + 1, QStringLiteral("1.150"));
            W::type(C::FirstExpenseRow + 4, QStringLiteral("900"));
            W::type(C::FirstExpenseRow + 13, QStringLiteral("4000"));
            W::press(PageButton::Calc);
            QCOMPARE(W::text(C::TotalExpenses), QStringLiteral("28.600 "));
            W::grab(QStringLiteral("person_730"));
            W::press(PageButton::Next);
            titles << W::title();
            W::type(C::CashNow, QStringLiteral("60.000"));
            W::type(C::BuildingSavings, QStringLiteral("35.000"));
            W::press(PageButton::Calc);
            W::grab(QStringLiteral("person_760"));
            QVERIFY(W::host()->button(PageButton::Ok)->isVisible());
            QVERIFY(!W::host()->button(PageButton::Next)->isVisible());
            W::press(PageButton::Ok);
        });
        std::unique_ptr<PersonRecord> out =
            runPersonWizard(plan.selection(DataArea::Person), "Familie Muster", help, nullptr);
        QCOMPARE(titles, (QStringList{
                             QStringLiteral("Familie Muster - Seite 2 von 7"),
                             QStringLiteral("Familie Muster - Seite 3 von 7"),
                             QStringLiteral("Familie Muster - Seite 4 von 7"),
                             QStringLiteral("Familie Muster - Seite 5 von 7"),
                             QStringLiteral("Familie Muster - Seite 6 von 7"),
                             QStringLiteral("Familie Muster - Seite 7 von 7"),
                         }));
        QVERIFY(out);
        QCOMPARE(out->buyer.city.text(), std::string("Köln"));
        QCOMPARE(out->buyer.familyStatus, FamilyStatus::MarriedTwoEarners);
        QCOMPARE(out->buyer.birthDate, MonthDate::fromDayMonthYear(3, 4, 1958));
        QCOMPARE(out->buyer.childAllowances.value(), 100);
        QCOMPARE(out->buyer.churchTaxRate.value(), 800);
        QCOMPARE(out->coBuyer.firstName.text(), std::string("Max"));
        QCOMPARE(out->coBuyer.incomeExpenses.value(), 2000);
        QCOMPARE(out->totalIncome.value(), 164100);
        QCOMPARE(out->totalExpenses.value(), 28600);
        QCOMPARE(out->totalEquity.value(), 95000);
        QCOMPARE(help.current(), 1028);
    }

    void personWizardForASingleBuyer() {
        FinancingPlan plan;
        QStringList titles;
        whenShown([&] {
            using W = Window;
            W::type(C::Surname, QStringLiteral("Schmidt"));
            W::type(C::FirstName, QStringLiteral("Anna"));
            titles << W::title();
            W::press(PageButton::Next);
            titles << W::title();
            W::type(C::MonthlySalary, QStringLiteral("3.800"));
            W::type(C::RentalIncome, QStringLiteral("6000"));
            W::press(PageButton::Calc);
            W::grab(QStringLiteral("person_710"));
            for (int i = 0; i < 3; ++i) {
                W::press(PageButton::Next);
                titles << W::title();
            }
            W::press(PageButton::Ok);
        });
        std::unique_ptr<PlanEntry> entry =
            runNewEntryWizard(plan, DataArea::Person, "Anna", help, nullptr);
        QCOMPARE(titles, (QStringList{
                             QStringLiteral("Anna - Seite 1 von 5"),
                             QStringLiteral("Anna - Seite 2 von 5"),
                             QStringLiteral("Anna - Seite 3 von 5"),
                             QStringLiteral("Anna - Seite 4 von 5"),
                             QStringLiteral("Anna - Seite 5 von 5"),
                         }));
        QVERIFY(entry);
        QCOMPARE(entry->name, std::string("Anna"));
        const PersonRecord* r = std::get<std::unique_ptr<PersonRecord>>(entry->record).get();
        QCOMPARE(r->totalIncome.value(), 13 * 3800 + 6000);
        QVERIFY(plan.modified);
    }

    void f1AndCancel() {
        FinancingPlan plan;
        QList<int> asked;
        whenShown([] {
            QVERIFY(QTest::qWaitForWindowActive(Window::host()));
            QTest::keyClick(Window::find<QLineEdit>(C::Surname), Qt::Key_F1);
            Window::type(C::Surname, QStringLiteral("Schmidt"));
            Window::press(PageButton::Cancel);
        });
        QVERIFY(!runNewEntryWizard(plan, DataArea::Person, "Anna", help, nullptr,
                                   [&](int context) { asked << context; }));
        QCOMPARE(asked, QList<int>{PersonHelp::Personal});
        QVERIFY(!plan.modified);
        QCOMPARE(help.current(), 1028);
    }

    void propertyWizardForBuyingWithRental() {
        FinancingPlan plan;
        QStringList titles;
        whenShown([&] {
            using W = Window;
            W::grab(QStringLiteral("property_400_empty"));
            W::type(P::Street, QStringLiteral("Seeweg 3"));
            W::type(P::Postcode, QStringLiteral("82319"));
            W::type(P::City, QStringLiteral("Starnberg"));
            W::choose(P::TwoFamilyHouse);
            W::choose(P::Buy);
            W::grab(QStringLiteral("property_400"));
            W::press(PageButton::Next);
            titles << W::title();
            W::type(P::PlotArea, QStringLiteral("650"));
            W::type(P::LivingArea, QStringLiteral("180"));
            W::type(P::CompletionDate, QStringLiteral("05/1990"));
            W::type(P::PurchaseDate, QStringLiteral("03/1990"));
            W::type(P::StudyArea, QStringLiteral("15"));
            W::tick(P::RentalPlanned, true);
            // Bought before it was finished: refused, the purchase date focused.
            BoxAnswerer box;
            box.answer({QStringLiteral("OK")});
            W::press(PageButton::Calc);
            QCOMPARE(box.texts, QStringList{QStringLiteral("Kauf vor Fertigstellung!")});
            QCOMPARE(box.titles, QStringList{QStringLiteral("Fehler")});
            QCOMPARE(W::host()->focusWidget(), W::find<QWidget>(P::PurchaseDate));
            W::type(P::PurchaseDate, QStringLiteral("9/1990"));
            W::type(P::MoveInDate, QStringLiteral("10/1990"));
            W::press(PageButton::Calc);
            QCOMPARE(W::title(), QStringLiteral("Zweifamilienhaus Starnberg - Seite 2 von 5"));
            QCOMPARE(W::text(P::ComparisonRent), QStringLiteral("2.520,00"));
            W::grab(QStringLiteral("property_410"));
            W::press(PageButton::Next);
            titles << W::title();
            // Completed 05/1990, bought 1990: all but 2,5 % on offer.
            QVERIFY(!W::find<QRadioButton>(P::Linear25)->isEnabled());
            QVERIFY(W::find<QRadioButton>(P::Linear20)->isEnabled());
            QVERIFY(W::find<QRadioButton>(P::DecliningOld)->isEnabled());
            QVERIFY(W::find<QRadioButton>(P::DecliningNew)->isEnabled());
            QVERIFY(W::find<QRadioButton>(P::Linear20)->isChecked());
            W::type(P::RentedArea, QStringLiteral("70"));
            W::choose(P::DecliningNew);
            W::press(PageButton::Calc);
            QCOMPARE(W::text(P::MonthlyRent), QStringLiteral("980,00"));
            W::grab(QStringLiteral("property_460"));
            W::press(PageButton::Next);
            titles << W::title();
            W::type(P::PurchasePrice, QStringLiteral("300000"));
            W::press(PageButton::Calc);
            QCOMPARE(W::text(P::TransferTax), QStringLiteral("6.000"));
            QCOMPARE(W::text(P::BrokerFee), QStringLiteral("10.350"));
            QCOMPARE(W::text(P::NotaryFee), QStringLiteral("4.500"));
            QCOMPARE(W::text(P::TotalCosts), QStringLiteral("320.850 "));
            QCOMPARE(W::text(P::LendingValue), QStringLiteral("240.000 "));
            W::grab(QStringLiteral("property_420"));
            W::press(PageButton::Next);
            titles << W::title();
            W::type(P::FirstUpkeepRow + 1, QStringLiteral("2.400"));
            W::type(P::FirstUpkeepRow + 7, QStringLiteral("80"));
            W::type(P::FirstUpkeepRow + 6, QStringLiteral("12"));
            W::press(PageButton::Calc);
            QCOMPARE(W::text(P::TotalUpkeep), QStringLiteral("3.360 "));
            W::grab(QStringLiteral("property_470"));
            W::press(PageButton::Ok);
        });
        std::unique_ptr<PropertyRecord> out = runPropertyWizard(
            plan.selection(DataArea::Property), "Zweifamilienhaus Starnberg", help, nullptr);
        // Page 2 counts again once it has read "Vermietung geplant".
        QCOMPARE(titles, (QStringList{
                             QStringLiteral("Zweifamilienhaus Starnberg - Seite 2 von 4"),
                             QStringLiteral("Zweifamilienhaus Starnberg - Seite 3 von 5"),
                             QStringLiteral("Zweifamilienhaus Starnberg - Seite 4 von 5"),
                             QStringLiteral("Zweifamilienhaus Starnberg - Seite 5 von 5"),
                         }));
        QVERIFY(out);
        QCOMPARE(out->propertyType, PropertyType::TwoFamilyHouse);
        QCOMPARE(out->goal, Goal::Buy);
        QCOMPARE(out->purchaseDate, MonthDate::fromMonthYear(9, 1990));
        QCOMPARE(out->depreciationMethod, DepreciationMethod::DecliningNew);
        QCOMPARE(out->rentedArea.value(), 70);
        QCOMPARE(out->totalCosts.value(), 320850);
        QCOMPARE(out->totalUpkeep.value(), 3360);
    }

    void propertyWizardForBuilding() {
        FinancingPlan plan;
        whenShown([&] {
            using W = Window;
            W::type(P::Street, QStringLiteral("Am Hang 7"));
            W::press(PageButton::Next);
            QVERIFY(!W::find<QLineEdit>(P::PurchaseDate)->isEnabled());
            QVERIFY(!W::find<QLabel>(P::PurchaseDateCaption)->isEnabled());
            W::type(P::PlotArea, QStringLiteral("800"));
            W::type(P::LivingArea, QStringLiteral("140"));
            W::type(P::CompletionDate, QStringLiteral("06/1981"));
            W::tick(P::RentalPlanned, true);
            W::press(PageButton::Next);
            // Completed 06/1981: only 2,0 % on offer.
            QVERIFY(!W::find<QRadioButton>(P::Linear25)->isEnabled());
            QVERIFY(W::find<QRadioButton>(P::Linear20)->isEnabled());
            QVERIFY(!W::find<QRadioButton>(P::DecliningOld)->isEnabled());
            QVERIFY(!W::find<QRadioButton>(P::DecliningNew)->isEnabled());
            // Part of the home rented out, and no move-in date: refused.
            W::type(P::RentedArea, QStringLiteral("60"));
            BoxAnswerer box;
            box.answer({QStringLiteral("OK")});
            W::press(PageButton::Next);
            QCOMPARE(box.texts, QStringList{QStringLiteral(
                                    "Bei Eigennutzung muß das Einzugsdatum angegeben sein!")});
            W::type(P::RentedArea, QStringLiteral("140"));
            W::press(PageButton::Next);
            W::type(P::LandPrice, QStringLiteral("120.000"));
            W::type(P::BuildingCosts, QStringLiteral("380.000"));
            W::type(P::SiteCosts, QStringLiteral("18.000"));
            W::press(PageButton::Calc);
            QCOMPARE(W::text(P::BuildTotalCosts), QStringLiteral("526.340 "));
            W::grab(QStringLiteral("property_440"));
            W::press(PageButton::Next);
            W::press(PageButton::Ok);
        });
        std::unique_ptr<PropertyRecord> out =
            runPropertyWizard(plan.selection(DataArea::Property), "Neubau", help, nullptr);
        QVERIFY(out);
        QCOMPARE(out->goal, Goal::Build);
        QCOMPARE(out->lendingValue.value(), 400000);
    }

    void personEntryViewEditsTheEntry() {
        FinancingPlan plan;
        AreaSelector selector(plan, DataArea::Person);
        auto record = std::make_unique<PersonRecord>();
        record->buyer.firstName.setText("Erika");
        record->buyer.surname.setText("Muster");
        record->buyer.street.setText("Hauptstraße 12");
        record->buyer.postcode = 50667;
        record->buyer.city.setText("Köln");
        record->buyer.familyStatus = FamilyStatus::MarriedOneEarner;
        record->coBuyerPersonalPending = 0;
        record->coBuyer.firstName.setText("Max");
        record->coBuyer.surname.setText("Muster");
        record->coBuyer.street.setText("Hauptstraße 12");
        record->coBuyer.postcode = 50667;
        record->coBuyer.city.setText("Köln");
        record->totalIncome = 54600;
        record->totalExpenses = 28600;
        record->totalEquity = 95000;
        selector.addEntry(makeEntry("Familie Muster", std::move(record)));

        int editedCount = 0;
        PersonEntryView view(plan, QStringLiteral("Familie Muster"), help,
                             [&](std::unique_ptr<PersonRecord> edited) {
                                 ++editedCount;
                                 selector.replaceEntry("Familie Muster",
                                                       OwnedRecord(std::move(edited)));
                             });
        view.resize(380, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.windowTitle(), QStringLiteral("Familie Muster"));
        QCOMPARE(view.helpContext(), 1028);
        const auto label = [&](const char* name) {
            return view.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(label("buyerName"), QStringLiteral("Erika Muster"));
        QCOMPARE(label("buyerPlace"), QStringLiteral("50667  Köln"));
        QCOMPARE(label("coBuyerName"), QStringLiteral("Max Muster"));
        QVERIFY(view.findChild<QLabel*>(QStringLiteral("coBuyerName"))->isVisible());
        QCOMPARE(label("income"), QStringLiteral("54.600"));
        QCOMPARE(label("equity"), QStringLiteral("95.000"));
        QVERIFY(view.grab().save(pngPath(QStringLiteral("person_view"))));

        // Cancel: nothing handed on.
        whenShown([] { Window::press(PageButton::Cancel); });
        QTest::mouseClick(view.editButton(), Qt::LeftButton);
        QCOMPARE(editedCount, 0);

        // OK after making the buyer single: the view follows the edited record.
        whenShown([] {
            QCOMPARE(Window::text(C::Surname), QStringLiteral("Muster"));
            Window::choose(C::Single);
            BoxAnswerer box; // the co-buyer was filled in: the status change asks
            box.answer({QStringLiteral("OK")});
            Window::press(PageButton::Next);
            QCOMPARE(box.texts.size(), 1);
            for (int i = 0; i < 3; ++i)
                Window::press(PageButton::Next);
            Window::press(PageButton::Ok);
        });
        QTest::mouseClick(view.editButton(), Qt::LeftButton);
        QCOMPARE(editedCount, 1);
        QVERIFY(!view.findChild<QLabel*>(QStringLiteral("coBuyerName"))->isVisible());
        QCOMPARE(label("income"), QStringLiteral("0"));
        QVERIFY(view.grab().save(pngPath(QStringLiteral("person_view_single"))));
    }

    void propertyEntryViewEditsTheEntry() {
        FinancingPlan plan;
        AreaSelector selector(plan, DataArea::Property);
        auto record = std::make_unique<PropertyRecord>();
        record->goal = Goal::Buy;
        record->propertyType = PropertyType::House;
        record->street.setText("Seeweg 3");
        record->postcode = 82319;
        record->city.setText("Starnberg");
        record->completionDate = MonthDate::fromMonthYear(5, 1990);
        record->moveInDate = MonthDate::fromMonthYear(10, 1990);
        record->plotArea = 650;
        record->livingArea = 180;
        record->totalCosts = 320850;
        record->lendingValue = 240000;
        selector.addEntry(makeEntry("Haus am See", std::move(record)));

        std::unique_ptr<PropertyRecord> received;
        PropertyEntryView view(
            plan, QStringLiteral("Haus am See"), help,
            [&](std::unique_ptr<PropertyRecord> edited) { received = std::move(edited); });
        view.resize(380, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.helpContext(), 1029);
        const auto label = [&](const char* name) {
            return view.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(label("objectCaption"), QStringLiteral("Kaufobjekt:"));
        QCOMPARE(label("type"), QStringLiteral("Einfamilienhaus"));
        QCOMPARE(label("place"), QStringLiteral("82319 Starnberg"));
        QCOMPARE(label("completion"), QStringLiteral("05/1990"));
        QCOMPARE(label("livingArea"), QStringLiteral("180"));
        QCOMPARE(label("totalCosts"), QStringLiteral("320.850"));
        QVERIFY(view.grab().save(pngPath(QStringLiteral("property_view"))));

        whenShown([] {
            QCOMPARE(Window::text(P::Street), QStringLiteral("Seeweg 3"));
            Window::type(P::Street, QStringLiteral("Seeweg 5"));
            Window::press(PageButton::Cancel);
        });
        QTest::mouseClick(view.editButton(), Qt::LeftButton);
        QVERIFY(!received);
    }
};

QTEST_MAIN(RecordWizardsTest)
#include "record_wizards_test.moc"
