// The installer's dialog: its fields and buttons by number, an installation started with
// button 1, and a failure that puts the fields back. Grabbed to PNG in the build folder.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "install/gui/installer_dialog.h"
#include "modal_driver.h"

using domora::install::InstallerDialog;
using domora::install::InstallPaths;

namespace {

// The name is joined to the build folder, where the picture stays after the test for looking at.
QString pngPath(const char* name) {
    return QStringLiteral(DOMORA_BINARY_DIR "/") + QLatin1String(name);
}

// Creates missing parent folders first, since opening a file for writing does not. The file is
// closed when the function returns, so the installer finds all its bytes.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A tiny distribution in dir/dist; the user's folders below dir.
std::function<InstallPaths(std::filesystem::path, std::filesystem::path)> folders(const QString& dir) {
    // Copied into the function below, which is called only once an installation starts, after
    // folders() has returned.
    const std::filesystem::path d = dir.toStdString();
    return [d](std::filesystem::path source, std::filesystem::path target) {
        InstallPaths p;
        p.source = std::move(source);
        p.target = std::move(target);
        // These take the place of the user's own configuration, font and menu folders, so a test
        // installation stays inside the temporary folder. Source and target are passed through as
        // the dialog gives them.
        p.windowsDirectory = d / "config/domora";
        p.userFonts = d / "data/fonts";
        p.desktop = {d / "data/applications", d / "data/desktop-directories", d / "config/menus"};
        return p;
    };
}


} // namespace

// The dialog runs for real on small distributions written to a temporary folder. Message boxes are
// modal and would stop a test, so a ModalDriver answers them from within their event loop.
class InstallerDialogTest : public QObject {
    Q_OBJECT
private slots:
    void looksAsDialog500() {
        // Neither path has to exist, because no installation is started here; the texts only have
        // to appear in the fields.
        InstallerDialog d(QStringLiteral("/media/lieferung"), QStringLiteral("~/.local/opt/domora"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Velta - Domora"));
        QStringList labels;
        for (auto* l : d.findChildren<QLabel*>())
            labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("Installationsprogramm für Domora")));
        QVERIFY(labels.contains(QStringLiteral("Lesen von")));
        QVERIFY(labels.contains(QStringLiteral("Installieren auf")));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("103"))->text(),
                 QStringLiteral("/media/lieferung"));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("102"))->text(),
                 QStringLiteral("~/.local/opt/domora"));
        QVERIFY(d.findChild<QPushButton*>(QStringLiteral("1")));
        QVERIFY(d.findChild<QPushButton*>(QStringLiteral("2")));
        QVERIFY(d.grab().save(pngPath("installer_dialog.png")));
    }

    void installsWithButton1() {
        QTemporaryDir dir;
        const QString dist = dir.filePath(QStringLiteral("dist"));
        writeFile(dist + "/bin/domora", "program");
        writeFile(dist + "/share/domora/data/1.dmr", "plan");
        writeFile(dist + "/share/domora/data/domora.ini", "[FILES]\n1=Beispielplan\n");
        // Names the program file that the installation has to find in the distribution.
        writeFile(dist + "/share/domora/manifest.txt", "bin/domora\n");
        const QString target = dir.filePath(QStringLiteral("ziel"));
        InstallerDialog d(dist, target);
        // Must come before button 1 is pressed, as the start works out its folders with this
        // function.
        d.setPathsFor(folders(dir.path()));
        d.show();
        QString message;
        ModalDriver driver;
        // The box's text is kept before the box is accepted, because it is gone by the time the
        // click returns.
        driver.then([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                message = box->text();
                box->accept();
            }
        });
        driver.start();
        // The checks follow directly, without waiting: the click returns only after the
        // installation has ended and its message has been answered.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        QVERIFY(d.result().ok);
        QCOMPARE(message, QStringLiteral("Installation abgeschlossen")); // said, then closed
        QVERIFY(!d.isVisible());
        QVERIFY(QFile::exists(target + "/bin/domora"));
        // The configuration file arrives in the folder that folders() gave as windowsDirectory,
        // not below the target.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("config/domora/domora.ini"))));
    }

    void failureResetsTheFields() {
        QTemporaryDir dir;
        const QString dist = dir.filePath(QStringLiteral("dist"));
        writeFile(dist + "/share/domora/data/1.dmr", "plan");
        writeFile(dist + "/share/domora/data/domora.ini", "[FILES]\n1=Beispielplan\n");
        writeFile(dist + "/share/domora/manifest.txt", "bin/domora\n"); // the program is missing
        InstallerDialog d(dist, QStringLiteral("~/.local/opt/domora"));
        d.setPathsFor(folders(dir.path()));
        d.show();
        auto* target = d.findChild<QLineEdit*>(QStringLiteral("102"));
        // Differs from the path the dialog was created with, so that the reset after the failure
        // can be seen.
        target->setText(dir.filePath(QStringLiteral("anderswo")));
        QString message;
        ModalDriver driver;
        // One handler for each expected box, in order: this one takes the failure of the first
        // start.
        driver.then([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                message = box->text();
                box->accept();
            }
        });
        driver.then([&](QWidget* modal) { // the second start's end
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                message = box->text();
                box->accept();
            }
        });
        driver.start();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        QCOMPARE(message, QStringLiteral("Datei kann nicht gefunden werden !"));
        // After a failure the dialog stays open with its first paths and is no longer running, so
        // the user can start again.
        QVERIFY(!d.result().ok);
        QVERIFY(d.isVisible());
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("103"))->text(), dist);
        QCOMPARE(target->text(), QStringLiteral("~/.local/opt/domora"));
        QVERIFY(!d.running());
        // Button 1 works again.
        writeFile(dist + "/bin/domora", "program");
        // Needed again because the failure put the first target back, and that lies outside the
        // temporary folder.
        target->setText(dir.filePath(QStringLiteral("anderswo")));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        QVERIFY(d.result().ok);
        // The second handler has overwritten the failure's text, so this is the message of the
        // second start.
        QCOMPARE(message, QStringLiteral("Installation abgeschlossen"));
    }
};

QTEST_MAIN(InstallerDialogTest)
#include "installer_dialog_test.moc"
