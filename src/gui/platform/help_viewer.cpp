#include "gui/platform/help_viewer.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/shell/commands.h"
#include "gui/platform/resources.h"

namespace domora::gui {

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    initResources();
    setWindowTitle(QStringLiteral("Velta - Domora Hilfe"));
    setObjectName(QStringLiteral("helpViewer"));
    QFile file(QStringLiteral(":/help/topics.txt"));
    if (file.open(QIODevice::ReadOnly))
        topics_ = parseHelpTopics(file.readAll().toStdString());
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { showContext(url.fragment().toInt()); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    resize(520, 420);
}

QString HelpViewer::pageFor(int context) const {
    const auto it = topics_.find(context);
    const HelpTopic fallback{"Hilfe", "<p>Zu diesem Thema gibt es keine eigene Hilfeseite.</p>"};
    const HelpTopic& topic = it != topics_.end() ? it->second : fallback;
    QString html = QStringLiteral("<h2>%1</h2>%2")
                       .arg(QString::fromStdString(topic.title).toHtmlEscaped(),
                            QString::fromStdString(topic.body));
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

void HelpViewer::showContext(int context) {
    shown_ = context;
    browser_->setHtml(pageFor(context));
    show();
    raise();
    activateWindow();
}

} // namespace domora::gui
