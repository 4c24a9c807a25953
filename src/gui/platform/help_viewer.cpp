/*
 * Shows help topics that are read once from a resource and looked up by context number.
 * showContext enters a number in the history, while back and forward move within it; both ways end
 * in display, which sets the page, the title and the state of the two buttons. Links in a page
 * carry a number and return through showContext. The window changes its parent while it lives:
 * moveTo puts it under the active modal dialog, and eventFilter moves it on when that dialog
 * hides.
 */
#include "gui/platform/help_viewer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/application_title.h"
#include "core/shell/commands.h"
#include "gui/platform/resources.h"

namespace domora::gui {

namespace {

const QString kWindowTitle =
    QString::fromUtf8(kApplicationTitle.data(), qsizetype(kApplicationTitle.size())) +
    QStringLiteral(" Hilfe");

} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QDialog(parent), browser_(new QTextBrowser(this)), back_(new QToolButton(this)),
      forward_(new QToolButton(this)), home_(parent) {
    initResources();
    setWindowTitle(kWindowTitle);
    setObjectName(QStringLiteral("helpViewer"));
    QFile file(QStringLiteral(":/help/topics.txt"));
    // If the resource does not open, topics_ stays empty and each number gets the text that there
    // is no page for it.
    if (file.open(QIODevice::ReadOnly))
        topics_ = parseHelpTopics(file.readAll().toStdString());
    browser_->setObjectName(QStringLiteral("helpText"));
    // The browser must not follow links itself. A link to #12 reaches the handler below as 12, and
    // a fragment that is no number becomes 0, the index.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { showContext(url.fragment().toInt()); });
    // The text takes Alt+Left and Alt+Right for a history of its own, which stays empty.
    browser_->installEventFilter(this);

    back_->setObjectName(QStringLiteral("helpBack"));
    back_->setArrowType(Qt::LeftArrow);
    back_->setText(QStringLiteral("Zurück"));
    back_->setToolTip(QStringLiteral("Zurück (Alt+Links)"));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    forward_->setObjectName(QStringLiteral("helpForward"));
    forward_->setArrowType(Qt::RightArrow);
    forward_->setText(QStringLiteral("Vor"));
    forward_->setToolTip(QStringLiteral("Vor (Alt+Rechts)"));
    forward_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(back_, &QToolButton::clicked, this, &HelpViewer::back);
    connect(forward_, &QToolButton::clicked, this, &HelpViewer::forward);
    auto* backKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(backKey, &QShortcut::activated, this, &HelpViewer::back);
    auto* forwardKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(forwardKey, &QShortcut::activated, this, &HelpViewer::forward);
    auto* index = new QPushButton(QStringLiteral("&Index"), this);
    index->setObjectName(QStringLiteral("helpIndex"));
    // Push buttons in a dialog are auto-default, so Return could otherwise open the index.
    index->setAutoDefault(false);
    connect(index, &QPushButton::clicked, this, [this] { showContext(0); });

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Schließen"));
    close->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("helpClose"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(index);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    layout->addWidget(close);
    resize(560, 460);
}

QString HelpViewer::titleOf(int context) const {
    const auto it = topics_.find(context);
    return it != topics_.end() ? QString::fromStdString(it->second.title) : QStringLiteral("Hilfe");
}

QString HelpViewer::pageFor(int context) const {
    const auto it = topics_.find(context);
    const QString body =
        it != topics_.end()
            ? QString::fromStdString(it->second.body)
            : QStringLiteral("<p>Zu diesem Thema gibt es keine eigene Hilfeseite.</p>");
    // The title is escaped as plain text, the body goes in as HTML. One arg call fills both
    // places, so a %2 within the title is not taken for a marker.
    QString html = QStringLiteral("<h2>%1</h2>%2").arg(titleOf(context).toHtmlEscaped(), body);
    // The menu's "Index" has a topic of its own that lists the topics as the index does.
    if (context == kHelpIndex || context == kHelpIndexMenuTopic) {
        html += QStringLiteral("<ul>");
        for (const auto& [number, t] : topics_)
            if (number != kHelpIndex && number != kHelpIndexMenuTopic)
                html += QStringLiteral("<li><a href=\"#%1\">%2</a></li>")
                            .arg(number)
                            .arg(QString::fromStdString(t.title).toHtmlEscaped());
        html += QStringLiteral("</ul>");
    } else {
        html += QStringLiteral("<p><a href=\"#0\">Zum Hilfe-Index</a></p>");
    }
    return html;
}

void HelpViewer::display(int context) {
    shown_ = context;
    browser_->setHtml(pageFor(context));
    setWindowTitle(kWindowTitle + QStringLiteral(" - ") + titleOf(context));
    // Reads the history as it is now, so callers must move or extend it before they call display.
    back_->setEnabled(history_.canGoBack());
    forward_->setEnabled(history_.canGoForward());
}

void HelpViewer::back() {
    // A negative number leaves the page as it is. The shortcut and the event filter come here even
    // while the button is disabled.
    if (const int context = history_.back(); context >= 0)
        display(context);
}

void HelpViewer::forward() {
    if (const int context = history_.forward(); context >= 0)
        display(context);
}

void HelpViewer::showContext(int context) {
    history_.visit(context);
    display(context);
    // A modal dialog blocks every window that is not its own: the help window becomes one.
    QWidget* modal = QApplication::activeModalWidget();
    // A modal dialog that belongs to the help window is left out: becoming its child would close a
    // circle of parents.
    if (modal && modal != this && !isAncestorOf(modal))
        moveTo(modal);
    show();
    raise();
    activateWindow();
}

void HelpViewer::moveTo(QWidget* parent) {
    if (parentWidget() == parent)
        return;
    if (overModal_)
        overModal_->removeEventFilter(this);
    // setParent hides the window, so its visibility and place are noted first and restored
    // afterwards.
    const bool shown = isVisible();
    const QRect where = geometry();
    // The flags are passed on because setParent without them would turn the window into a plain
    // child widget inside the parent.
    setParent(parent, windowFlags());
    if (shown) {
        setGeometry(where);
        show();
    }
    // The home window is not watched; overModal_ is set just while the parent is some other
    // window.
    overModal_ = parent != home_ ? parent : nullptr;
    if (overModal_)
        overModal_->installEventFilter(this);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifier must be Alt alone; with Shift held as well the key goes on to the browser.
        if (key->modifiers() == Qt::AltModifier && key->key() == Qt::Key_Left) {
            back();
            return true;
        }
        if (key->modifiers() == Qt::AltModifier && key->key() == Qt::Key_Right) {
            forward();
            return true;
        }
    }
    // The dialog closes: the help window goes back home before the dialog takes it along.
    if (watched == overModal_ && event->type() == QEvent::Hide) {
        // With nested dialogs the help window moves to the one still open. If there is none, or
        // the hiding one is still reported, it goes home; a home that is gone gives null and
        // leaves it without a parent.
        QWidget* modal = QApplication::activeModalWidget();
        moveTo(modal && modal != overModal_ ? modal : home_.data());
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace domora::gui
