// Every window on a screen smaller than its fixed layout: a 1280 x 800 screen at a scale
// factor of 2 leaves 640 x 400 to lay out in. Each window stands on the screen's free area
// and each of its buttons can be reached (scrolled to where the window scrolls). With
// DOMORA_SHOTS=DIR the screen is saved there as a picture of each case.

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>

#include "core/forms/wizard_page.h"
#include "gui/evaluations/evaluation_window.h"
#include "gui/evaluations/evaluation_windows.h"
#include "gui/forms/dialog_host.h"
#include "gui/forms/form_view.h"
#include "gui/platform/help_viewer.h"
#include "gui/platform/screen_fit.h"
#include "gui/shell/financing_window.h"
#include "gui/views/course_windows.h"
#include "sample_installation.h"

Q_DECLARE_METATYPE(QMargins)

namespace {

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void shot(const QString& name) {
    const QByteArray dir = qgetenv("DOMORA_SHOTS");
    if (dir.isEmpty())
        return;
    QTest::qWait(200); // the screen is painted
    QDir().mkpath(QString::fromLocal8Bit(dir));
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Brings `w` into sight in the scroll areas around it (a dialog's page, the frame's child
// windows) as the user would with their scroll bars.
void scrollTo(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            area->ensureWidgetVisible(w, 0, 0);
        } else if (auto* mdi = qobject_cast<QMdiArea*>(p)) {
            const QRect r(w->mapTo(mdi->viewport(), QPoint(0, 0)), w->size());
            const QRect view = mdi->viewport()->rect();
            QScrollBar* v = mdi->verticalScrollBar();
            QScrollBar* h = mdi->horizontalScrollBar();
            if (r.bottom() > view.bottom())
                v->setValue(v->value() + r.bottom() - view.bottom());
            if (r.right() > view.right())
                h->setValue(h->value() + r.right() - view.right());
        }
    }
}

// The part of `w` that its window and the scroll areas around it (their viewports are
// its ancestors) let the user see.
QRect visiblePart(const QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow())
            break;
    }
    return r;
}

// The window stands on the free area, and every shown button of it can be reached whole.
void fitsAndReaches(QWidget* window, const QStringList& buttons) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY2(available().contains(window->geometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                            .arg(window->objectName())
                            .arg(window->x())
                            .arg(window->y())
                            .arg(window->width())
                            .arg(window->height())));
    for (const QString& name : buttons) {
        auto* b = window->findChild<QAbstractButton*>(name);
        QVERIFY2(b, qPrintable(name));
        scrollTo(b);
        const QRect seen = visiblePart(b);
        QVERIFY2(seen.size() == b->size() && available().contains(seen),
                 qPrintable(QStringLiteral("button %1 (%2)").arg(name, b->text())));
    }
}

// A page of twenty fields and a button below them: taller than the screen.
constexpr std::array<ControlSpec, 21> kTallPage = [] {
    std::array<ControlSpec, 21> specs{};
    for (int i = 0; i < 20; ++i)
        specs[size_t(i)] = {.number = 301 + i, .kind = ControlKind::Number, .label = "Betrag",
                            .unit = "DM", .row = i};
    specs[20] = {.number = 330, .kind = ControlKind::Button, .label = "Berechnen", .row = 20};
    return specs;
}();

class TallPage : public WizardPage<int> {
public:
    TallPage(WizardEnv& env, int& record) : WizardPage(env, record, 1, 1, 0) {}
    std::span<const ControlSpec> controls() const override { return kTallPage; }
    PageButtons buttons() const override { return {.ok = true}; }
    bool accept() override { return true; }
};

constexpr std::array<ControlSpec, 3> kShortPage{{
    {.number = 301, .kind = ControlKind::Number, .label = "Betrag", .unit = "DM", .row = 0},
    {.number = 302, .kind = ControlKind::Text, .label = "Name", .row = 1},
    {.number = 303, .kind = ControlKind::CheckBox, .label = "Alle Werte", .row = 2},
}};

class ShortPage : public TallPage {
public:
    using TallPage::TallPage;
    std::span<const ControlSpec> controls() const override { return kShortPage; }
};

} // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
            QCOMPARE(available().size(), QSize(640, 400));
        keepWindowsOnScreen();
    }

    void fittedGeometry_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        const QMargins none;
        const QMargins framed(4, 30, 4, 4);
        QTest::newRow("fits") << QRect(10, 10, 300, 200) << none << QRect(10, 10, 300, 200);
        QTest::newRow("too tall") << QRect(0, 0, 632, 452) << none << QRect(0, 0, 632, 400);
        QTest::newRow("too large, framed")
            << QRect(100, 100, 1024, 720) << framed << QRect(4, 30, 632, 366);
        QTest::newRow("off to the right")
            << QRect(500, 50, 300, 200) << none << QRect(340, 50, 300, 200);
        QTest::newRow("above the top, framed")
            << QRect(20, 0, 300, 200) << framed << QRect(20, 30, 300, 200);
    }
    void fittedGeometry() {
        QFETCH(QRect, window);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        QCOMPARE(domora::gui::fittedGeometry(window, frame, QRect(0, 0, 640, 400)), expected);
    }

    void entryViewsEditButton() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        QComboBox* financings = w.financingWindow()->list(DataArea::Financing);
        financings->activated(financings->findText(QStringLiteral("Hypothek und Bausparvertrag")));
        QVERIFY(w.entryView());
        QTest::qWait(50);
        shot(QStringLiteral("entry_view"));
        fitsAndReaches(&w, {QStringLiteral("201")});
        shot(QStringLiteral("entry_view_scrolled"));
    }

    void courseAndCreditTable() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        w.runCommand(Command::CreditCourse);
        CourseWindow* course = w.courseWindow();
        QVERIFY(course);
        shot(QStringLiteral("course"));
        fitsAndReaches(course, {QStringLiteral("1")});
        CreditTableWindow* table = course->openCreditTable(1);
        QVERIFY(table);
        shot(QStringLiteral("credit_table"));
        fitsAndReaches(table, {QStringLiteral("1")});
        table->close();
        AnnualCostsWindow* costs = course->openAnnualCosts(0);
        QVERIFY(costs);
        shot(QStringLiteral("annual_costs"));
        fitsAndReaches(costs, {QStringLiteral("15")});
        costs->close();
        course->close();
    }

    void tallPageScrolls() {
        MessageBoxDialogue port;
        HelpContext help{0};
        WizardEnv env{port, help, {}};
        int record = 0;
        WizardRun run(std::make_unique<TallPage>(env, record), WizardHooks{});
        DialogHost host(run, port);
        host.show();
        shot(QStringLiteral("tall_page"));
        fitsAndReaches(&host, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("330")});
        shot(QStringLiteral("tall_page_scrolled"));
    }

    // Where the page has room it shows as laid out, without scroll bars, also after
    // a taller page.
    void pageWithRoomDoesNotScroll() {
        MessageBoxDialogue port;
        HelpContext help{0};
        WizardEnv env{port, help, {}};
        int record = 0;
        WizardRun run(std::make_unique<ShortPage>(env, record), WizardHooks{});
        DialogHost host(run, port);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::qWait(50);
        auto* area = host.findChild<QScrollArea*>();
        QVERIFY(area);
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QCOMPARE(host.view()->size(), host.view()->sizeHint());
    }

    void evaluationAndHelp() {
        Installation inst;
        MainWindow w(inst.workspace);
        w.show();
        openSamplePlan(w);
        EvaluationWindow* liquidity =
            openEvaluationWindow(Command::Liquidity, inst.workspace, w.dialogue(), &w);
        QVERIFY(liquidity);
        shot(QStringLiteral("liquidity"));
        fitsAndReaches(liquidity, {});
        liquidity->close();
        w.showHelp(0);
        shot(QStringLiteral("help"));
        fitsAndReaches(w.helpViewer(), {});
    }
};

// The screen is made before the application: offscreen by a configuration file, under a
// display server (for the pictures) by the server's own screen.
int main(int argc, char** argv) {
    QTemporaryFile screens;
    const bool offscreen = qgetenv("QT_QPA_PLATFORM") == "offscreen";
    // For pictures under a display server the environment may choose another scale.
    if (offscreen || !qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    if (offscreen && screens.open()) {
        screens.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280,
                          "height": 800, "logicalDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "small_screen_test.moc"
