#include <QTemporaryDir>
#include <QTest>

#include "gui/platform/single_instance.h"

using domora::gui::SingleInstance;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceIsRefused() {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.isFirst());
        SingleInstance second(dir.path());
        QVERIFY(!second.isFirst());
    }
    void lockIsFreedWithTheFirst() {
        QTemporaryDir dir;
        {
            SingleInstance first(dir.path());
            QVERIFY(first.isFirst());
        }
        SingleInstance next(dir.path());
        QVERIFY(next.isFirst());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
