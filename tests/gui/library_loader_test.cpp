// The conditions library is loaded by file name from the data directory, else from the
// program's directory, with its two entry points looked up by name; a fake library built
// by the tests stands in for it.

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "core/credit/building_savings_credit.h"
#include "core/credit/life_insurance_credit.h"
#include "core/credit/mortgage_credit.h"
#include "gui/platform/library_loader.h"

using namespace domora;
using namespace domora::gui;

namespace fs = std::filesystem;

class LibraryLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void aMissingLibraryIsTriedAgainOnTheNextRequest() {
        QTemporaryDir data;
        ConditionsLibrary library([&] { return fs::path(data.path().toStdString()); }, {});
        MortgageCredit m;
        bool open = false;
        const std::string path = data.path().toStdString() + "/";
        QVERIFY(!fetchLenderConditions(&library, open, CreditKind::Mortgage, &m, path));
        QVERIFY(!library.loaded());
        QCOMPARE(m.nominalRate, 800);
        fs::copy_file(FAKE_DMR_DATA, fs::path(path) / ConditionsLibrary::kFileName);
        QVERIFY(fetchLenderConditions(&library, open, CreditKind::Mortgage, &m, path));
        QVERIFY(library.loaded());
        QCOMPARE(m.nominalRate, 725);
        QVERIFY(!open);
    }

    void writesIntoTheCreditOfEachKind() {
        ConditionsLibrary library({}, fs::path(FAKE_DMR_DATA).parent_path());
        bool open = false;
        BuildingSavingsCredit b;
        QVERIFY(fetchLenderConditions(&library, open, CreditKind::BuildingSavings, &b, "/d/"));
        QCOMPARE(b.loanRate, 425);
        LifeInsuranceCredit l;
        const LifeInsuranceCredit before = l;
        // The fake answers "cancelled" for a life insurance: nothing to show again.
        QVERIFY(!fetchLenderConditions(&library, open, CreditKind::LifeInsurance, &l, "/d/"));
        QCOMPARE(l.nominalRate, before.nominalRate);
    }

    void anOpenDatabaseIsBroughtToTheFront() {
        ConditionsLibrary library({}, fs::path(FAKE_DMR_DATA).parent_path());
        QVERIFY(library.ensureLoaded());
        bool open = true;
        MortgageCredit m;
        QVERIFY(!fetchLenderConditions(&library, open, CreditKind::Mortgage, &m, "/d/"));
        QCOMPARE(m.nominalRate, 800);
        SharedLibrary same;
        QVERIFY(same.open(FAKE_DMR_DATA));
        auto* calls = reinterpret_cast<int (*)()>(same.symbol("FAKE_SHOWMYSELF_CALLS"));
        QVERIFY(calls);
        QCOMPARE(calls(), 1);
    }

    void onlyPathsAreLoadedAndMissingNamesAreNull() {
        SharedLibrary library;
        // A bare name would make dlopen search the system's library path.
        QVERIFY(!library.open("libdmr_data.so"));
        QVERIFY(!library.open("/nonexistent/libdmr_data.so"));
        QVERIFY(library.open(FAKE_DMR_DATA));
        QVERIFY(library.symbol("SHOWTHEDATABASE"));
        QVERIFY(!library.symbol("NOT_AN_EXPORT"));
        library.close();
        QVERIFY(!library.symbol("SHOWTHEDATABASE"));
    }
};

QTEST_MAIN(LibraryLoaderTest)
#include "library_loader_test.moc"
