#pragma once
// An installation for the window tests: a Windows directory with the INI file and a data
// directory holding the sample plan as 1.dmr (made with domora-cli), and the way the user
// opens that plan.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/base/scripted_dialogue.h"
#include "core/plan/ini_store.h"
#include "core/shell/workspace.h"
#include "gui/shell/main_window.h"
#include "modal_driver.h"

using namespace domora;
using namespace domora::gui;

namespace {

// A Windows directory with the INI file and a data directory holding the sample plan as 1.dmr.
struct Installation {
    QTemporaryDir dir;
    Workspace workspace;

    Installation() {
        const QString data = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        const int rc =
            QProcess::execute(QStringLiteral(DOMORA_BINARY_DIR "/src/cli/domora-cli"),
                              {QStringLiteral("plan"), QStringLiteral("create"),
                               QStringLiteral(DOMORA_SOURCE_DIR "/data/sample-plan.json"),
                               data + QStringLiteral("/1.dmr")});
        QFile ini(dir.filePath(QStringLiteral("domora.ini")));
        if (rc != 0 || !ini.open(QIODevice::WriteOnly))
            qFatal("cannot set up the installation");
        ini.write(QStringLiteral("[inifile]\nmagicnumber=1234\nversion=100\n[LOCATION]\nPATH=%1\n"
                                 "[FILES]\n1=Beispielplan\n")
                      .arg(data)
                      .toUtf8());
        ini.close();
        ScriptedDialogue ui;
        workspace.windowsDirectory = dir.path().toStdString();
        workspace.ini =
            IniStore::create(workspace.windowsDirectory, kIniBaseName, "Domora", kIniVersion, ui);
        workspace.dataDirectory = workspace.ini->dataPath();
    }
};

void openSamplePlan(MainWindow& w) {
    ModalDriver driver;
    driver.then([](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("102"));
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        list->setCurrentRow(0);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("103"))->text(),
                 QStringLiteral("Beispielplan"));
        ModalDriver::click(QStringLiteral("OK"))(dialog);
    });
    driver.start();
    w.runCommand(Command::OpenPlan);
    QVERIFY(driver.done());
}

} // namespace
