#pragma once
// The help window: shows the topic of a help context number, or the index for 0, with
// back and forward through the topics shown. While a modal dialog is open it moves above
// that dialog, so that it can be read, scrolled and closed beside it.

#include <QDialog>
#include <QPointer>

#include "core/shell/help_topics.h"

class QTextBrowser;
class QToolButton;

namespace domora::gui {

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void showContext(int context);
    int shownContext() const { return shown_; }
    const HelpTopics& topics() const { return topics_; }

    void back();
    void forward();
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }
    QTextBrowser* browser() const { return browser_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString pageFor(int context) const;
    QString titleOf(int context) const;
    void display(int context);
    // Above the modal dialog that is open, or back with the window it belongs to.
    void moveTo(QWidget* parent);

    HelpTopics topics_;
    HelpHistory history_;
    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QPointer<QWidget> home_;
    QPointer<QWidget> overModal_;
    int shown_ = -1;
};

} // namespace domora::gui
