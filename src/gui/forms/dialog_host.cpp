#include "gui/forms/dialog_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/forms/form_view.h"
#include "gui/forms/message_box_dialogue.h"
#include "gui/platform/fitting_scroll_area.h"
#include "gui/platform/resources.h"

namespace domora::gui {

DialogHost::DialogHost(WizardRun& run, MessageBoxDialogue& port, QWidget* parent)
    : QDialog(parent), run_(run), port_(port), layout_(new QVBoxLayout(this)) {
    initResources();
    layout_->setContentsMargins(16, 16, 16, 12);
    layout_->setSpacing(14);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto make = [&](PageButton b, const QString& text, const QString& tip) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::number(static_cast<int>(b)));
        button->setAutoDefault(false);
        if (!tip.isEmpty())
            button->setToolTip(tip);
        connect(button, &QPushButton::clicked, this, [this, b] { press(b); });
        buttons_.insert(static_cast<int>(b), button);
        return button;
    };
    QPushButton* calc = make(PageButton::Calc, QStringLiteral("Berechnen"),
                             QStringLiteral("Prüft die Eingaben und rechnet die Summen neu"));
    calc->setIcon(programIcon("calculator"));
    row->addWidget(calc);
    // A page's own command beside it (PageButtons::command); hidden on the other pages.
    pageButton_ = new QPushButton(this);
    pageButton_->setAutoDefault(false);
    pageButton_->hide();
    connect(pageButton_, &QPushButton::clicked, this, [this] {
        if (run_.outcome() == WizardOutcome::Running && run_.current().buttons().command != 0)
            pageCommand(run_.current().buttons().command);
    });
    row->addWidget(pageButton_);
    row->addStretch(1);
    row->addWidget(make(PageButton::Back, QStringLiteral("<<"), QStringLiteral("Zurück")));
    row->addWidget(make(PageButton::Next, QStringLiteral(">>"), QStringLiteral("Weiter")));
    row->addSpacing(12);
    row->addWidget(make(PageButton::Ok, QStringLiteral("OK"), {}));
    row->addWidget(make(PageButton::Cancel, QStringLiteral("Abbrechen"), {}));
    // Narrow "<<" and ">>" would look lost beside the others.
    const int width = std::max(button(PageButton::Ok)->sizeHint().width(),
                               button(PageButton::Cancel)->sizeHint().width());
    for (PageButton b : {PageButton::Back, PageButton::Next, PageButton::Ok, PageButton::Cancel})
        button(b)->setMinimumWidth(width);
    // The calculator's picture makes its button taller: the row keeps that height on pages
    // without it, so that the window does not change size.
    row->addStrut(calc->sizeHint().height());
    // The page scrolls when the screen is too small for it; the buttons stay in sight.
    scroll_ = new FittingScrollArea(this);
    layout_->insertWidget(0, scroll_, 1);
    layout_->addLayout(row);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (run_.outcome() == WizardOutcome::Running)
            emit helpRequested(run_.current().helpContext());
    });

    previousWindow_ = port_.window();
    previousFocus_ = port_.focusHandler();
    port_.setWindow(this);
    port_.setFocusHandler([this](int control) { pendingFocus_ = control; });
    showCurrentPage();
}

DialogHost::~DialogHost() {
    port_.setFocusHandler(previousFocus_);
    port_.setWindow(previousWindow_);
}

void DialogHost::showCurrentPage() {
    if (view_) {
        // Out of the window at once (its names must not be found again), deleted once
        // the event that led here has been handled.
        scroll_->takeWidget();
        view_->hide();
        view_->setParent(nullptr);
        view_->deleteLater();
    }
    WizardPageBase& page = run_.current();
    view_ = new FormView(page.controls());
    if (pageSize_.isValid())
        view_->setMinimumSize(pageSize_);
    scroll_->setWidget(view_);
    view_->show();
    shownPage_ = &page;
    connect(view_, &FormView::commandRequested, this, &DialogHost::pageCommand);
    connect(view_, &FormView::selectionChanged, this, &DialogHost::pageSelection);
    refresh();
    // Tab runs through the fields in their declared order, then along the buttons.
    QList<QWidget*> chain = view_->tabStops();
    chain.append(button(PageButton::Calc));
    chain.append(pageButton_);
    for (PageButton b : {PageButton::Back, PageButton::Next, PageButton::Ok, PageButton::Cancel})
        chain.append(button(b));
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    for (QWidget* w : chain) {
        if (w->parentWidget() == view_ && w->isEnabledTo(this) && w->isVisibleTo(this)) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    scroll_->updateGeometry(); // its size hint is the new page's
    layout_->activate();
    if (pageSize_.isValid()) {
        // Every page fits the size taken once; a size the user chose stays.
        if (!sized_)
            resize(sizeHint());
    } else {
        // Grow to the largest page seen, so that the buttons do not jump back and forth.
        resize(shownPage_ && sized_ ? size().expandedTo(sizeHint()) : sizeHint());
    }
    sized_ = true;
    fitTitle();
}

void DialogHost::fitPages(const std::vector<std::span<const ControlSpec>>& pages) {
    QSize largest;
    for (std::span<const ControlSpec> controls : pages) {
        FormView probe(controls, this);
        probe.hide();
        probe.ensurePolished();
        largest = largest.expandedTo(probe.sizeHint());
    }
    pageSize_ = largest;
    sized_ = false;
    showCurrentPage();
}

void DialogHost::fitTitle() {
    // The window manager draws the title in a bold face beside an icon and three buttons;
    // this leaves room for both (a name too long for the screen is the only one cut).
    QFont bold = font();
    bold.setBold(true);
    const int decoration = 160;
    int wanted = QFontMetrics(bold).horizontalAdvance(windowTitle()) + decoration;
    if (const QScreen* s = screen())
        wanted = std::min(wanted, s->availableGeometry().width());
    if (wanted > minimumWidth())
        setMinimumWidth(wanted);
    if (width() < wanted)
        resize(wanted, height());
}

void DialogHost::refresh() {
    WizardPageBase& page = run_.current();
    view_->load(page.form());
    setWindowTitle(QString::fromStdString(page.title()));
    if (sized_)
        fitTitle(); // the page count may have changed
    const PageButtons offered = page.buttons();
    for (PageButton b :
         {PageButton::Ok, PageButton::Cancel, PageButton::Back, PageButton::Next, PageButton::Calc})
        button(b)->setVisible(offered.offers(b));
    pageButton_->setVisible(offered.command != 0);
    if (offered.command != 0) {
        pageButton_->setObjectName(QString::number(offered.command));
        pageButton_->setText(QString::fromUtf8(offered.commandLabel.data(),
                                               qsizetype(offered.commandLabel.size())));
    }
    // Enter goes forward: OK on the last page, ">>" before it.
    button(PageButton::Ok)->setDefault(offered.ok);
    button(PageButton::Next)->setDefault(!offered.ok && offered.next);
}

void DialogHost::applyPendingFocus() {
    if (pendingFocus_ != 0 && view_)
        view_->focusControl(pendingFocus_);
    pendingFocus_ = 0;
}

void DialogHost::press(PageButton b) {
    if (run_.outcome() != WizardOutcome::Running)
        return;
    view_->store(run_.current().form());
    pendingFocus_ = 0;
    switch (run_.press(b)) {
    case WizardOutcome::Ok:
        done(QDialog::Accepted);
        return;
    case WizardOutcome::Cancelled:
        done(QDialog::Rejected);
        return;
    case WizardOutcome::Running:
        break;
    }
    if (&run_.current() != shownPage_)
        showCurrentPage();
    else
        refresh();
    applyPendingFocus();
}

void DialogHost::pageCommand(int control) {
    if (run_.outcome() != WizardOutcome::Running)
        return;
    view_->store(run_.current().form());
    pendingFocus_ = 0;
    run_.command(control);
    refresh();
    applyPendingFocus();
}

void DialogHost::pageSelection(int control) {
    if (run_.outcome() != WizardOutcome::Running)
        return;
    view_->store(run_.current().form());
    run_.selectionChanged(control);
    refresh();
}

void DialogHost::reject() {
    if (run_.outcome() == WizardOutcome::Running)
        press(PageButton::Cancel);
    else
        QDialog::reject();
}

} // namespace domora::gui
