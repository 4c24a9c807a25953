#pragma once
// The help window: shows the topic of a help context number, or the index for 0.

#include <QDialog>

#include "core/shell/help_topics.h"

class QTextBrowser;

namespace domora::gui {

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void showContext(int context);
    int shownContext() const { return shown_; }
    const HelpTopics& topics() const { return topics_; }

private:
    QString pageFor(int context) const;

    HelpTopics topics_;
    QTextBrowser* browser_;
    int shown_ = -1;
};

} // namespace domora::gui
