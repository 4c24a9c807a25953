// The valuation module's windows driven through their widgets while they run modally: the
// list dialog, the regional price dialog and the object dialog, and command 115 of the main
// window. Every dialog is grabbed to PNG in the build folder for a look.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "core/base/scripted_dialogue.h"
#include "core/valuation/valuation_files.h"
#include "gui/shell/main_window.h"
#include "gui/valuation/tabbed_list.h"
#include "gui/valuation/valuation_windows.h"
#include "gui/modal_steps.h"

using namespace domora;
using namespace modal_steps;
using domora::gui::TabbedList;

namespace {

// Drives modal dialogs from inside their own event loops. A modal call returns only once its
// dialog has closed, so each step is registered with whenShown before the click or call that opens
// the dialog, and steps for inner dialogs are registered from within the list's step. TempDirs
// gives a test its own data, program and current folders and removes them at the end, so saved
// files can be checked without touching others. Texts seen in the dialogs are copied into locals,
// because the dialogs are gone when the module returns. The tests share the port, the help context
// and the caller widget.
class TempDirs {
public:
    TempDirs() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "domora-gui.XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer. The path
        // copies the result before tmpl goes out of scope.
        root_ = ::mkdtemp(tmpl.data());
        for (const char* d : {"data", "program", "current"})
            std::filesystem::create_directory(root_ / d);
    }
    ~TempDirs() {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ValuationPlaces places() const { return {root_ / "data", root_ / "program", root_ / "current"}; }

private:
    std::filesystem::path root_;
};

} // namespace

class ValuationWindowsTest : public QObject {
    Q_OBJECT

    ScriptedDialogue port;
    HelpContext help{0};
    QWidget caller;

private slots:
    // Qt Test calls this before each test function, so a message count covers one test only.
    void init() { port.clear(); }

    void theModuleThroughItsThreeDialogs() {
        TempDirs dirs;
        // The price file must be in the program folder before the module starts. The other tests
        // do without it, as they never open the regional prices.
        std::filesystem::copy_file(DOMORA_SOURCE_DIR "/data/DARODO.DAT",
                                   dirs.places().programDirectory / "DARODO.DAT");
        // A failed QVERIFY inside a step leaves only that lambda, and a step whose dialog never
        // opens does not run at all. The flags, checked after the module returns, reveal the
        // second case.
        bool listSeen = false, regionsSeen = false, editSeen = false, newSeen = false;
        QString firstLine, editTitle, regionTitle, editedLine, doubleClickEdited;
        int regionRows = 0;
        whenShown([&](QDialog& list) {
            listSeen = true;
            QCOMPARE(help.current(), 1053);
            QCOMPARE(list.windowTitle(), QStringLiteral("Objektliste"));
            QVERIFY(child<QRadioButton>(list, "111")->isChecked());
            QVERIFY(!child<QPushButton>(list, "131")->isEnabled());
            QVERIFY(!child<QPushButton>(list, "103")->isEnabled());
            QVERIFY(list.grab().save(pngPath("valuation_list_empty.png")));

            // Registered before the click on 104, because that click comes back only after the
            // regional dialog has closed; the list's new line can then be read right after it.
            whenShown(
                [&](QDialog& regions) {
                    regionsSeen = true;
                    regionTitle = regions.windowTitle();
                    auto* table = child<TabbedList>(regions, "101");
                    regionRows = table->topLevelItemCount();
                    QVERIFY(child<QRadioButton>(regions, "103")->isChecked());
                    QVERIFY(child<QRadioButton>(regions, "109")->isChecked());
                    QVERIFY(!child<QRadioButton>(regions, "105")->isEnabled());
                    QVERIFY(child<QRadioButton>(regions, "105")->isChecked());
                    click(regions, "102"); // by federal state
                    click(regions, "108"); // "sehr gut"
                    QVERIFY(regions.grab().save(pngPath("valuation_regional_prices.png")));
                    // The second row is made current and also selected explicitly, so that the
                    // choice is in place before button 1 is clicked.
                    table->setCurrentItem(table->topLevelItem(1));
                    table->topLevelItem(1)->setSelected(true);
                    click(regions, "1");
                },
                &list);
            click(list, "104");
            auto* table = child<TabbedList>(list, "110");
            QCOMPARE(table->topLevelItemCount(), 1);
            firstLine = table->lineText(0);

            whenShown(
                [&](QDialog& edit) {
                    editSeen = true;
                    editTitle = edit.windowTitle();
                    QVERIFY(!child<QLineEdit>(edit, "112")->isEnabled());
                    QVERIFY(!child<QRadioButton>(edit, "101")->isEnabled());
                    QVERIFY(child<QRadioButton>(edit, "105")->isChecked());
                    type(edit, "111", QStringLiteral("1.000"));
                    QVERIFY(edit.grab().save(pngPath("valuation_object_dialog.png")));
                    click(edit, "1");
                },
                &list);
            click(list, "131");
            editedLine = table->lineText(0);

            whenShown(
                [&](QDialog& added) {
                    newSeen = true;
                    type(added, "108", QStringLiteral("450"));
                    type(added, "109", QStringLiteral("0"));
                    click(added, "1"); // refused: a living area of 0
                    // The refused entry leaves the same dialog open, so the corrected fields are
                    // typed into it and button 1 is clicked again within this step.
                    QVERIFY(added.isVisible());
                    type(added, "109", QStringLiteral("120"));
                    type(added, "110", QStringLiteral("1975"));
                    type(added, "111", QStringLiteral("420"));
                    type(added, "113", QStringLiteral("Doppelgarage"));
                    click(added, "1");
                },
                &list);
            click(list, "132");
            QCOMPARE(table->topLevelItemCount(), 2);
            QVERIFY(!child<QLabel>(list, "115")->text().isEmpty());
            QVERIFY(list.grab().save(pngPath("valuation_list.png")));
            // A double click on the line that is not selected opens it for editing.
            QVERIFY(table->selectedRow() != 0);
            // Row 0 is known not to be selected here, so the edit dialog can open for it only if
            // the double click itself picks the line.
            whenShown(
                [&](QDialog& edit) {
                    doubleClickEdited = edit.windowTitle();
                    click(edit, "2");
                },
                &list);
            doubleClickRow(list, "110", 0);
            // Ends the list dialog and with it the blocking call below.
            click(list, "109");
        });
        gui::runValuationModule(&caller, dirs.places(), help, port, {});
        QVERIFY(listSeen && regionsSeen && editSeen && newSeen);
        QCOMPARE(help.current(), 0);
        QCOMPARE(regionTitle, QStringLiteral("Domora - Regionale Preis-Datenbank"));
        QVERIFY(regionRows >= 40);
        // Only the start and the end of the line are compared; the fields between them are left
        // open.
        QVERIFY2(firstLine.startsWith(QStringLiteral("Sehr gut\t1982\t600\t150\t")),
                 qPrintable(firstLine));
        QVERIFY(firstLine.endsWith(QStringLiteral(" (Darodo Ø)")));
        QCOMPARE(editTitle, QStringLiteral("Objekt bearbeiten"));
        QCOMPARE(doubleClickEdited, QStringLiteral("Objekt bearbeiten"));
        // The dot in 1.000 groups thousands. The second figure fits 1,000,000 / 150 =
        // 6,666.666..., cut after two decimals; rounding would give 6.666,67.
        QVERIFY2(editedLine.contains(QStringLiteral("\t1.000\t6.666,66\t")),
                 qPrintable(editedLine));
        QCOMPARE(port.messageTexts().size(), size_t{1}); // the living area of 0
        // Reads the catalogue back from disk, which shows that the module saved both objects and
        // not just displayed them. The object added last stands at index 1.
        const LoadedCatalog saved =
            loadCatalog(dirs.places().dataDirectory / std::string(kCatalogFileName));
        QCOMPARE(saved.status, LoadStatus::Ok);
        QCOMPARE(saved.catalog.list(PropertyKind::House).items.size(), size_t{2});
        QCOMPARE(saved.catalog.list(PropertyKind::House).items[1].remark.text(),
                 std::string("Doppelgarage"));
    }

    void theCloseBoxEndsTheModuleAndSaves() {
        TempDirs dirs;
        whenShown([&](QDialog& list) {
            click(list, "114");
            QVERIFY(child<QRadioButton>(list, "114")->isChecked());
            // QDialog answers its window's close box with reject(), so this takes the same path as
            // the user's click.
            list.reject();
        });
        gui::runValuationModule(&caller, dirs.places(), help, port, {});
        QVERIFY(std::filesystem::exists(dirs.places().dataDirectory / "OBJEKT.DAT"));
    }

    void command115AndToolButton3OpenTheModule() {
        TempDirs dirs;
        Workspace ws;
        ws.dataDirectory = dirs.places().dataDirectory;
        gui::MainWindow w(ws);
        QVERIFY(w.action(Command::Valuation)->isEnabled());
        QVERIFY(w.toolBarAction(3)->isEnabled());
        QString opened;
        whenShown([&](QDialog& d) {
            // The name is copied while the dialog exists and compared after it has closed.
            opened = d.objectName();
            click(d, "109");
        });
        // trigger() runs the connected slot directly and so returns only after the step has closed
        // the dialog; opened is filled by then.
        w.toolBarAction(3)->trigger();
        QCOMPARE(opened, QStringLiteral("OBJEKTLISTE"));
        QVERIFY(std::filesystem::exists(ws.dataDirectory / "OBJEKT.DAT"));
    }
};

// Supplies a main() with the QApplication that widgets need before they can be created.
QTEST_MAIN(ValuationWindowsTest)
#include "valuation_windows_test.moc"
