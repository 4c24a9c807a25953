// The conditions library as the credit dialogs use it: loaded from its file with dlopen, its
// entry points found by name and by the ordinal table, its dialogs driven by control numbers
// while they run modally. The lender's values land in the credit record the caller passes.
// Every dialog is grabbed to PNG in the build folder for a look.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "core/base/byte_stream.h"
#include "core/credit/building_savings_credit.h"
#include "core/credit/life_insurance_credit.h"
#include "core/credit/mortgage_credit.h"
#include "core/valuation/valuation_files.h"
#include "dmr_data/dmr_data.h"
#include "gui/modal_steps.h"

using namespace domora;
using namespace modal_steps;

namespace {

using ShowTheDatabase = void (*)(unsigned char*, void**, const char*);
using NoArguments = void (*)();
// The library's list is its own class: seen from here, the Qt tree it is.
using TabbedList = QTreeWidget;

// Turns a record into the bytes writeBody emits, so one string comparison covers all the fields it
// writes, not just those a test thinks to name.
template <class T> std::string bodyOf(const T& credit) {
    ByteOutput out;
    credit.writeBody(out);
    return out.data();
}

} // namespace

// Qt Test runs the slots in declaration order between initTestCase and cleanupTestCase. They share
// one loaded library and one temporary directory, while each test builds its own credit record.
class DmrDataLibraryTest : public QObject {
    Q_OBJECT

    void* library = nullptr;
    // The first argument works both ways. Going in it selects the dialog (1 mortgage, 2 building
    // society, 3 life insurer); coming back it is the outcome, 1 for taken and 2 for cancelled or
    // refused.
    ShowTheDatabase show = nullptr;
    std::filesystem::path dir;
    std::string path; // the data directory with its '/'

private slots:
    void initTestCase() {
        // RTLD_NOW resolves the library's functions at load, so an unresolved one fails here and
        // not in the middle of a dialog. RTLD_LOCAL keeps its names out of the global scope, which
        // is why the tests fetch each one with dlsym.
        library = dlopen(DOMORA_DMR_DATA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        show = reinterpret_cast<ShowTheDatabase>(dlsym(library, "SHOWTHEDATABASE"));
        QVERIFY(show);
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable buffer and not a literal.
        std::string tmpl = (std::filesystem::temp_directory_path() / "dmr-data.XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        path = dir.string() + "/";
        std::filesystem::copy_file(DOMORA_SOURCE_DIR "/data/dmr_db.dat", dir / "dmr_db.dat");
    }
    void cleanupTestCase() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the slot.
        std::filesystem::remove_all(dir, ec);
        // The library stays loaded, as in the program, until the process ends.
    }

    void exportsTheFourEntryPointsAndTheirOrdinalTable() {
        const auto* table =
            static_cast<const DmrDataEntry*>(dlsym(library, "DMR_DATA_ENTRIES"));
        QVERIFY(table);
        // The order matters: position i must hold the name with ordinal i + 1, so
        // OBJEKTEVERGLEICHEN is 1 and SHOWMYSELFDATABASE is 4.
        const char* names[] = {"OBJEKTEVERGLEICHEN", "SHOWMYSELF", "SHOWTHEDATABASE",
                               "SHOWMYSELFDATABASE"};
        for (unsigned i = 0; i < DMR_DATA_ENTRY_COUNT; ++i) {
            QCOMPARE(table[i].ordinal, i + 1);
            QCOMPARE(QString::fromLatin1(table[i].name), QString::fromLatin1(names[i]));
            // Both routes must lead to the same address, so a caller using the ordinal and one
            // using the name reach the same function.
            QCOMPARE(reinterpret_cast<void*>(table[i].function), dlsym(library, names[i]));
        }
        // Nothing else of ours is exported: every other defined name is the toolchain's or a
        // C++ name of the libraries it was built against.
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                        QStringLiteral(DOMORA_DMR_DATA_LIBRARY)});
        QVERIFY(nm.waitForFinished());
        QStringList plain;
        for (const QString& line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n')) {
            // A line of nm reads "address type name", so the third space-separated section is the
            // name. The empty piece after the last newline yields an empty name and is dropped
            // below.
            const QString name = line.section(QLatin1Char(' '), 2);
            // The leading underscore filters out mangled C++ names (_Z...) and toolchain symbols
            // such as _init.
            if (!name.isEmpty() && !name.startsWith(QLatin1Char('_')))
                plain << name;
        }
        plain.sort();
        QCOMPARE(plain, (QStringList{"DMR_DATA_ENTRIES", "OBJEKTEVERGLEICHEN", "SHOWMYSELF",
                                     "SHOWMYSELFDATABASE", "SHOWTHEDATABASE"}));
    }

    // Button 218 of the mortgage dialog: the lender's values go into the working copy.
    void aMortgageTakesTheLendersValues() {
        MortgageCredit credit;
        credit.payoutAmount = 250000;
        credit.loanAmount = 255000;
        QString title;
        QStringList firstLines;
        // The steps have to be queued before show() is called, because show() does not return
        // until the dialog is closed. They run inside that call.
        whenShown([&](QDialog& d) {
            title = d.windowTitle();
            QCOMPARE(d.objectName(), QStringLiteral("350"));
            QVERIFY(child<QRadioButton>(d, "303")->isChecked());
            // The OK button stays disabled until a row is chosen, so pick() has to come before the
            // click on it.
            QVERIFY(!child<QPushButton>(d, "1")->isEnabled());
            click(d, "304"); // by effective rate
            auto* list = child<TabbedList>(d, "302");
            // Read after the switch to the effective rate, so these are the lines in their new
            // order.
            for (int i = 0; i < 3; ++i)
                firstLines << lineText(list, i);
            pick(d, "302", 0);
            QVERIFY(d.grab().save(pngPath("dmr_data_350.png")));
            click(d, "1");
        });
        // Mortgage in and "taken" out are both 1. The values checked in the record below are what
        // show that a lender was really copied.
        unsigned char kind = 1;
        void* record = &credit;
        show(&kind, &record, path.c_str());
        QCOMPARE(int(kind), 1);
        QCOMPARE(title, QStringLiteral("Hypothekendarlehen mit Stand vom 15.06.1995"));
        // The cheapest effective rate first: 7,45 % for five years with Havelland.
        QVERIFY2(firstLines[0].startsWith(QStringLiteral("Alsterblick Hypothekenbank\t5\t100,00\t7,20\t7,45")) ||
                     firstLines[0].startsWith(QStringLiteral("Havelland Kreditbank\t5\t96,00\t6,50\t7,45")),
                 qPrintable(firstLines.join('|')));
        // Rates are held in hundredths of a percent and terms in months: 7,45 % becomes 745, five
        // years become 60.
        QCOMPARE(credit.trueEffectiveRate, 745);
        QCOMPARE(credit.fixedRateMonths, 60);
        QCOMPARE(credit.payoutAmount, 250000); // what the lender does not give stays
        QCOMPARE(credit.loanAmount, 255000);
    }

    // Four settlements a year make the interest and repayment periods 12 / 4 = 3 months, while the
    // instalment period stays at one month.
    void aMortgageWithFourSettlementsGetsThreeMonthPeriods() {
        MortgageCredit credit;
        whenShown([&](QDialog& d) {
            auto* list = child<TabbedList>(d, "302");
            // The row is searched by the lender's name because its position depends on the sort
            // order of the list.
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (lineText(list, i).startsWith(QStringLiteral("Elbufer Realkredit"))) {
                    pick(d, "302", i);
                    break;
                }
            click(d, "1");
        });
        unsigned char kind = 1;
        void* record = &credit;
        show(&kind, &record, path.c_str());
        QCOMPARE(int(kind), 1);
        QCOMPARE(credit.interestPeriod, 3);
        QCOMPARE(credit.repaymentPeriod, 3);
        QCOMPARE(credit.instalmentPeriod, 1);
        QCOMPARE(credit.nominalRate, 760);
        // A payout of 98,00 % in hundredths, like the nominal rate of 7,60 % above it.
        QCOMPARE(credit.payoutRate, 9800);
        QCOMPARE(credit.feesRate, 25);
        QCOMPARE(credit.otherCosts, 250);
        QCOMPARE(credit.fixedRateMonths, 120);
    }

    void cancellingLeavesTheRecordAsItWasAndReturns2() {
        MortgageCredit credit;
        const std::string before = bodyOf(credit);
        whenShown([&](QDialog& d) {
            // A row is chosen first, so the test shows that choosing alone writes nothing to the
            // record; that takes the OK button or a double click.
            pick(d, "302", 2);
            click(d, "2");
        });
        unsigned char kind = 1;
        void* record = &credit;
        show(&kind, &record, path.c_str());
        QCOMPARE(int(kind), 2);
        QVERIFY(bodyOf(credit) == before);
    }

    void aBuildingSocietyAndALifeInsurerByDoubleClick() {
        BuildingSavingsCredit society;
        whenShown([&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("351"));
            QVERIFY(d.grab().save(pngPath("dmr_data_351.png")));
            auto* list = child<TabbedList>(d, "302");
            // The signal is emitted directly, which spares working out where the row lies on
            // screen. No button is clicked afterwards: the double click both chooses the row and
            // closes the dialog.
            emit list->itemDoubleClicked(list->topLevelItem(1), 0);
        });
        unsigned char kind = 2;
        // The record crosses the interface as a bare pointer, so its real type has to match the
        // kind passed with it.
        void* record = &society;
        show(&kind, &record, path.c_str());
        QCOMPARE(int(kind), 1);
        QCOMPARE(society.buildingSociety.text(), std::string("Bausparkasse Elbufer"));
        QCOMPARE(society.tariff.text(), std::string("Schnellspar"));
        QCOMPARE(society.loanRate, 400);

        LifeInsuranceCredit insurance;
        whenShown([&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("352"));
            QVERIFY(d.grab().save(pngPath("dmr_data_352.png")));
            pick(d, "302", 3);
            click(d, "1");
        });
        // The previous call left its outcome in kind, so it must be set again before each request.
        kind = 3;
        record = &insurance;
        show(&kind, &record, path.c_str());
        QCOMPARE(int(kind), 1);
        QCOMPARE(insurance.nominalRate, 700);
        QCOMPARE(insurance.instalmentPeriod, 3);
        QCOMPARE(insurance.termYears, 25);
    }

    // The credit dialog asks again while the list is open: the open dialog comes to the front,
    // and a second list is refused.
    void aSecondRequestWhileOpenBringsTheOpenDialogForward() {
        const auto front = reinterpret_cast<NoArguments>(dlsym(library, "SHOWMYSELFDATABASE"));
        const auto frontComparison = reinterpret_cast<NoArguments>(dlsym(library, "SHOWMYSELF"));
        QVERIFY(front && frontComparison);
        front(); // nothing open: nothing happens
        frontComparison();
        MortgageCredit credit;
        // The steps store what they see in locals outside the lambda, and the checks follow once
        // the outer show() has returned and the dialog is gone.
        int secondKind = 0;
        bool stillOpen = false;
        whenShown([&](QDialog& d) {
            front();
            // The nested request has its own record and kind, so its refusal cannot be confused
            // with the outcome of the outer one. It must return at once with 2, because no steps
            // are queued for a second dialog.
            MortgageCredit other;
            unsigned char kind = 1;
            void* record = &other;
            show(&kind, &record, path.c_str());
            secondKind = kind;
            stillOpen = d.isVisible();
            click(d, "2");
        });
        unsigned char kind = 1;
        void* record = &credit;
        show(&kind, &record, path.c_str());
        QCOMPARE(secondKind, 2);
        QVERIFY(stillOpen);
        QCOMPARE(int(kind), 2);
    }

    void aMissingFileShowsAnEmptyListAndBadArgumentsCancel() {
        MortgageCredit credit;
        // Starts at -1 so that a 0 afterwards proves the steps ran and counted an empty list.
        int rows = -1;
        whenShown([&](QDialog& d) {
            rows = child<TabbedList>(d, "302")->topLevelItemCount();
            click(d, "1"); // disabled: nothing chosen
            QVERIFY(d.isVisible());
            click(d, "2");
        });
        unsigned char kind = 1;
        void* record = &credit;
        // This subdirectory is never created, so there is no data file to open. The dialog still
        // appears and can be cancelled.
        const std::string nowhere = (dir / "none").string() + "/";
        show(&kind, &record, nowhere.c_str());
        QCOMPARE(rows, 0);
        QCOMPARE(int(kind), 2);
        // Kind 7 belongs to no dialog. No steps are queued for this call or the next, so both must
        // come back without opening anything.
        kind = 7;
        show(&kind, &record, path.c_str());
        QCOMPARE(int(kind), 2);
        kind = 1;
        // Here the kind is valid and the pointer to the record is null, which must also end as a
        // cancel.
        void* none = nullptr;
        show(&kind, &none, path.c_str());
        QCOMPARE(int(kind), 2);
    }

    void theComparisonOfDmrObjDat() {
        const auto compare = reinterpret_cast<NoArguments>(dlsym(library, "OBJEKTEVERGLEICHEN"));
        QVERIFY(compare);
        // OBJEKTEVERGLEICHEN takes no path and works with dmr_obj.dat in the current directory.
        // The test therefore moves into its temporary directory for the call and back again
        // afterwards.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        bool added = false;
        QString average, title;
        whenShown([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("W o h n u n g e n"));
            // With no objects entered there is no average to show, so its label is hidden.
            QVERIFY(!child<QLabel>(d, "582")->isVisible());
            // Switches from flats to houses; the title read next and the list index 1 checked at
            // the end both follow from this.
            click(d, "588");
            title = d.windowTitle();
            // Queued before the click on 771, which opens the second dialog modally. The outer
            // dialog is passed along because it is itself the active modal one at this moment.
            whenShown(
                [&](QDialog& object) {
                    added = true;
                    QCOMPARE(object.windowTitle(), QStringLiteral("Objektdaten"));
                    QVERIFY(child<QRadioButton>(object, "592")->isChecked());
                    QVERIFY(!child<QLineEdit>(object, "597")->isEnabled());
                    click(object, "593"); // a plot: the plot area opens, the living area closes
                    QVERIFY(child<QLineEdit>(object, "597")->isEnabled());
                    QVERIFY(!child<QLineEdit>(object, "598")->isEnabled());
                    // Back to a house, which opens the living area again; a disabled field would
                    // not take the keys typed next.
                    click(object, "592");
                    type(object, "598", QStringLiteral("140"));
                    type(object, "599", QStringLiteral("1"));
                    // The average is the price per area: 490.000 / 140 = 3.500 DM.
                    type(object, "600", QStringLiteral("490.000"));
                    type(object, "601", QStringLiteral("Siedlungshaus mit Garten"));
                    QVERIFY(object.grab().save(pngPath("dmr_data_590.png")));
                    click(object, "1");
                },
                &d);
            click(d, "771");
            // The click on 771 returns only when the object dialog has closed, so the label
            // already counts the new house.
            average = child<QLabel>(d, "582")->text();
            pick(d, "581", 0);
            QVERIFY(d.grab().save(pngPath("dmr_data_580.png")));
            click(d, "1");
        });
        compare();
        std::filesystem::current_path(before);
        QVERIFY(added);
        QCOMPARE(title, QStringLiteral("H ä u s e r"));
        QCOMPARE(average, QStringLiteral("3.500 DM"));
        const LoadedComparison saved = loadComparisonObjects(dir / "dmr_obj.dat");
        QCOMPARE(saved.status, LoadStatus::Ok);
        QCOMPARE(saved.lists.lists[1].objects.items.size(), size_t{1});
        // The sum adds prices per area and not purchase prices, so the single house contributes
        // 3500 and not 490000.
        QCOMPARE(saved.lists.lists[1].priceSum, 3500);
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(DmrDataLibraryTest)
#include "dmr_data_library_test.moc"
