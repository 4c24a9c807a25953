// A termination signal stops the event loops with 128 + its number, so that the program ends
// through its destructors; a second signal is no longer caught.

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "gui/platform/termination_signals.h"

class TerminationSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void sigtermEndsTheRunningLoop() {
        domora::gui::endEventLoopsOnTerminationSignals(this);
        QEventLoop loop;
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(-1); }); // not reached when right
        QCOMPARE(loop.exec(), 128 + SIGTERM);
        struct sigaction now {};
        ::sigaction(SIGTERM, nullptr, &now);
        QVERIFY(now.sa_handler == SIG_DFL);
    }
};

QTEST_MAIN(TerminationSignalsTest)
#include "termination_signals_test.moc"
