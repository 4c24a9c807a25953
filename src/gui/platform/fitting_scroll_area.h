#pragma once
// A scroll area that asks for all the room its content wants (a plain QScrollArea caps its
// size hint at a few dozen lines), so that a dialog looks as laid out wherever there is room;
// only a window made smaller than that (on a small screen) shows scroll bars.

#include <QScrollArea>

namespace domora::gui {

class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The content's layout changed: so does this area's size hint.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Made lower than its content, it widens by the vertical scroll bar (where the screen
    // has room), so that no horizontal one is needed.
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace domora::gui
