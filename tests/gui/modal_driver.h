#pragma once
// Answers the modal windows a test opens: each step waits for the next modal widget and acts
// on it, so that code running a QDialog::exec() can be driven from outside.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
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

private:
    void poll() {
        if (done()) {
            timer_.stop();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_)
            return;
        if (!titles_[next_].isEmpty() && modal->windowTitle() != titles_[next_])
            return;
        last_ = modal;
        // Run outside the timer's own slot: a step that opens a modal dialog blocks there,
        // and a timer does not fire again while its slot runs.
        QTimer::singleShot(0, this, [this, step = steps_[next_++], target = QPointer<QWidget>(modal)] {
            if (target)
                step(target);
        });
    }

    QTimer timer_;
    std::vector<Step> steps_;
    std::vector<QString> titles_;
    size_t next_ = 0;
    QPointer<QWidget> last_;
};
