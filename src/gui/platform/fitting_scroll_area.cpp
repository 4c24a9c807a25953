/*
 * Takes the size hint from the content and raises its own minimum width while the content's
 * minimum height does not fit.
 */
#include "gui/platform/fitting_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

namespace domora::gui {

FittingScrollArea::FittingScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setBackgroundRole(QPalette::Window);
}

QSize FittingScrollArea::sizeHint() const {
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return content->sizeHint()
               .expandedTo(content->minimumSizeHint())
               .expandedTo(content->minimumSize()) +
           QSize(f, f);
}

QSize FittingScrollArea::minimumSizeHint() const {
    // Enough for the scroll bars and a little of the content between them.
    const int bar = verticalScrollBar()->sizeHint().width();
    // A bar 16 pixels wide gives a minimum of 64 by 64.
    return {4 * bar, 4 * bar};
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // QScrollArea installs this filter on its content itself; updateGeometry makes the surrounding
    // layout ask for sizeHint again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void FittingScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    const QWidget* content = widget();
    const bool tall = content && content->minimumSizeHint().expandedTo(content->minimumSize())
                                         .height() > height() - 2 * frameWidth();
    // A content hint of 500 and a bar of 16 give 516 without a frame; 0 lifts the limit once the
    // height suffices.
    const int wanted =
        tall ? content->sizeHint().width() + verticalScrollBar()->sizeHint().width() +
                   2 * frameWidth()
             : 0;
    // Set on a change alone, as a new minimum can itself cause a resize.
    if (minimumWidth() != wanted)
        setMinimumWidth(wanted);
}

} // namespace domora::gui
