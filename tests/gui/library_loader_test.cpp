// The conditions library is loaded by file name from the data directory, else from lib/ of the
// program's installation, never from the current folder, with its two entry points looked up by
// name; a fake library built by the tests stands in for it.

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <optional>

#include "core/credit/building_savings_credit.h"
#include "core/credit/life_insurance_credit.h"
#include "core/credit/mortgage_credit.h"
#include "gui/platform/library_loader.h"

using namespace domora;
using namespace domora::gui;

namespace fs = std::filesystem;

namespace {

// A tree laid out as an installation: ROOT/bin (the program's folder), ROOT/share/domora, and,
// when asked, the fake library in ROOT/lib.
struct FakeInstallation {
    explicit FakeInstallation(bool withLibrary = true) {
        fs::create_directories(root() / "bin");
        fs::create_directories(root() / "share/domora");
        fs::create_directories(root() / "lib");
        if (withLibrary)
            fs::copy_file(FAKE_DMR_DATA, library());
    }
    fs::path root() const { return dir.path().toStdString(); }
    fs::path bin() const { return root() / "bin"; }
    fs::path library() const { return root() / "lib" / ConditionsLibrary::kFileName; }
    QTemporaryDir dir;
};

// Runs in another current folder until the end of its scope.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& to) : before_(fs::current_path()) {
        fs::current_path(to);
    }
    ~CurrentFolder() { fs::current_path(before_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path before_;
};

enum class From { Nowhere, DataFolder, Installation };

} // namespace

Q_DECLARE_METATYPE(From)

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

    // The current folder always holds a library; it is never the one loaded.
    void whereTheLibraryIsLoadedFrom_data() {
        QTest::addColumn<QString>("dataPath"); // "ABS": an absolute folder holding the library
        QTest::addColumn<bool>("installed");   // the installation's lib/ holds the library
        QTest::addColumn<From>("from");
        QTest::newRow("absolute data folder first") << "ABS" << true << From::DataFolder;
        QTest::newRow("absolute data folder alone") << "ABS" << false << From::DataFolder;
        QTest::newRow("no data folder: installation") << "" << true << From::Installation;
        QTest::newRow("no data folder, none installed") << "" << false << From::Nowhere;
        QTest::newRow("relative data folder: installation") << "trel" << true << From::Installation;
        QTest::newRow("relative data folder, none installed") << "trel" << false << From::Nowhere;
        QTest::newRow("dot data folder") << "./" << false << From::Nowhere;
    }
    void whereTheLibraryIsLoadedFrom() {
        QFETCH(QString, dataPath);
        QFETCH(bool, installed);
        QFETCH(From, from);
        const FakeInstallation installation(installed);
        QTemporaryDir current, data;
        const fs::path cwd = current.path().toStdString();
        fs::copy_file(FAKE_DMR_DATA, cwd / ConditionsLibrary::kFileName);
        fs::create_directories(cwd / "trel");
        fs::copy_file(FAKE_DMR_DATA, cwd / "trel" / ConditionsLibrary::kFileName);
        const fs::path absolute = fs::path(data.path().toStdString()) / "";
        fs::copy_file(FAKE_DMR_DATA, absolute / ConditionsLibrary::kFileName);
        const fs::path dataDirectory =
            dataPath == "ABS" ? absolute : fs::path(dataPath.toStdString());

        const CurrentFolder inside(cwd);
        ConditionsLibrary library([&] { return dataDirectory; }, installation.bin());
        QCOMPARE(library.ensureLoaded(), from != From::Nowhere);
        const fs::path expected = from == From::DataFolder ? absolute / ConditionsLibrary::kFileName
                                  : from == From::Installation ? installation.library()
                                                               : fs::path();
        QCOMPARE(QString::fromStdString(library.file().string()),
                 QString::fromStdString(expected.string()));
    }

    void writesIntoTheCreditOfEachKind() {
        const FakeInstallation installation;
        ConditionsLibrary library({}, installation.bin());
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
        const FakeInstallation installation;
        ConditionsLibrary library({}, installation.bin());
        QVERIFY(library.ensureLoaded());
        bool open = true;
        MortgageCredit m;
        QVERIFY(!fetchLenderConditions(&library, open, CreditKind::Mortgage, &m, "/d/"));
        QCOMPARE(m.nominalRate, 800);
        SharedLibrary same;
        QVERIFY(same.open(installation.library()));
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
