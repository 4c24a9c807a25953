/*
 * Runs the windows of the credit course and what they open. SheetWindow turns scroll bar actions
 * into notices for its CourseScroll, whose position decides which months the subclasses' sheet()
 * delivers at the next paint. CourseWindow places the row buttons and opens the credit tables,
 * annual-costs windows and follow-up window as its children. AnnualCostsWindow keeps only a month
 * and a drag position and works out its figures anew from them. The sheet and annual-costs windows
 * set the help context when built and put the former one back when destroyed, so a child must go
 * before its opener.
 */
#include "gui/views/course_windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/follow_up_financing.h"
#include "core/views/course_tables.h"
#include "gui/evaluations/spreadsheet_export.h"
#include "gui/views/annual_costs_painter.h"
#include "gui/views/follow_up_window.h"
#include "gui/views/sheet_painter.h"

namespace domora::gui {
namespace {

// The client area of a 640 x 480 window with its caption and frame.
constexpr QSize kSheetClient(632, 452);

QString qText(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A button in the font of the sheets' OK button.
QPushButton* sheetButton(QPushButton* b) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    b->setFont(f);
    return b;
}

QPushButton* closeButton(QWidget* parent, const char* id) {
    auto* b = sheetButton(new QPushButton(QStringLiteral("OK"), parent));
    b->setObjectName(QString::fromLatin1(id));
    return b;
}

// "Exportieren..." at the right edge of the tables, level with OK.
constexpr QRect kSheetExport(470, 360, 129, 40);

// A 10 x 10 button beside a row; its picture is drawn small enough to fit.
QPushButton* rowButton(QWidget* parent, const QString& id, const QString& tip, int schedule) {
    auto* b = new QPushButton(parent);
    b->setObjectName(id);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    // Buttons of one kind share their object name; this property tells which schedule a button
    // belongs to.
    b->setProperty("schedule", schedule);
    // Clicking a row button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(
        id == QLatin1String("13")
            ? QStringLiteral("QPushButton{background:#00007f;border:1px solid black}")
            : QStringLiteral("QPushButton{background:#ffffff;border:1px solid black}"));
    return b;
}

// Only title, system menu and close are asked for, so minimise and maximise are left out.
constexpr Qt::WindowFlags kPopupFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

SheetWindow::SheetWindow(const QString& caption, ScrollRange range, QRect scrollBar,
                         HelpContext& help, QWidget* parent)
    : ScaledView(kSheetClient, parent, kPopupFlags), scroll_(range),
      bar_(new QScrollBar(Qt::Horizontal, this)), help_(help), previousHelp_(help.current()) {
    // Closing deletes the window, and its destructor then puts the help context back. A plain
    // pointer to the window must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    bar_->setObjectName(QStringLiteral("111"));
    bar_->setRange(range.minimum, range.maximum);
    bar_->setPageStep(range.pageSize);
    bar_->setSingleStep(1);
    bar_->setValue(range.minimum);
    // The bar's signals do not tell when a held arrow or key is let go; eventFilter picks that up
    // from the release events.
    bar_->installEventFilter(this);
    // This signal comes when sliderPosition() already has the new place but value() still the old
    // one. The slot therefore reads sliderPosition(), and may correct it before the bar adopts it
    // as its value.
    connect(bar_, &QScrollBar::actionTriggered, this, &SheetWindow::scrollAction);
    connect(bar_, &QScrollBar::sliderReleased, this,
            [this] { notice(ScrollNotice::ThumbPosition, bar_->sliderPosition()); });
    place(bar_, scrollBar);
    QPushButton* ok = closeButton(this, "1");
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    place(ok, QRect(285, 360, 70, 40));
    // The former context was read in the initialiser list, before this line replaces it.
    help_.setCurrent(kHelpCreditCourse);
}

SheetWindow::~SheetWindow() {
    help_.setCurrent(previousHelp_);
}

QColor SheetWindow::background() const {
    return kDialogGrey;
}

void SheetWindow::paintLogical(QPainter& painter) {
    paintSheet(painter, sheet(), sheetFont());
}

void SheetWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        ScaledView::keyPressEvent(event);
}

void SheetWindow::scrollAction(int action) {
    // The slider's actions are translated one to one, except SliderMove, which comes from dragging
    // as well as from the wheel.
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        notice(ScrollNotice::LineDown, bar_->sliderPosition());
        break;
    case QAbstractSlider::SliderSingleStepSub:
        notice(ScrollNotice::LineUp, bar_->sliderPosition());
        break;
    case QAbstractSlider::SliderPageStepAdd:
        notice(ScrollNotice::PageDown, bar_->sliderPosition());
        break;
    case QAbstractSlider::SliderPageStepSub:
        notice(ScrollNotice::PageUp, bar_->sliderPosition());
        break;
    case QAbstractSlider::SliderToMinimum:
        notice(ScrollNotice::Top, bar_->sliderPosition());
        break;
    case QAbstractSlider::SliderToMaximum:
        notice(ScrollNotice::Bottom, bar_->sliderPosition());
        break;
    case QAbstractSlider::SliderMove:
        if (bar_->isSliderDown()) {
            notice(ScrollNotice::ThumbTrack, bar_->sliderPosition());
        } else { // the wheel: a position at once, then its end
            notice(ScrollNotice::ThumbPosition, bar_->sliderPosition());
            // Queued, because value() takes on the new position only after this signal has been
            // handled.
            QMetaObject::invokeMethod(
                this, [this] { notice(ScrollNotice::EndScroll, bar_->value()); },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
}

// Hands a notice to scroll_ and repaints if it was accepted. Otherwise the bar goes back to the
// view's position: with the view at 6 and the bar moved to 7, an ignored notice sets the bar to 6
// again. During thumb tracking the bar is left alone, or the thumb would be pulled away from the
// mouse.
void SheetWindow::notice(ScrollNotice n, int barPosition) {
    if (scroll_.notify(n, barPosition)) {
        update();
    } else if (n != ScrollNotice::ThumbTrack && bar_->sliderPosition() != scroll_.position()) {
        // An ignored notice leaves the view where it is, and the bar with it.
        bar_->setSliderPosition(scroll_.position());
    }
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_) {
        // A held key sends releases between its repeats; only the last, real one ends the action.
        const bool ended = event->type() == QEvent::MouseButtonRelease ||
                           (event->type() == QEvent::KeyRelease &&
                            !static_cast<QKeyEvent*>(event)->isAutoRepeat());
        // The end of the action comes after the bar has handled the release.
        if (ended)
            QMetaObject::invokeMethod(
                this, [this] { notice(ScrollNotice::EndScroll, bar_->value()); },
                Qt::QueuedConnection);
    }
    // The filter only watches; the bar still gets its events through the base class's answer.
    return ScaledView::eventFilter(watched, event);
}

// Schedule n must exist, as the initialisers dereference it; openCreditTable checks this first.
// The set is held by reference and has to outlive the window.
CreditTableWindow::CreditTableWindow(const ScheduleSet& set, int n, HelpContext& help,
                                     std::filesystem::path exportFolder, QWidget* parent)
    : SheetWindow(qText(creditTableCaption(*set.schedule(n))),
                  creditTableScrollRange(set, *set.schedule(n)), QRect(158, 283, 436, 20), help,
                  parent),
      set_(set), n_(n), exportFolder_(std::move(exportFolder)) {
    setObjectName(QStringLiteral("creditTable%1").arg(n));
    QPushButton* exportButton = sheetButton(makeExportButton(this));
    connect(exportButton, &QPushButton::clicked, this, [this] {
        // The table is built at the click. For credit 2 the file name passed on is kredit2.csv.
        exportSpreadsheet(this, exportFolder_, QStringLiteral("kredit%1.csv").arg(n_), table());
    });
    place(exportButton, kSheetExport);
}

SpreadsheetTable CreditTableWindow::table() const {
    return creditTable(set_, n_);
}

Sheet CreditTableWindow::sheet() const {
    return creditTableSheet(set_, n_, position());
}

// The window has no frame and so no close box; the button and Escape close it. The marker is drawn
// once here, for the pixel ratio the window has when it is built.
AnnualCostsWindow::AnnualCostsWindow(const ScheduleSet& set, int n, HelpContext& help,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), set_(set), n_(n),
      font_(annualCostsFont()), marker_(markerBitmap(devicePixelRatioF())),
      close_(new QPushButton(QStringLiteral("Schließen"), this)), help_(help),
      previousHelp_(help.current()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("annualCosts%1").arg(n));
    setWindowTitle(qText(annualCostsCaption(set, n)));
    close_->setObjectName(QStringLiteral("15"));
    close_->setFont(font_);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    setGeometry(5, 5, 630, 470);
    help_.setCurrent(kHelpCreditCourse);
    // The resize event of a hidden window waits until it is shown, so the button gets its first
    // place here.
    placeButton();
}

AnnualCostsWindow::~AnnualCostsWindow() {
    help_.setCurrent(previousHelp_);
}

// The one source of the figures for painting and for the mouse, so that hits are tested against
// what is drawn. While draggedX_ holds a value it is passed along with the selected month.
AnnualCostsFigures AnnualCostsWindow::figures() const {
    return annualCostsFigures(set_, n_, width(), height(), metricsOf(font_), selectedMonth_,
                              draggedX_);
}

void AnnualCostsWindow::placeButton() {
    const int lineH = metricsOf(font_).lineHeight;
    // Centred at the bottom: a window of 630 x 470 with a line height of 15 puts the button at x
    // 267, y 439.
    close_->setGeometry((width() - 96) / 2, height() - lineH - 16, 96, 16 + 4);
}

void AnnualCostsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButton();
}

void AnnualCostsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintAnnualCosts(painter, figures(), font_, marker_);
}

void AnnualCostsWindow::mousePressEvent(QMouseEvent* event) {
    const AnnualCostsFigures f = figures();
    const QPoint at = event->position().toPoint();
    // drag_ decides whether the point grabs the marker. The drag starts from the marker's present
    // place, so the press alone does not move it.
    if (event->button() == Qt::LeftButton && drag_.press(f.layout, f.markerX, at.x(), at.y()))
        draggedX_ = f.markerX;
}

void AnnualCostsWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_.dragging())
        return;
    const AnnualCostsFigures f = figures();
    draggedX_ = drag_.move(f.layout, event->position().toPoint().x());
    // figures() is called again because f was made before draggedX_ changed; f would give the
    // month of the previous place.
    selectedMonth_ = figures().selectedMonth;
    update();
}

void AnnualCostsWindow::mouseReleaseEvent(QMouseEvent*) {
    if (!drag_.dragging())
        return;
    drag_.release();
    // The month has to be read before draggedX_ is cleared. Afterwards the figures rest on
    // selectedMonth_ alone.
    selectedMonth_ = figures().selectedMonth;
    draggedX_.reset();
    update();
}

void AnnualCostsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

// The base class is built first, so its arguments come from the parameter and not from workspace_.
// The property record and the tax savings are fetched once, here, while the schedules are read at
// each paint.
CourseWindow::CourseWindow(Workspace& workspace, QWidget* parent)
    : SheetWindow(qText(std::string(kCourseCaption)), courseScrollRange(workspace.schedules),
                  QRect(164, sheetRowY(18), 432, 20), workspace.help, parent),
      workspace_(workspace),
      property_(recordAs<PropertyRecord>(workspace.plan.selection(DataArea::Property).current)) {
    setObjectName(QStringLiteral("creditCourse"));
    // Without tax inputs yearlySavings_ stays empty, and the sheet and the export get the empty
    // list.
    if (const std::optional<TaxInputs> in = taxInputsOf(workspace))
        yearlySavings_ = yearlyTaxSavings(*in);
    for (const RowButton& b : courseOverviewButtons(workspace.schedules)) {
        QPushButton* button = rowButton(this, QStringLiteral("13"),
                                        QStringLiteral("Übersicht der Jahreskosten"), b.schedule);
        connect(button, &QPushButton::clicked, this,
                [this, n = b.schedule] { openAnnualCosts(n); });
        place(button, QRect(b.x, b.y, 10, 10));
    }
    for (const RowButton& b : courseTableButtons(workspace.schedules)) {
        QPushButton* button = rowButton(this, QStringLiteral("17"),
                                        QStringLiteral("Monatliche Belastung"), b.schedule);
        connect(button, &QPushButton::clicked, this,
                [this, n = b.schedule] { openCreditTable(n); });
        place(button, QRect(b.x, b.y, 10, 10));
    }
    QPushButton* followUp =
        sheetButton(new QPushButton(QStringLiteral("Anschlussfinanzierung..."), this));
    followUp->setObjectName(QStringLiteral("followUp"));
    connect(followUp, &QPushButton::clicked, this, &CourseWindow::openFollowUp);
    place(followUp, QRect(29, 360, 220, 40));
    QPushButton* exportButton = sheetButton(makeExportButton(this));
    connect(exportButton, &QPushButton::clicked, this, [this] {
        exportSpreadsheet(this, exportFolder(workspace_), QStringLiteral("kreditverlauf.csv"),
                          table());
    });
    place(exportButton, kSheetExport);
}

CourseWindow::~CourseWindow() {
    // The windows opened from here go first, so that the help context comes back in order.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow())
            delete w;
}

// With no property record the default noProperty_ takes its place; table() does the same, so that
// screen and export agree.
Sheet CourseWindow::sheet() const {
    return courseSheet({workspace_.schedules, property_ ? *property_ : noProperty_, yearlySavings_},
                       position());
}

// Returns null if there is no schedule to show for n. Each call opens a further window, unlike
// openFollowUp.
AnnualCostsWindow* CourseWindow::openAnnualCosts(int n) {
    if (!annualCostsSchedule(workspace_.schedules, n))
        return nullptr;
    auto* w = new AnnualCostsWindow(workspace_.schedules, n, workspace_.help, this);
    // The maximised size replaces the one set in the constructor, and the resize event moves the
    // button along.
    w->showMaximized();
    return w;
}

CreditTableWindow* CourseWindow::openCreditTable(int n) {
    if (!workspace_.schedules.schedule(n))
        return nullptr;
    auto* w = new CreditTableWindow(workspace_.schedules, n, workspace_.help,
                                    exportFolder(workspace_), this);
    w->show();
    return w;
}

FollowUpWindow* CourseWindow::openFollowUp() {
    // One window: the button again brings it to the front.
    if (followUp_) {
        followUp_->raise();
        followUp_->activateWindow();
        return followUp_;
    }
    const CreditList* credits = pickedCredits(workspace_);
    // With no credit list picked the window still opens, with an empty list.
    auto* w = new FollowUpWindow(credits ? followUpFinancing(workspace_.schedules, *credits)
                                         : std::vector<FollowUpCredit>{},
                                 exportFolder(workspace_), this);
    followUp_ = w;
    w->show();
    return w;
}

// Takes no scroll position, so the export is the same wherever the view stands.
SpreadsheetTable CourseWindow::table() const {
    return courseTable(
        {workspace_.schedules, property_ ? *property_ : noProperty_, yearlySavings_});
}

void CourseWindow::closeEvent(QCloseEvent* event) {
    SheetWindow::closeEvent(event);
    // Only an accepted close is reported. The deletion on close is deferred, so the window still
    // exists while the receivers run; deleting it directly does not send the signal.
    if (event->isAccepted())
        emit closed();
}

} // namespace domora::gui
