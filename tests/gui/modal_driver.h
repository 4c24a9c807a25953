#pragma once
// Answers the modal windows a test opens: each step waits for the next modal widget and acts
// on it, so that code running a QDialog::exec() can be driven from outside.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget* modal)>;

    // Steps run in order, each on a modal widget that was not acted on before. With a title
    // the step waits for a modal widget of that title: a window that becomes the modal one
    // again when a box over it closes is not taken for the dialog it goes on to open.
    void then(Step step, QString title = {}) {
        steps_.push_back(std::move(step));
        titles_.push_back(std::move(title));
    }
    void start() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    bool done() const { return next_ == steps_.size(); }

    // The button's text, compared without its mnemonic marker ("Ja" finds "&Ja").
    static Step click(const QString& buttonText) {
        return [buttonText](QWidget* modal) {
            for (auto* b : modal->findChildren<QAbstractButton*>())
                if (QString(b->text()).remove(QLatin1Char('&')) ==
                        QString(buttonText).remove(QLatin1Char('&')) &&
                    b->isVisible()) {
                    b->click();
                    return;
                }
            qWarning("no button %s", qPrintable(buttonText));
        };
    }

    // The same, but the click happens once this step has returned: for a click that opens
    // another modal window at once (the driver's timer does not fire inside its own step).
    static Step clickQueued(const QString& buttonText) {
        return [buttonText](QWidget* modal) {
            QTimer::singleShot(0, modal, [modal, buttonText] { click(buttonText)(modal); });
        };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Hidden: the widget's dialog loop has ended; a later exec may run at another depth.
        if (event->type() == QEvent::Hide)
            forget(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    static int loopLevel() { return QThread::currentThread()->loopLevel(); }

    // Whether the event loop running now is the modal widget's own. When a step closes a dialog,
    // its loop may still handle a few events before its exec() returns; the dialog below is the
    // active modal widget then, but its code has not gone on yet, so a step for it must wait.
    // A modal widget's loop is the one in which the driver first sees it.
    bool inItsOwnLoop(QWidget* modal) {
        std::erase_if(levels_, [](const auto& entry) { return !entry.first; });
        for (const auto& [widget, level] : levels_)
            if (widget == modal)
                return level == loopLevel();
        levels_.emplace_back(modal, loopLevel());
        modal->installEventFilter(this);
        return true;
    }
    void forget(QObject* widget) {
        std::erase_if(levels_, [widget](const auto& entry) { return entry.first == widget; });
    }

    void poll() {
        if (done()) {
            timer_.stop();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (pending_ || !modal || modal == last_ || !inItsOwnLoop(modal))
            return;
        if (!titles_[next_].isEmpty() && modal->windowTitle() != titles_[next_])
            return;
        // Run outside the timer's own slot: a step that opens a modal dialog blocks there,
        // and a timer does not fire again while its slot runs. The step is taken only if the
        // widget is still the one to act on when it runs; else the next poll looks again.
        pending_ = true;
        QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(modal), level = loopLevel()] {
            pending_ = false;
            if (!target || QApplication::activeModalWidget() != target || loopLevel() != level ||
                done())
                return;
            last_ = target;
            const Step step = steps_[next_++]; // steps_ may grow while it runs
            step(target);
        });
    }

    QTimer timer_;
    std::vector<Step> steps_;
    std::vector<QString> titles_;
    size_t next_ = 0;
    bool pending_ = false;
    QPointer<QWidget> last_;
    std::vector<std::pair<QPointer<QWidget>, int>> levels_;
};
