#include "core/online/access_commands.h"

#include "core/online/access_config_file.h"
#include "core/online/access_dialogs.h"
#include "core/online/videotex_transport.h"

namespace domora {

namespace {

std::filesystem::path configPath(const AccessCommandEnv& env) {
    return env.installDir / std::string(kAccessConfigFile);
}

zentel::AccessConfig loadCurrent(const AccessCommandEnv& env) {
    zentel::AccessConfig record;
    record.modemNumber = env.config.modemNumber;
    loadAccessConfig(configPath(env), env.keyPhrase, record);
    return record;
}

bool save(AccessCommandEnv& env, const zentel::AccessConfig& record) {
    env.config = record;
    if (!saveAccessConfig(configPath(env), env.keyPhrase, record).empty()) {
        env.port.beep();
        env.port.message(kConfigNotSavedText, "Fehler", Buttons::Ok, Icon::Exclamation);
        return false;
    }
    return true;
}

template <class Dialog> bool runAndSave(AccessCommandEnv& env) {
    Dialog dialog(loadCurrent(env), env.port, env.help);
    if (env.runDialog)
        env.runDialog(dialog.run());
    if (dialog.outcome() != WizardOutcome::Ok)
        return false;
    return save(env, dialog.record());
}

} // namespace

bool serialPortCommand(AccessCommandEnv& env) {
    return runAndSave<SerialPortDialog>(env);
}

bool preferencesCommand(AccessCommandEnv& env) {
    return runAndSave<PreferencesDialog>(env);
}

bool subscriberDataCommand(AccessCommandEnv& env) {
    return runAndSave<SubscriberDialog>(env);
}

int modemChoiceCommand(AccessCommandEnv& env) {
    zentel::AccessConfig record = loadCurrent(env);
    const int number = env.ini ? env.ini->readNumber(kModemSection, kModemKey, 0) : 0;
    ModemChoice dialog(env.installDir, loadModemChoices(env.installDir, env.shippedDir), number,
                       record, env.port, env.help, env.runDialog);
    if (env.runList)
        env.runList(dialog);
    const int chosen = dialog.chosen();
    if (chosen == -1)
        return -1;
    if (!dialog.listSaved()) {
        env.port.beep();
        env.port.message(kModemListNotSavedText, "Fehler", Buttons::Ok, Icon::Exclamation);
    }
    record.modemNumber = static_cast<std::int16_t>(chosen);
    save(env, record);
    if (env.ini)
        env.ini->writeNumber(kModemSection, kModemKey, chosen);
    return chosen;
}

bool tcpServerCommand(AccessCommandEnv& env) {
    if (!env.ini) {
        env.port.beep();
        return false;
    }
    TcpServerDialog dialog(videotexTcpServer(*env.ini), env.port, env.help);
    if (env.runDialog)
        env.runDialog(dialog.run());
    if (dialog.outcome() != WizardOutcome::Ok)
        return false;
    if (!setVideotexTcpServer(*env.ini, dialog.record())) {
        env.port.beep();
        env.port.message(kConfigNotSavedText, "Fehler", Buttons::Ok, Icon::Exclamation);
        return false;
    }
    return true;
}

} // namespace domora
