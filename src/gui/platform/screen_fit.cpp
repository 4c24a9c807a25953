#include "gui/platform/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace domora::gui {

namespace {

// The frame a window manager usually adds, for a window not yet framed.
constexpr QMargins kUsualFrame(4, 30, 4, 4);

QMargins frameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (known.isNull() && !window->testAttribute(Qt::WA_WState_Created) &&
        !(window->windowFlags() & Qt::FramelessWindowHint))
        return kUsualFrame;
    return known;
}

bool isFitted(const QWidget* w) {
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

class ScreenFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is mapped: the size set here is the first
        // one the window manager sees.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isFitted(w) && !w->isFullScreen())
                fitToScreen(w);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QRect fittedGeometry(const QRect& geometry, const QMargins& frame, const QRect& available) {
    const QRect inner = available.marginsRemoved(frame);
    if (inner.isEmpty())
        return geometry;
    QRect r(geometry.topLeft(), geometry.size().boundedTo(inner.size()));
    r.moveLeft(std::clamp(r.left(), inner.left(), inner.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), inner.top(), inner.bottom() + 1 - r.height()));
    return r;
}

void fitToScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QMargins frame = frameOf(window);
    const QRect fitted = fittedGeometry(window->geometry(), frame, screen->availableGeometry());
    if (fitted.size() != window->size())
        window->resize(fitted.size().expandedTo(window->minimumSize()));
    if (fitted.topLeft() != window->geometry().topLeft())
        window->move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

void keepWindowsOnScreen() {
    static QPointer<ScreenFitter> fitter;
    if (fitter || !qApp)
        return;
    fitter = new ScreenFitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace domora::gui
