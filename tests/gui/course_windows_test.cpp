// The credit course, the credit table and the annual-costs overview opened from the main
// window on the sample plan: what they paint is what the core's figures say, they scroll
// and the marker drags; pictures at 1x and 2x.

#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "core/base/scripted_dialogue.h"
#include "core/plan/plan_file.h"
#include "gui/platform/help_viewer.h"
#include "gui/shell/main_window.h"
#include "gui/views/annual_costs_painter.h"
#include "gui/views/course_windows.h"
#include "gui/views/sheet_painter.h"

using namespace domora;
using namespace domora::gui;

namespace {

// The sample plan's lists; its last financing ("Hypothek und Bausparvertrag") is picked.
void loadSamplePlan(Workspace& ws) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("1.dmr"));
    const int rc =
        QProcess::execute(QStringLiteral(DOMORA_BINARY_DIR "/src/cli/domora-cli"),
                          {QStringLiteral("plan"), QStringLiteral("create"),
                           QStringLiteral(DOMORA_SOURCE_DIR "/data/sample-plan.json"), file});
    ScriptedDialogue ui;
    std::optional<PlanLists> lists = readPlanFile(file.toStdString(), ui);
    if (rc != 0 || !lists)
        qFatal("cannot read the sample plan");
    ws.plan.replaceLists(std::move(*lists));
}

// A financing of six credits made through the credit list, picked.
void addSixCredits(Workspace& ws) {
    auto credits = std::make_unique<CreditList>();
    for (int slot = 1; slot <= 6; ++slot) {
        auto m = std::make_unique<MortgageCredit>();
        m->loanAmount = 20000 * slot;
        m->payoutAmount = m->loanAmount;
        m->initialRepaymentRate = 100 * slot;
        m->valueDate = MonthDate::fromMonthYear(slot, 1995);
        credits->put(slot, std::move(m));
    }
    EntryList& list = ws.plan.list(DataArea::Financing);
    list.add(makeEntry("Sechs Hypotheken", std::move(credits)));
    ws.plan.selection(DataArea::Financing).pick(list.find("Sechs Hypotheken"));
}

// Pictures go beside the build; at another screen scale their names say which.
QString shots() {
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    return QStringLiteral(DOMORA_BINARY_DIR "/") +
           (scale.isEmpty() ? QString() : QStringLiteral("x%1_").arg(QString::fromLatin1(scale)));
}

// The sheet as the core has it, painted alone at the window's scale (1) and the screen's.
QImage referenceOf(const SheetWindow& w, qreal dpr) {
    QImage image(w.logicalSize() * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(kDialogGrey);
    QPainter p(&image);
    paintSheet(p, w.sheet(), sheetFont());
    return image;
}

// The table's part of the window (no child widget lies there) agrees with the reference.
void comparesWithTheCore(SheetWindow& w, const QRect& table) {
    QCOMPARE(w.size(), w.logicalSize());
    const QImage grabbed = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = grabbed.devicePixelRatio();
    const QImage expected = referenceOf(w, dpr);
    const QRect area(table.topLeft() * dpr, table.size() * dpr);
    QCOMPARE(grabbed.copy(area), expected.copy(area));
}

// Some pixel of the area is near the colour (text is antialiased).
bool hasColour(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QColor c = image.pixelColor(x, y);
                std::abs(c.red() - colour.red()) < 90 &&
                std::abs(c.green() - colour.green()) < 90 &&
                std::abs(c.blue() - colour.blue()) < 90)
                return true;
    return false;
}

QPushButton* rowButton(QWidget* w, const char* id, int schedule) {
    for (QPushButton* b : w->findChildren<QPushButton*>(QString::fromLatin1(id)))
        if (b->property("schedule").toInt() == schedule)
            return b;
    return nullptr;
}

// The sample plan in a main window with the course opened by command 111.
struct OpenedCourse {
    Workspace ws;
    std::unique_ptr<MainWindow> w;
    CourseWindow* course = nullptr;

    explicit OpenedCourse(bool sixCredits = false) {
        loadSamplePlan(ws);
        if (sixCredits)
            addSixCredits(ws);
        w = std::make_unique<MainWindow>(ws);
        w->runCommand(Command::CreditCourse);
        course = w->courseWindow();
    }
};

const QRect kCourseTable(164, sheetRowY(0), 599 - 164, sheetRowY(17) - sheetRowY(0));

} // namespace

class CourseWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void withoutAllThreePicksNothingOpens() {
        Workspace ws;
        MainWindow w(ws);
        w.runCommand(Command::CreditCourse);
        QVERIFY(!w.courseWindow());
        QVERIFY(w.isEnabled());
        QVERIFY(w.action(Command::CreditCourse)->isEnabled()); // beeps, not greyed
        QVERIFY(w.toolBarAction(5)->isEnabled());
    }

    void courseOpensScrollsAndCloses() {
        Workspace ws;
        loadSamplePlan(ws);
        MainWindow w(ws);
        w.show();
        w.toolBarAction(5)->trigger();
        CourseWindow* course = w.courseWindow();
        QVERIFY(course);
        QVERIFY(QTest::qWaitForWindowExposed(course));
        QCOMPARE(course->windowTitle(), QStringLiteral("Kreditverlauf"));
        QVERIFY(!w.isEnabled());
        QVERIFY(course->isEnabled());
        QCOMPARE(ws.help.current(), kHelpCreditCourse);
        QCOMPARE(ws.schedules.count(), 3);
        // F1 in the course shows its topic in a help window that takes input.
        QTest::keyClick(course, Qt::Key_F1);
        QCOMPARE(w.helpViewer()->shownContext(), kHelpCreditCourse);
        QVERIFY(w.helpViewer()->isEnabled());

        QScrollBar* bar = course->findChild<QScrollBar*>(QStringLiteral("111"));
        const ScrollRange range = courseScrollRange(ws.schedules);
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), range.maximum);
        QCOMPARE(bar->pageStep(), 6);
        QCOMPARE(course->position(), 1);
        comparesWithTheCore(*course, kCourseTable);
        // Three credit rows, each with both buttons, and the one of all credits.
        QCOMPARE(course->findChildren<QPushButton*>(QStringLiteral("13")).size(), 4);
        QCOMPARE(course->findChildren<QPushButton*>(QStringLiteral("17")).size(), 3);
        const QImage first = course->grab().toImage().scaled(course->logicalSize());
        QVERIFY(first.save(shots() + QStringLiteral("course_view.png")));
        // Residual debt in red, the savings in green or red by their sign.
        QVERIFY(
            hasColour(first, QRect(courseColumnX(0), sheetRowY(12), 70, 16), QColor(255, 0, 0)));
        const Sheet sheet = course->sheet();
        for (const SheetCell& c : sheet.cells)
            if (c.y == sheetRowY(10))
                QVERIFY(hasColour(first, QRect(c.x + 2, c.y + 1, 68, 15), inkColour(c.ink)));

        // A click on the right arrow: one column on; the end of the click is not painted again.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 5, bar->height() / 2));
        QCoreApplication::processEvents();
        QCOMPARE(course->position(), 2);
        QCOMPARE(bar->value(), 2);
        comparesWithTheCore(*course, kCourseTable);
        // A page without an end in between: the second is ignored, the bar stays with the view.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(course->position(), 8);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(course->position(), 8);
        QCOMPARE(bar->sliderPosition(), 8);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(course->position(), range.maximum);
        comparesWithTheCore(*course, kCourseTable);

        // Scaled to twice the size, the buttons and the bar go with the content.
        course->resize(course->logicalSize() * 2);
        QCOMPARE(course->scale(), 2.0);
        QCOMPARE(bar->geometry(), QRect(2 * 164, 2 * sheetRowY(18), 2 * 432, 2 * 20));
        QVERIFY(course->grab().save(shots() + QStringLiteral("course_view_resized.png")));
        course->resize(course->logicalSize());

        QTest::mouseClick(course->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        QTRY_VERIFY(!w.courseWindow());
        QVERIFY(w.isEnabled());
        QCOMPARE(ws.help.current(), 0);
    }

    void creditTableOfEachCredit() {
        OpenedCourse opened;
        Workspace& ws = opened.ws;
        CourseWindow* course = opened.course;
        QVERIFY(course);
        QTest::mouseClick(rowButton(course, "17", 3), Qt::LeftButton);
        auto* table = course->findChild<CreditTableWindow*>(QStringLiteral("creditTable3"));
        QVERIFY(table);
        QVERIFY(QTest::qWaitForWindowExposed(table));
        QCOMPARE(table->windowTitle(), QStringLiteral("Monatliche Belastung durch den 3. Kredit"));
        const Sheet sheet = table->sheet();
        QCOMPARE(QString::fromStdString(sheet.texts[0].text),
                 QStringLiteral("Dieser Kredit ist eine Lebensversicherung."));
        QCOMPARE(QString::fromStdString(sheet.texts[4].text), QStringLiteral("LV-Beitrag"));
        const ScrollRange range = creditTableScrollRange(ws.schedules, *ws.schedules.schedule(3));
        QScrollBar* bar = table->scrollBar();
        QCOMPARE(bar->minimum(), range.minimum);
        QCOMPARE(bar->maximum(), range.maximum);
        const QRect body(158, sheetRowY(2) - 2, 599 - 158, sheetRowY(14) - sheetRowY(2));
        comparesWithTheCore(*table, body);
        QVERIFY(table->grab().save(shots() + QStringLiteral("credit_table.png")));
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(table->position(), range.minimum + 1);
        comparesWithTheCore(*table, body);

        QTest::mouseClick(rowButton(course, "17", 2), Qt::LeftButton);
        auto* savings = course->findChild<CreditTableWindow*>(QStringLiteral("creditTable2"));
        QVERIFY(savings);
        QVERIFY(savings->grab().save(shots() + QStringLiteral("credit_table_2.png")));
        QTest::keyClick(savings, Qt::Key_Escape);
        QTRY_VERIFY(!course->findChild<CreditTableWindow*>(QStringLiteral("creditTable2")));
        course->close();
        QTRY_VERIFY(!opened.w->courseWindow());
        QCOMPARE(ws.help.current(), 0);
    }

    // The main window is disabled while the course is open: the course and its tables are
    // dialog windows, which the window manager keeps above the window they came from, so a
    // click on the main window cannot hide them under it.
    void courseWindowsStayAboveTheirOpener() {
        OpenedCourse opened;
        opened.w->show();
        CourseWindow* course = opened.course;
        QVERIFY(course);
        QVERIFY(QTest::qWaitForWindowExposed(course));
        QCOMPARE(course->windowType(), Qt::Dialog);
        QCOMPARE(course->windowHandle()->transientParent(), opened.w->windowHandle());
        QTest::mouseClick(rowButton(course, "17", 1), Qt::LeftButton);
        auto* table = course->findChild<CreditTableWindow*>(QStringLiteral("creditTable1"));
        QVERIFY(table);
        QVERIFY(QTest::qWaitForWindowExposed(table));
        QCOMPARE(table->windowType(), Qt::Dialog);
        QCOMPARE(table->windowHandle()->transientParent(), course->windowHandle());
        course->close();
        QTRY_VERIFY(!opened.w->courseWindow());
    }

    void annualCostsPaintTheCoreFiguresAndTheMarkerDrags_data() {
        QTest::addColumn<int>("schedule");
        QTest::addColumn<QString>("caption");
        QTest::newRow("all") << 0 << "Übersicht der Jahreskosten aller Kredite";
        QTest::newRow("first") << 1 << "Übersicht der Jahreskosten für Kredit 1";
        QTest::newRow("sixth") << 6 << "Übersicht der Jahreskosten für Kredit 6";
    }
    void annualCostsPaintTheCoreFiguresAndTheMarkerDrags() {
        QFETCH(int, schedule);
        QFETCH(QString, caption);
        OpenedCourse opened(true);
        Workspace& ws = opened.ws;
        CourseWindow* course = opened.course;
        QVERIFY(course);
        QCOMPARE(ws.schedules.count(), 6);
        QTest::mouseClick(rowButton(course, "13", schedule), Qt::LeftButton);
        auto* overview =
            course->findChild<AnnualCostsWindow*>(QStringLiteral("annualCosts%1").arg(schedule));
        QVERIFY(overview);
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QVERIFY(overview->isMaximized());
        QCOMPARE(overview->windowTitle(), caption);
        QCOMPARE(ws.help.current(), kHelpCreditCourse);

        // The window paints what the painter makes of the core's figures.
        const AnnualCostsFigures f = overview->figures();
        QCOMPARE(QString::fromStdString(f.caption), caption);
        const QImage grabbed = overview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = grabbed.devicePixelRatio();
        QImage expected(overview->size() * dpr, QImage::Format_RGB32);
        expected.setDevicePixelRatio(dpr);
        {
            QPainter p(&expected);
            paintAnnualCosts(p, f, annualCostsFont(), markerBitmap(dpr));
        }
        const QRect plot(0, 0, int(overview->width() * dpr), int((f.layout.markerY + 20) * dpr));
        QCOMPARE(grabbed.copy(plot), expected.copy(plot));
        QVERIFY(grabbed.save(shots() + QStringLiteral("annual_costs_%1.png").arg(schedule)));

        // Drag the marker beyond the end of the curves: it stops at the last month.
        const AnnualCostsLayout& l = f.layout;
        const QPoint grip(f.markerX, l.markerY + 5);
        QTest::mousePress(overview, Qt::LeftButton, {}, grip);
        QTest::mouseMove(overview, QPoint(l.x0 + l.plotWidth / 3, l.markerY + 5));
        const int third = selectedMonthOf(l, l.x0 + l.plotWidth / 3);
        QCOMPARE(overview->selectedMonth(),
                 std::min(third, selectedMonthOf(l, l.x0 + l.durationPx)));
        QTest::mouseMove(overview, QPoint(overview->width() - 2, l.markerY + 5));
        QTest::mouseRelease(overview, Qt::LeftButton, {},
                            QPoint(overview->width() - 2, l.markerY + 5));
        QCOMPARE(overview->selectedMonth(), selectedMonthOf(l, l.x0 + l.durationPx));
        const AnnualCostsFigures end = overview->figures();
        QCOMPARE(end.markerX, markerXOf(l, overview->selectedMonth()));
        QVERIFY(end.gauge.overLoan);
        QVERIFY(overview->grab().save(shots() +
                                      QStringLiteral("annual_costs_%1_end.png").arg(schedule)));

        QTest::mouseClick(overview->findChild<QPushButton*>(QStringLiteral("15")), Qt::LeftButton);
        QTRY_VERIFY(!course->findChild<AnnualCostsWindow*>());
        course->close();
    }

    // An amount wider than the cell is drawn smaller, whole and inside its cell.
    void aWideAmountStaysInsideItsCell() {
        Sheet sheet;
        sheet.cells.push_back({100, 20, Fill::White, Ink::Red, "-1.234.567.890"});
        QImage image(300, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            paintSheet(p, sheet, sheetFont());
        }
        QVERIFY(hasColour(image, QRect(102, 21, 68, 15), QColor(255, 0, 0)));
        QVERIFY(!hasColour(image, QRect(0, 0, 101, 60), QColor(255, 0, 0)));
        QVERIFY(!hasColour(image, QRect(171, 0, 129, 60), QColor(255, 0, 0)));
    }

    // The same painters at twice the pixels, as a high-dpi screen or a printer asks for them.
    void picturesAtTwiceTheScale() {
        OpenedCourse opened;
        Workspace& ws = opened.ws;
        CourseWindow* course = opened.course;
        QVERIFY(course);
        QImage image(course->logicalSize() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(kDialogGrey);
        {
            QPainter p(&image);
            paintSheet(p, course->sheet(), sheetFont());
        }
        QVERIFY(image.save(shots() + QStringLiteral("course_view_2x.png")));
        QImage chart(QSize(800, 600) * 2, QImage::Format_RGB32);
        chart.setDevicePixelRatio(2);
        {
            QPainter p(&chart);
            paintAnnualCosts(p,
                             annualCostsFigures(ws.schedules, 0, 800, 600,
                                                metricsOf(annualCostsFont()), 120, std::nullopt),
                             annualCostsFont(), markerBitmap(2));
        }
        QVERIFY(chart.save(shots() + QStringLiteral("annual_costs_2x.png")));
        course->close();
    }
};

QTEST_MAIN(CourseWindowsTest)
#include "course_windows_test.moc"
