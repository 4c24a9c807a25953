#include "core/online/access_dialogs.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/text_1252.h"
#include "core/online/videotex_transport.h"

namespace domora {

namespace {

using zentel::AccessConfig;
using zentel::Text40;

std::string shown(const Text40& t) {
    return utf8From1252(t.bytes());
}

void store(Text40& t, std::string_view utf8) {
    t.setBytes(cp1252FromUtf8(utf8));
}

bool allDigits(std::string_view s, std::size_t count) {
    return s.size() == count &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string comDevice(int port) {
    const std::string variable = "DOMORA_COM" + std::to_string(port);
    if (const char* set = std::getenv(variable.c_str()); set && *set)
        return set;
    return "/dev/ttyS" + std::to_string(port - 1);
}

// ---- Schnittstellen_Dlg ----

SerialPortPage::SerialPortPage(WizardEnv& env, AccessConfig& record)
    : WizardPage(env, record, 1, 1, 0) {
    for (int i = 0; i < 4; ++i) {
        labels_[static_cast<std::size_t>(i)] =
            " COM " + std::to_string(i + 1) + "   (" + comDevice(i + 1) + ")";
        specs_[static_cast<std::size_t>(i)] = ControlSpec{.number = SerialPortControl::Com1 + i,
                                                          .kind = ControlKind::Radio,
                                                          .label = labels_[static_cast<std::size_t>(i)],
                                                          .row = i,
                                                          .group = SerialPortControl::Com1};
    }
}

std::span<const ControlSpec> SerialPortPage::controls() const {
    return specs_;
}

void SerialPortPage::showFields() {
    const int port = std::clamp<int>(record().port, 1, 4);
    form().checkRadio(SerialPortControl::Com1 + port - 1, SerialPortControl::Com1,
                      SerialPortControl::Com4);
}

bool SerialPortPage::accept() {
    const int radio = form().checkedRadio(SerialPortControl::Com1, SerialPortControl::Com4);
    if (radio != 0)
        record().port = static_cast<std::int16_t>(radio - SerialPortControl::Com1 + 1);
    return true;
}

// ---- the terminal's TCP server ----

namespace {

constexpr std::array<ControlSpec, 1> kTcpServer{{
    {.number = TcpServerControl::Server,
     .kind = ControlKind::Text,
     .label = "Datex-J Server (NAME:PORT):",
     .row = 0,
     .widthChars = 30,
     .maxChars = 255},
}};

} // namespace

std::span<const ControlSpec> TcpServerPage::controls() const {
    return kTcpServer;
}

void TcpServerPage::showFields() {
    form().setText(TcpServerControl::Server, record());
}

bool TcpServerPage::accept() {
    std::string server;
    fields().readOptionalText(TcpServerControl::Server, server, "");
    if (!server.empty() && !isHostPort(server)) {
        UserDialogue& port = env().port;
        port.beep();
        port.message(kTcpServerText, kInputErrorCaption, Buttons::Ok, Icon::Exclamation);
        fields().focusField(TcpServerControl::Server);
        return false;
    }
    record() = server;
    return true;
}

// ---- Preferences_Dlg ----

namespace {

using P = PreferencesControl;

constexpr std::array<ControlSpec, 4> kPreferences{{
    {.number = P::Drcs, .kind = ControlKind::CheckBox, .label = "Grafikzeichen malen", .row = 0},
    {.number = P::Colours,
     .kind = ControlKind::CheckBox,
     .label = "Farbattribute berücksichtigen",
     .row = 1},
    {.number = P::Sizes,
     .kind = ControlKind::CheckBox,
     .label = "Größenattribute berücksichtigen",
     .row = 2},
    {.number = P::FastSend, .kind = ControlKind::CheckBox, .label = "Schnell senden", .row = 3},
}};

constexpr std::array<std::pair<int, std::uint16_t>, 4> kSwitchBoxes{{
    {P::Drcs, zentel::kShowDrcs},
    {P::Colours, zentel::kShowColours},
    {P::Sizes, zentel::kShowSizes},
    {P::FastSend, zentel::kWaitForEcho},
}};

} // namespace

std::span<const ControlSpec> PreferencesPage::controls() const {
    return kPreferences;
}

void PreferencesPage::showFields() {
    for (const auto& [box, bit] : kSwitchBoxes)
        form().setChecked(box, (record().switches & bit) != 0);
}

bool PreferencesPage::accept() {
    std::uint16_t switches = 0;
    for (const auto& [box, bit] : kSwitchBoxes)
        if (form().checked(box))
            switches = static_cast<std::uint16_t>(switches | bit);
    record().switches = switches;
    return true;
}

// ---- Teilnehmerdaten_Dlg ----

namespace {

using S = SubscriberControl;

constexpr std::array<ControlSpec, 9> kSubscriber{{
    {.number = S::Phone,
     .kind = ControlKind::Text,
     .label = "Anzuwählende Telefonnummer:",
     .row = 0,
     .widthChars = 20,
     .maxChars = 40},
    {.number = S::AutoDial,
     .kind = ControlKind::CheckBox,
     .label = "Anwahl automatisch ausführen:",
     .row = 1},
    {.number = S::ConnectionId,
     .kind = ControlKind::Secret,
     .label = "Anschlußkennung:",
     .row = 2,
     .widthChars = 20,
     .maxChars = 40},
    {.number = S::FreeSubscriber,
     .kind = ControlKind::CheckBox,
     .label = "Anschluß ist freizügig:",
     .row = 3},
    {.number = S::SubscriberLabel,
     .kind = ControlKind::Caption,
     .label = "Teilnehmernummer:",
     .row = 4,
     .cells = 1},
    {.number = S::SubscriberNumber,
     .kind = ControlKind::Secret,
     .row = 4,
     .widthChars = 20,
     .maxChars = 40},
    {.number = S::CoUser,
     .kind = ControlKind::Text,
     .label = "Mitbenutzernummer:",
     .row = 5,
     .widthChars = 20,
     .maxChars = 40},
    {.number = S::Password,
     .kind = ControlKind::Secret,
     .label = "Persönliches Kennwort:",
     .row = 6,
     .widthChars = 20,
     .maxChars = 40},
    {.number = S::AutoLogon,
     .kind = ControlKind::CheckBox,
     .label = "Anmeldung automatisch ausführen:",
     .row = 7},
}};

} // namespace

std::span<const ControlSpec> SubscriberPage::controls() const {
    return kSubscriber;
}

void SubscriberPage::showFields() {
    AccessConfig& r = record();
    Form& f = form();
    f.setText(S::Phone, shown(r.phoneNumber));
    f.setChecked(S::AutoDial, r.autoDial != 0);
    f.setText(S::ConnectionId, shown(r.connectionId));
    f.setText(S::CoUser, shown(r.coUserNumber));
    f.setText(S::Password, shown(r.password));
    if (r.autoDial == 0)
        r.autoLogon = 0;
    f.setChecked(S::AutoLogon, r.autoLogon != 0);
    f.setEnabled(S::AutoLogon, r.autoDial != 0);
    const bool free = r.freeSubscriber != 0;
    f.setChecked(S::FreeSubscriber, free);
    f.setText(S::SubscriberNumber, free ? shown(r.subscriberNumber) : std::string{});
    f.setEnabled(S::SubscriberNumber, free);
    f.setEnabled(S::SubscriberLabel, free);
}

void SubscriberPage::command(int control) {
    Form& f = form();
    if (control == S::AutoDial) {
        f.setChecked(S::AutoLogon, false);
        f.setEnabled(S::AutoLogon, f.checked(S::AutoDial));
    } else if (control == S::FreeSubscriber) {
        f.setEnabled(S::SubscriberNumber, f.checked(S::FreeSubscriber));
        f.setEnabled(S::SubscriberLabel, f.checked(S::FreeSubscriber));
    }
}

bool SubscriberPage::error(int control, std::string_view text) {
    UserDialogue& port = env().port;
    port.beep();
    port.message(text, kInputErrorCaption, Buttons::Ok, Icon::Exclamation);
    fields().focusField(control);
    return false;
}

bool SubscriberPage::hint(std::string_view text) {
    UserDialogue& port = env().port;
    port.beep();
    return port.message(text, kHintCaption, Buttons::OkCancel, Icon::Information) == Answer::Ok;
}

bool SubscriberPage::accept() {
    Fields& fl = fields();
    Form& f = form();
    const bool autoDial = f.checked(S::AutoDial);
    const bool free = f.checked(S::FreeSubscriber);
    std::string phone;
    if (autoDial) {
        if (!fl.readRequiredText(S::Phone, phone))
            return false;
    } else {
        fl.readOptionalText(S::Phone, phone, "");
    }
    if (phone.empty() && !hint(kNoPhoneText406))
        return false;
    if (!autoDial && !hint(kNoAutoDialText407))
        return false;
    std::string subscriber;
    if (free) {
        if (!fl.readRequiredText(S::SubscriberNumber, subscriber))
            return false;
        if (!allDigits(subscriber, 10))
            return error(S::SubscriberNumber, kSubscriberNumberText402);
    }
    std::string connection;
    std::string coUser;
    std::string password;
    fl.readOptionalText(S::ConnectionId, connection, "");
    fl.readOptionalText(S::CoUser, coUser, "");
    // A password is taken as typed: blanks may belong to it.
    password = f.text(S::Password);
    if (!connection.empty() && !allDigits(connection, 12))
        return error(S::ConnectionId, kConnectionIdText403);
    if (!coUser.empty() && !allDigits(coUser, 4))
        return error(S::CoUser, kCoUserText404);
    const bool autoLogon = f.checked(S::AutoLogon);
    if (!autoLogon && !hint(kNoAutoLogonText408))
        return false;
    if (connection.empty() || coUser.empty() || password.empty()) {
        if (!hint(kGuestAccessText405))
            return false;
        connection.clear();
        subscriber.clear();
        coUser.clear();
        password.clear();
    }
    AccessConfig& r = record();
    store(r.phoneNumber, phone);
    store(r.connectionId, connection);
    store(r.coUserNumber, coUser);
    store(r.password, password);
    r.autoDial = autoDial ? 1 : 0;
    r.autoLogon = autoLogon ? 1 : 0;
    r.freeSubscriber = free ? 1 : 0;
    store(r.subscriberNumber, free ? subscriber : std::string{});
    return true;
}

// ---- Modem_Neu ----

namespace {

using M = ModemEditControl;

constexpr std::array<ControlSpec, 6> kModemEdit{{
    {.number = M::Name, .kind = ControlKind::Text, .label = "Name:", .row = 0, .widthChars = 36},
    {.number = M::BaudRate,
     .kind = ControlKind::Text,
     .label = "Baudrate:",
     .row = 1,
     .widthChars = 12},
    {.number = M::Dial, .kind = ControlKind::Text, .label = "Anwahl:", .row = 2, .widthChars = 36},
    {.number = M::Reset,
     .kind = ControlKind::Text,
     .label = "Rücksetzen (Reset):",
     .row = 3,
     .widthChars = 36},
    {.number = M::Init,
     .kind = ControlKind::Text,
     .label = "Initialisierung (Init):",
     .row = 4,
     .widthChars = 36},
    {.number = M::Hangup,
     .kind = ControlKind::Text,
     .label = "Abwahl (Hangup):",
     .row = 5,
     .widthChars = 36},
}};

constexpr std::array<std::pair<int, std::string ModemEntry::*>, 6> kModemTexts{{
    {M::Name, &ModemEntry::name},
    {M::BaudRate, &ModemEntry::baudRate},
    {M::Dial, &ModemEntry::dialCommand},
    {M::Reset, &ModemEntry::resetCommand},
    {M::Init, &ModemEntry::initCommand},
    {M::Hangup, &ModemEntry::hangupCommand},
}};

} // namespace

bool isKnownBaudRate(std::string_view text) {
    return text == "2400" || text == "1200" || text == "1200 / 75" || text == "1200/75";
}

std::span<const ControlSpec> ModemEditPage::controls() const {
    return kModemEdit;
}

void ModemEditPage::showFields() {
    for (const auto& [control, text] : kModemTexts)
        form().setText(control, record().*text);
}

bool ModemEditPage::accept() {
    ModemEntry entry;
    for (const auto& [control, text] : kModemTexts)
        if (!fields().readRequiredText(control, entry.*text))
            return false;
    if (!isKnownBaudRate(entry.baudRate)) {
        UserDialogue& port = env().port;
        port.beep();
        port.message(kBaudRateText401, kInputErrorCaption, Buttons::Ok, Icon::Exclamation);
        fields().focusField(M::BaudRate);
        return false;
    }
    record() = std::move(entry);
    return true;
}

} // namespace domora
