// Preloaded into a Qt program by the start-up benchmarks: ends the process as soon as its
// main window has been painted for the first time, or with $DOMORA_FIRST_PAINT_AT=map as soon
// as it is mapped (its window's first expose, which on X11 follows the map). When
// $DOMORA_FIRST_PAINT_FD names an open descriptor, the moments (CLOCK_MONOTONIC, nanoseconds)
// at which the program made its QApplication and at which that paint was over (or the window
// mapped) are written to it first, as "APP PAINT\n". Nothing of the program is changed.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long long appMade = 0;

void report() {
    const char* fd = std::getenv("DOMORA_FIRST_PAINT_FD");
    if (!fd)
        return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld %lld\n", appMade, now());
    [[maybe_unused]] const ssize_t written = ::write(std::atoi(fd), line, std::size_t(n));
}

class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && atMap_ && event->type() == QEvent::Expose && isMainWindow(watched)) {
            done_ = true;
            report();
            std::_Exit(0);
        }
        if (!done_ && !atMap_ && event->type() == QEvent::Paint &&
            qobject_cast<QMainWindow*>(watched)) {
            done_ = true;
            // After this paint (and the children's of the same pass) has been delivered.
            QTimer::singleShot(0, [] {
                report();
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    static bool isMainWindow(QObject* watched) {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed())
            return false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return qobject_cast<QMainWindow*>(w) != nullptr;
        return false;
    }

    const bool atMap_ = [] {
        const char* at = std::getenv("DOMORA_FIRST_PAINT_AT");
        return at && std::strcmp(at, "map") == 0;
    }();
    bool done_ = false;
};

void watchForFirstPaint() {
    appMade = now();
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

// Runs when the program makes its QApplication.
[[maybe_unused]] const bool registered = [] {
    qAddPreRoutine(watchForFirstPaint);
    return true;
}();

} // namespace
