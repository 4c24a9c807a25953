// "Exportieren..." in every evaluation window, each opened from the menu "Auswertung" on the
// sample plan: the file holds the core's table byte for byte, and the same bytes as domora-cli
// --csv on the same plan file. The follow-up window, opened from the credit course, shows the
// core's figures. Pictures of each window with its buttons.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/base/scripted_dialogue.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/evaluation_tables.h"
#include "core/evaluations/follow_up_view.h"
#include "core/plan/plan_file.h"
#include "core/views/course_tables.h"
#include "gui/evaluations/evaluation_windows.h"
#include "gui/evaluations/spreadsheet_export.h"
#include "gui/shell/financing_window.h"
#include "gui/shell/main_window.h"
#include "gui/views/course_windows.h"
#include "gui/views/follow_up_window.h"
#include "cli_process.h"
#include "modal_driver.h"

using namespace domora;
using namespace domora::gui;

namespace {



QByteArray bytesOf(const SpreadsheetTable& table) {
    return QByteArray::fromStdString(spreadsheetCsv(table));
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pictures go beside the build; at another screen scale their names say which.
void savePicture(QWidget* window, const QString& name) {
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    const QString prefix =
        scale.isEmpty() ? QString() : QStringLiteral("x%1_").arg(QString::fromLatin1(scale));
    QVERIFY(window->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/") + prefix + name +
                                QStringLiteral(".png")));
}

// The item of the menu bar's menu, both named as the user reads them (without the "&").
QAction* menuItem(MainWindow& main, const QString& menu, const QString& item) {
    for (QAction* m : main.menuBar()->actions())
        if (m->menu() && m->text().remove(QLatin1Char('&')) == menu)
            for (QAction* a : m->menu()->actions())
                if (a->text().remove(QLatin1Char('&')) == item)
                    return a;
    return nullptr;
}

template <class W> W* openedWindow(QObject& parent) {
    const QList<W*> windows = parent.findChildren<W*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

} // namespace

class SpreadsheetExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        domoraCliOutput({QStringLiteral("plan"), QStringLiteral("create"),
                   QStringLiteral(DOMORA_SOURCE_DIR "/data/sample-plan.json"), plan()});
        QVERIFY(QFile::exists(plan()));
        answerWithExportFile();
    }

    void cleanupTestCase() { setExportPathChooser({}); }

    void init() {
        workspace_ = std::make_unique<Workspace>();
        ScriptedDialogue ui;
        std::optional<PlanLists> lists = readPlanFile(plan().toStdString(), ui);
        QVERIFY(lists);
        workspace_->plan.replaceLists(std::move(*lists));
        workspace_->plan.name = "sample";
        workspace_->dataDirectory = dir_.path().toStdString();
        main_ = std::make_unique<MainWindow>(*workspace_);
        main_->financingWindow()->reloadAll();
        QFile::remove(exported());
        suggested_.clear();
    }

    void cleanup() {
        main_.reset();
        workspace_.reset();
    }

    void courseAndCreditTableExportEveryMonth() {
        CourseWindow* course = openCourse();
        QVERIFY(course);
        const auto* property =
            recordAs<PropertyRecord>(workspace_->plan.selection(DataArea::Property).current);
        const std::vector<std::int32_t> savings = yearlyTaxSavings(*taxInputsOf(*workspace_));
        const SpreadsheetTable expected = courseTable({workspace_->schedules, *property, savings});
        QCOMPARE(int(expected.rows.size()), courseScrollRange(workspace_->schedules).maximum + 5);
        clickExport(course, QStringLiteral("kreditverlauf.csv"));
        QCOMPARE(fileBytes(exported()), bytesOf(expected));
        savePicture(course, QStringLiteral("course_export"));

        for (QPushButton* b : course->findChildren<QPushButton*>(QStringLiteral("17")))
            if (b->property("schedule").toInt() == 2)
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
        auto* table = openedWindow<CreditTableWindow>(*course);
        QVERIFY(table);
        QCOMPARE(table->schedule(), 2);
        clickExport(table, QStringLiteral("kredit2.csv"));
        QCOMPARE(fileBytes(exported()), bytesOf(creditTable(workspace_->schedules, 2)));
        savePicture(table, QStringLiteral("credit_table_export"));
    }

    void followUpWindowShowsTheCoreFiguresAndExportsThem() {
        CourseWindow* course = openCourse();
        QVERIFY(course);
        auto* button = course->findChild<QPushButton*>(QStringLiteral("followUp"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Anschlussfinanzierung..."));
        QTest::mouseClick(button, Qt::LeftButton);
        auto* window = openedWindow<FollowUpWindow>(*course);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Anschlussfinanzierung"));

        const std::vector<FollowUpCredit> credits =
            followUpFinancing(workspace_->schedules, *pickedCredits(*workspace_));
        QVERIFY(!credits.empty());
        const FollowUpView view = followUpView(credits);
        QTableWidget* table = window->table();
        QCOMPARE(table->rowCount(), int(view.rows.size()));
        QCOMPARE(table->columnCount(), int(view.headings.size()));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Restschuld\nDM"));
        for (int r = 0; r < table->rowCount(); ++r) {
            const FollowUpViewRow& row = view.rows[std::size_t(r)];
            for (int c = 0; c < table->columnCount(); ++c)
                QCOMPARE(table->item(r, c)->text(),
                         QString::fromStdString(row.cells[std::size_t(c)]));
            QCOMPARE(table->item(r, 4)->font().bold(), row.estimated);
        }
        clickExport(window, QStringLiteral("anschlussfinanzierung.csv"));
        const QByteArray bytes = fileBytes(exported());
        QCOMPARE(bytes, bytesOf(followUpTable(credits)));
        QCOMPARE(bytes, domoraCliOutput({QStringLiteral("followup"), plan(), QStringLiteral("--csv")}));
        savePicture(window, QStringLiteral("follow_up"));

        // The button again shows the same window.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(course->findChildren<FollowUpWindow*>().size(), 1);

        // OK closes it and leaves the course open.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        QTRY_VERIFY(!openedWindow<FollowUpWindow>(*course));
        QVERIFY(main_->courseWindow());
    }

    void evaluationWindowsExportWhatTheCommandLinePrints_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("cli");
        QTest::newRow("liquidity")
            << QStringLiteral("Liquidität anzeigen...") << QStringLiteral("liquiditaet.csv")
            << QStringList{QStringLiteral("liquidity")};
        QTest::newRow("tax") << QStringLiteral("Steuervorteile berechnen...")
                             << QStringLiteral("steuervorteile.csv")
                             << QStringList{QStringLiteral("tax")};
        // The comparison with a second financing picked, as the command line names it.
        QTest::newRow("comparison")
            << QStringLiteral("Finanzierungen vergleichen...") << QStringLiteral("vergleich.csv")
            << QStringList{QStringLiteral("compare"), QStringLiteral("--financing"),
                           QStringLiteral("Zwei Hypotheken")};
    }

    void evaluationWindowsExportWhatTheCommandLinePrints() {
        QFETCH(QString, item);
        QFETCH(QString, fileName);
        QFETCH(QStringList, cli);
        QAction* action = menuItem(*main_, QStringLiteral("Auswertung"), item);
        QVERIFY(action);
        action->trigger();
        auto* window = openedWindow<EvaluationWindow>(*main_);
        QVERIFY(window);
        SpreadsheetTable expected;
        if (auto* w = qobject_cast<LiquidityWindow*>(window)) {
            expected = liquidityTable(*taxInputsOf(*workspace_));
            QCOMPARE(w->table().rows.size(), std::size_t(kLastMonthIndex + 1));
        } else if (qobject_cast<TaxAdvantagesWindow*>(window)) {
            expected = taxTable(*taxInputsOf(*workspace_));
        } else if (auto* w = qobject_cast<ComparisonWindow*>(window)) {
            w->pick(cli.last());
            QCOMPARE(w->comparison().lastColumn(), 1);
            expected = comparisonTable(w->comparison());
        }
        clickExport(window, fileName);
        const QByteArray bytes = fileBytes(exported());
        QCOMPARE(bytes, bytesOf(expected));
        QStringList args = cli;
        args.insert(1, plan());
        args << QStringLiteral("--csv");
        QCOMPARE(bytes, domoraCliOutput(args));
        savePicture(window, fileName.chopped(4) + QStringLiteral("_export"));
    }

    void aFileThatCannotBeWrittenIsReported() {
        menuItem(*main_, QStringLiteral("Auswertung"), QStringLiteral("Liquidität anzeigen..."))
            ->trigger();
        auto* window = openedWindow<LiquidityWindow>(*main_);
        QVERIFY(window);
        const QString target = dir_.filePath(QStringLiteral("missing/liquiditaet.csv"));
        setExportPathChooser([&](const QString&) { return target; });
        QString shown;
        ModalDriver driver;
        driver.then([&](QWidget* box) {
            if (auto* m = qobject_cast<QMessageBox*>(box))
                shown = m->text();
            ModalDriver::click(QStringLiteral("OK"))(box);
        });
        driver.start();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("export")),
                          Qt::LeftButton);
        QTRY_VERIFY(driver.done());
        answerWithExportFile();
        // The message is filled at blanks; the path stays whole on its line.
        QVERIFY(shown.split(QLatin1Char('\n')).contains(target));
        QCOMPARE(shown.replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(target));
        QVERIFY(!QFile::exists(target));
        QVERIFY(window->isVisible());
    }

    void anUnsavedPlanExportsIntoTheUsersFolder() {
        workspace_->plan.name = std::string(kUnnamedPlan);
        const std::filesystem::path folder = exportFolder(*workspace_);
        QVERIFY(folder != workspace_->dataDirectory);
        QVERIFY(std::filesystem::is_directory(folder));
        workspace_->plan.name = "sample";
        QCOMPARE(exportFolder(*workspace_), workspace_->dataDirectory);
    }

private:
    QString plan() const { return dir_.filePath(QStringLiteral("sample.dmr")); }
    // The chooser answers "export"; the window adds the extension.
    QString exported() const { return dir_.filePath(QStringLiteral("export.csv")); }

    // The file dialog's answer: "export" in the plan's folder; the suggestion is kept.
    void answerWithExportFile() {
        setExportPathChooser([this](const QString& suggested) {
            suggested_ = suggested;
            return dir_.filePath(QStringLiteral("export"));
        });
    }

    CourseWindow* openCourse() {
        QAction* action = menuItem(*main_, QStringLiteral("Auswertung"),
                                   QStringLiteral("Kreditverlauf anzeigen..."));
        if (!action)
            return nullptr;
        action->trigger();
        return main_->courseWindow();
    }

    // Clicks the window's "Exportieren..."; the dialog would have started beside the plan.
    void clickExport(QWidget* window, const QString& fileName) {
        auto* button = window->findChild<QPushButton*>(QStringLiteral("export"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Exportieren..."));
        QVERIFY(button->isVisible());
        QVERIFY(window->rect().contains(button->geometry()));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(suggested_, dir_.filePath(fileName));
    }

    QTemporaryDir dir_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<MainWindow> main_;
    QString suggested_;
};

QTEST_MAIN(SpreadsheetExportTest)
#include "spreadsheet_export_test.moc"
