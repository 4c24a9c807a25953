// What the shown main window has loaded: its icons are PNG files and the style's icons are
// made when drawn, so neither Qt's SVG support nor an image plugin is loaded at start.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QTest>

#include "gui/platform/deferred_style_icons.h"
#include "gui/platform/resources.h"
#include "gui/shell/main_window.h"

namespace {

QStringList loadedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (const qsizetype slash = line.indexOf('/'); slash >= 0)
            files << QString::fromLocal8Bit(line.mid(slash));
    files.removeDuplicates();
    return files;
}

// Whether a widget has been painted.
class PaintSeen final : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class StartupLoadsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(new domora::gui::DeferredIconStyle); }

    void theShownMainWindowLoadsNoSvgSupportNorImagePlugin() {
        domora::Workspace ws;
        domora::gui::MainWindow w(ws);
        PaintSeen painted;
        w.installEventFilter(&painted);
        w.show();
        QTRY_VERIFY(painted.seen);
        const QStringList files = loadedFiles();
        QVERIFY(!files.isEmpty());
        for (const QString& file : files)
            QVERIFY2(!file.contains(QStringLiteral("libQt6Svg")) &&
                         !file.contains(QStringLiteral("/imageformats/")) &&
                         !file.contains(QStringLiteral("/iconengines/")),
                     qPrintable(file));
    }

    void iconsComeAtTheirSizeAndTwiceIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const char* tool : {"help", "open", "save", "valuation", "calculator", "course",
                                 "liquidity", "exit"})
            QTest::newRow(tool) << QString::fromLatin1(tool) << QSize(21, 16);
        for (const char* button : {"edit", "delete", "folder"})
            QTest::newRow(button) << QString::fromLatin1(button) << QSize(22, 22);
        QTest::newRow("app") << QStringLiteral("app") << QSize(64, 64);
    }
    void iconsComeAtTheirSizeAndTwiceIt() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QIcon icon = domora::gui::programIcon(name.toStdString());
        QCOMPARE(icon.availableSizes(), (QList<QSize>{size, size * 2}));
        const QImage sharp = icon.pixmap(size, 2.0).toImage();
        QCOMPARE(sharp.size(), size * 2);
        const QImage plain = icon.pixmap(size).toImage();
        QCOMPARE(plain.size(), size);
        const QSize half = icon.pixmap(size / 2).size();
        QVERIFY(!half.isEmpty() && half.boundedTo(size / 2) == half);
        // A greyed button shows it otherwise.
        QVERIFY(icon.pixmap(size, QIcon::Disabled).toImage() != plain);
        // Not an empty picture.
        QVERIFY(sharp.pixelColor(sharp.width() / 2, sharp.height() / 2).alpha() > 0 ||
                sharp.pixelColor(sharp.width() / 3, sharp.height() / 2).alpha() > 0);
    }

    // A deferred icon draws what the style itself would.
    void styleIconsAreTheStylesOwn() {
        QStyle* style = QApplication::style();
        auto* deferred = qobject_cast<QProxyStyle*>(style);
        QVERIFY(deferred);
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowDown, QStyle::SP_DialogOkButton}) {
            const QImage expected = deferred->baseStyle()->standardIcon(which).pixmap(32).toImage();
            QVERIFY(!expected.isNull());
            QCOMPARE(style->standardIcon(which).pixmap(32).toImage(), expected);
        }
        QCOMPARE(style->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(16).toImage(),
                 domora::gui::programIcon("app").pixmap(16).toImage());
    }
};

QTEST_MAIN(StartupLoadsTest)
#include "startup_loads_test.moc"
