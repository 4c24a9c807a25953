#pragma once
// The dialogs of the "Datex-J" configuration menu without a display: the serial port
// "Schnittstellen_Dlg", the switches "Preferences_Dlg", the access data "Teilnehmerdaten_Dlg"
// and the modem edit dialog "Modem_Neu". Each edits a copy of its record; the caller saves
// it after OK.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/forms/wizard_page.h"
#include "core/online/modem_list.h"
#include "core/online/plain_dialog.h"
#include "zentel/access_config.h"

namespace domora {

inline constexpr std::string_view kInputErrorCaption = "Eingabefehler";
inline constexpr std::string_view kHintCaption = "Hinweis";

// The string table of the configuration dialogs.
inline constexpr std::string_view kBaudRateText401 =
    "Als Baudrate sind nur die Werte '2400', '1200' und '1200 / 75' zulässig.";
inline constexpr std::string_view kSubscriberNumberText402 =
    "Die Teilnehmernummer muß aus genau zehn Ziffern bestehen.";
inline constexpr std::string_view kConnectionIdText403 =
    "Die Anschußkennung muß genau aus genau zwölf Ziffern bestehen.";
inline constexpr std::string_view kCoUserText404 =
    "Die Mitbenutzernummer muß aus genau vier Ziffern bestehen.";
inline constexpr std::string_view kGuestAccessText405 =
    "Ohne vollständige Teilnehmerdaten können Sie nur den Datex-J Gastzugang nutzen.";
inline constexpr std::string_view kNoPhoneText406 =
    "Wenn Sie keine Telefonnunmmer angeben, dann müssen Sie die Anwahl von Datex-J immer "
    "manuell ausführen.";
inline constexpr std::string_view kNoAutoDialText407 =
    "Ohne automatische Anwahl müssen Sie Datex-J immer manuell anwählen.";
inline constexpr std::string_view kNoAutoLogonText408 =
    "Ohne automatische Anmeldung müssen Sie sich immer manuell anmelden.";

// The device behind COM n (1-4): $DOMORA_COMn when set and not empty, else /dev/ttyS(n-1).
std::string comDevice(int port);

// ---- Schnittstellen_Dlg ----

struct SerialPortControl {
    enum Id : int { Com1 = 101, Com2 = 102, Com3 = 103, Com4 = 104 };
};

class SerialPortPage : public WizardPage<zentel::AccessConfig> {
public:
    SerialPortPage(WizardEnv& env, zentel::AccessConfig& record);
    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    std::string_view dialogTitle() const override { return "Schnittstelle"; }
    bool accept() override;

protected:
    void showFields() override;

private:
    std::array<std::string, 4> labels_;
    std::array<ControlSpec, 4> specs_;
};
using SerialPortDialog = PlainDialog<SerialPortPage, zentel::AccessConfig>;

// ---- the terminal's TCP server (a setting of our own, beside the modem) ----

struct TcpServerControl {
    enum Id : int { Server = 101 };
};
inline constexpr std::string_view kTcpServerText =
    "Geben Sie den Server als NAME:PORT an, zum Beispiel localhost:20000. Ohne Angabe wählt "
    "Datex-J über das Modem.";

// Edits "HOST:PORT" (empty: the modem).
class TcpServerPage : public WizardPage<std::string> {
public:
    TcpServerPage(WizardEnv& env, std::string& record) : WizardPage(env, record, 1, 1, 0) {}
    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    std::string_view dialogTitle() const override { return "Datex-J über TCP"; }
    bool accept() override;

protected:
    void showFields() override;
};
using TcpServerDialog = PlainDialog<TcpServerPage, std::string>;

// ---- Preferences_Dlg ----

struct PreferencesControl {
    enum Id : int { Drcs = 101, Colours = 102, Sizes = 103, FastSend = 104 };
};

class PreferencesPage : public WizardPage<zentel::AccessConfig> {
public:
    PreferencesPage(WizardEnv& env, zentel::AccessConfig& record)
        : WizardPage(env, record, 1, 1, 0) {}
    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    std::string_view dialogTitle() const override { return "Voreinstellungen"; }
    bool accept() override;

protected:
    void showFields() override;
};
using PreferencesDialog = PlainDialog<PreferencesPage, zentel::AccessConfig>;

// ---- Teilnehmerdaten_Dlg ----

struct SubscriberControl {
    enum Id : int {
        Phone = 101,
        AutoDial = 102,
        ConnectionId = 103,
        CoUser = 104,
        Password = 105,
        AutoLogon = 106,
        FreeSubscriber = 107,
        SubscriberNumber = 108,
        SubscriberLabel = 109,
    };
};

class SubscriberPage : public WizardPage<zentel::AccessConfig> {
public:
    SubscriberPage(WizardEnv& env, zentel::AccessConfig& record)
        : WizardPage(env, record, 1, 1, 0) {}
    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    std::string_view dialogTitle() const override { return "Datex-J Zugangsdaten"; }
    bool accept() override;
    // A click on 102 or 107.
    void command(int control) override;

protected:
    void showFields() override;

private:
    bool error(int control, std::string_view text);
    bool hint(std::string_view text);
};
using SubscriberDialog = PlainDialog<SubscriberPage, zentel::AccessConfig>;

// ---- Modem_Neu ----

struct ModemEditControl {
    enum Id : int {
        Name = 121,
        BaudRate = 122,
        Dial = 123,
        Reset = 125,
        Init = 126,
        Hangup = 127,
    };
};

class ModemEditPage : public WizardPage<ModemEntry> {
public:
    ModemEditPage(WizardEnv& env, ModemEntry& record) : WizardPage(env, record, 1, 1, 0) {}
    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    std::string_view dialogTitle() const override { return "Modem-Kontrolldaten"; }
    bool accept() override;

protected:
    void showFields() override;
};
using ModemEditDialog = PlainDialog<ModemEditPage, ModemEntry>;

// "2400", "1200", "1200 / 75" or "1200/75".
bool isKnownBaudRate(std::string_view text);

} // namespace domora
