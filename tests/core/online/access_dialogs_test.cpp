#include "core/online/access_dialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/base/scripted_dialogue.h"
#include "core/forms/field_messages.h"
#include "core/online/access_commands.h"
#include "core/online/access_config_file.h"
#include "core/online/videotex_transport.h"
#include "core/temp_dir.h"

namespace domora {
namespace {

using S = SubscriberControl;
using zentel::AccessConfig;

struct Dialog {
    ScriptedDialogue port;
    HelpContext help;
};

TEST(SerialPortDialog, ShowsAndStoresThePort) {
    Dialog d;
    AccessConfig config;
    config.port = 3;
    SerialPortDialog dialog(config, d.port, d.help);
    EXPECT_TRUE(dialog.form().checked(SerialPortControl::Com3));
    EXPECT_FALSE(dialog.form().checked(SerialPortControl::Com1));
    dialog.form().checkRadio(SerialPortControl::Com2, SerialPortControl::Com1,
                             SerialPortControl::Com4);
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_EQ(dialog.record().port, 2);
}

TEST(SerialPortDialog, NamesTheDeviceOfEachPort) {
    ::setenv("DOMORA_COM4", "/dev/pts/7", 1);
    EXPECT_EQ(comDevice(1), "/dev/ttyS0");
    EXPECT_EQ(comDevice(4), "/dev/pts/7");
    Dialog d;
    SerialPortDialog dialog(AccessConfig{}, d.port, d.help);
    EXPECT_EQ(dialog.page().controls()[3].label, " COM 4   (/dev/pts/7)");
    ::unsetenv("DOMORA_COM4");
}

TEST(PreferencesDialog, OkSetsExactlyTheTickedBits) {
    Dialog d;
    AccessConfig config; // switches 0x00FF
    PreferencesDialog dialog(config, d.port, d.help);
    for (int box = PreferencesControl::Drcs; box <= PreferencesControl::FastSend; ++box)
        EXPECT_TRUE(dialog.form().checked(box));
    dialog.form().setChecked(PreferencesControl::Colours, false);
    dialog.form().setChecked(PreferencesControl::FastSend, false);
    dialog.run().press(PageButton::Ok);
    EXPECT_EQ(dialog.record().switches, zentel::kShowDrcs | zentel::kShowSizes);
}

AccessConfig subscriber() {
    AccessConfig c;
    c.phoneNumber.setBytes("01910");
    c.autoDial = 1;
    c.autoLogon = 1;
    c.connectionId.setBytes("123456789012");
    c.coUserNumber.setBytes("0001");
    c.password.setBytes("geheim");
    return c;
}

TEST(SubscriberDialog, OpeningFollowsTheSwitches) {
    Dialog d;
    AccessConfig c = subscriber();
    c.autoDial = 0;
    c.subscriberNumber.setBytes("0123456789");
    SubscriberDialog dialog(c, d.port, d.help);
    const Form& f = dialog.form();
    EXPECT_FALSE(f.checked(S::AutoLogon));
    EXPECT_FALSE(f.enabled(S::AutoLogon));
    // Not "freizügig": the subscriber number is neither shown nor open.
    EXPECT_EQ(f.text(S::SubscriberNumber), "");
    EXPECT_FALSE(f.enabled(S::SubscriberNumber));
    EXPECT_FALSE(f.enabled(S::SubscriberLabel));
    EXPECT_EQ(f.text(S::ConnectionId), "123456789012");
}

TEST(SubscriberDialog, TogglingTheBoxesOpensTheirFields) {
    Dialog d;
    SubscriberDialog dialog(subscriber(), d.port, d.help);
    Form& f = dialog.form();
    ASSERT_TRUE(f.checked(S::AutoLogon));
    f.setChecked(S::AutoDial, false);
    dialog.run().command(S::AutoDial);
    EXPECT_FALSE(f.checked(S::AutoLogon));
    EXPECT_FALSE(f.enabled(S::AutoLogon));
    f.setChecked(S::AutoDial, true);
    dialog.run().command(S::AutoDial);
    EXPECT_FALSE(f.checked(S::AutoLogon)); // cleared, open again
    EXPECT_TRUE(f.enabled(S::AutoLogon));
    f.setChecked(S::FreeSubscriber, true);
    dialog.run().command(S::FreeSubscriber);
    EXPECT_TRUE(f.enabled(S::SubscriberNumber));
    EXPECT_TRUE(f.enabled(S::SubscriberLabel));
}

struct SubscriberCase {
    const char* name;
    void (*edit)(Form&);
    std::vector<Answer> answers;
    std::vector<std::string> messages; // in order
    int focus;                         // 0: accepted
};

class SubscriberOk : public ::testing::TestWithParam<SubscriberCase> {};

TEST_P(SubscriberOk, ChecksInTheOrderOfTheDialog) {
    const SubscriberCase& c = GetParam();
    Dialog d;
    SubscriberDialog dialog(subscriber(), d.port, d.help);
    c.edit(dialog.form());
    for (Answer a : c.answers)
        d.port.queueAnswer(a);
    const WizardOutcome outcome = dialog.run().press(PageButton::Ok);
    std::vector<std::string> expected;
    for (const std::string& m : c.messages)
        expected.push_back(m);
    EXPECT_EQ(d.port.messageTexts(), expected);
    if (c.focus == 0) {
        EXPECT_EQ(outcome, WizardOutcome::Ok);
    } else {
        EXPECT_EQ(outcome, WizardOutcome::Running);
        if (c.focus > 0) {
            EXPECT_EQ(d.port.lastFocus(), c.focus);
        }
    }
}

std::string s(std::string_view v) {
    return std::string(v);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubscriberOk,
    ::testing::Values(
        SubscriberCase{"complete", [](Form&) {}, {}, {}, 0},
        SubscriberCase{"autoDialWithoutPhone",
                       [](Form& f) { f.setText(S::Phone, ""); },
                       {},
                       {s(kMissingInputText)},
                       S::Phone},
        SubscriberCase{"noPhoneNoAutoDialCancelled",
                       [](Form& f) {
                           f.setText(S::Phone, "");
                           f.setChecked(S::AutoDial, false);
                       },
                       {Answer::Ok, Answer::Cancel},
                       {s(kNoPhoneText406), s(kNoAutoDialText407)},
                       -1},
        SubscriberCase{"freeNeedsTenDigits",
                       [](Form& f) {
                           f.setChecked(S::FreeSubscriber, true);
                           f.setText(S::SubscriberNumber, "12345");
                       },
                       {},
                       {s(kSubscriberNumberText402)},
                       S::SubscriberNumber},
        SubscriberCase{"connectionIdTwelveDigits",
                       [](Form& f) { f.setText(S::ConnectionId, "12345678901a"); },
                       {},
                       {s(kConnectionIdText403)},
                       S::ConnectionId},
        SubscriberCase{"coUserFourDigits",
                       [](Form& f) { f.setText(S::CoUser, "12"); },
                       {},
                       {s(kCoUserText404)},
                       S::CoUser},
        SubscriberCase{"noAutoLogonHint",
                       [](Form& f) { f.setChecked(S::AutoLogon, false); },
                       {Answer::Ok},
                       {s(kNoAutoLogonText408)},
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubscriberDialog, OnlyAPhoneNumberAsksTwoHintsAndEmptiesTheSubscriberData) {
    Dialog d;
    AccessConfig c;
    c.subscriberNumber.setBytes("0123456789");
    SubscriberDialog dialog(c, d.port, d.help);
    Form& f = dialog.form();
    f.setText(S::Phone, "01910");
    f.setChecked(S::AutoDial, true);
    f.setText(S::Password, "geheim");
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_EQ(d.port.messageTexts(),
              (std::vector<std::string>{s(kNoAutoLogonText408), s(kGuestAccessText405)}));
    EXPECT_EQ(d.port.events()[1].caption, "Hinweis");
    const AccessConfig& r = dialog.record();
    EXPECT_TRUE(r.password.empty());
    EXPECT_TRUE(r.connectionId.empty());
    EXPECT_TRUE(r.subscriberNumber.empty());
    EXPECT_EQ(r.phoneNumber.bytes(), "01910");
    EXPECT_EQ(r.autoLogon, 0);
}

TEST(SubscriberDialog, FreeSubscriberIsStored) {
    Dialog d;
    SubscriberDialog dialog(subscriber(), d.port, d.help);
    Form& f = dialog.form();
    f.setChecked(S::FreeSubscriber, true);
    f.setText(S::SubscriberNumber, "0123456789");
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_EQ(dialog.record().subscriberNumber.bytes(), "0123456789");
    EXPECT_EQ(dialog.record().freeSubscriber, 1);
    EXPECT_EQ(dialog.record().password.bytes(), "geheim");
}

struct ModemEditCase {
    int emptied; // 0: none
    const char* baud;
    std::string message;
    int focus;
};

class ModemEditOk : public ::testing::TestWithParam<ModemEditCase> {};

TEST_P(ModemEditOk, RequiresEveryFieldAndAKnownBaudRate) {
    const ModemEditCase& c = GetParam();
    Dialog d;
    ModemEntry e{"Modem", "2400", "at dp", "at z", "at e0", "~~~+++~~~at h0"};
    ModemEditDialog dialog(e, d.port, d.help);
    dialog.form().setText(ModemEditControl::BaudRate, c.baud);
    if (c.emptied != 0)
        dialog.form().setText(c.emptied, "");
    const WizardOutcome outcome = dialog.run().press(PageButton::Ok);
    if (c.message.empty()) {
        EXPECT_EQ(outcome, WizardOutcome::Ok);
        EXPECT_EQ(dialog.record().baudRate, c.baud);
        return;
    }
    EXPECT_EQ(outcome, WizardOutcome::Running);
    EXPECT_EQ(d.port.messageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(d.port.lastFocus(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModemEditOk,
    ::testing::Values(ModemEditCase{0, "2400", "", 0}, ModemEditCase{0, "1200 / 75", "", 0},
                      ModemEditCase{0, "1200/75", "", 0},
                      ModemEditCase{0, "9600", s(kBaudRateText401), ModemEditControl::BaudRate},
                      ModemEditCase{ModemEditControl::Name, "9600", s(kMissingInputText),
                                    ModemEditControl::Name},
                      ModemEditCase{ModemEditControl::Hangup, "2400", s(kMissingInputText),
                                    ModemEditControl::Hangup}));

// ---- the commands ----

struct CommandFixture : ::testing::Test {
    testing::TempDir dir;
    ScriptedDialogue port;
    HelpContext help;
    AccessConfig config;
    std::function<void(WizardRun&)> onDialog;
    std::function<void(ListDialog&)> onList;
    AccessCommandEnv env{dir.path(), {},   "TestKeyPhrase1", nullptr, port, help,
                         [this](WizardRun& r) { if (onDialog) onDialog(r); },
                         [this](ListDialog& l) { if (onList) onList(l); }, config};
};

TEST_F(CommandFixture, AnAcceptedDialogSavesTheFileForTheOwnerOnly) {
    onDialog = [](WizardRun& run) {
        run.current().form().checkRadio(SerialPortControl::Com4, SerialPortControl::Com1,
                                        SerialPortControl::Com4);
        run.press(PageButton::Ok);
    };
    EXPECT_TRUE(serialPortCommand(env));
    AccessConfig back;
    EXPECT_EQ(loadAccessConfig(dir / "ReZ.cfg", "TestKeyPhrase1", back), ConfigLoad::Loaded);
    EXPECT_EQ(back.port, 4);
    EXPECT_EQ(config.port, 4);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "ReZ.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST_F(CommandFixture, ACancelledDialogWritesNothing) {
    onDialog = [](WizardRun& run) { run.press(PageButton::Cancel); };
    EXPECT_FALSE(preferencesCommand(env));
    EXPECT_FALSE(std::filesystem::exists(dir / "ReZ.cfg"));
}

TEST_F(CommandFixture, ModemChoiceStoresTheModemEverywhere) {
    ModemList list;
    list.add({"Eins", "2400", "at dp", "at z", "at e0", "at h0"});
    list.add({"Zwei", "1200 / 75", "at dt", "atz", "at s0=0", "+++ath"});
    ASSERT_TRUE(saveModemList(dir.path(), list));
    std::optional<IniStore> ini = IniStore::create(dir.path(), "domora", "", kIniVersion, port);
    ASSERT_TRUE(ini);
    ini->writeNumber(kModemSection, kModemKey, 1);
    env.ini = &*ini;
    onList = [](ListDialog& l) {
        EXPECT_EQ(l.form().selected(ModemChoiceControl::List), 1);
        l.press(ModemChoiceControl::Quit);
    };
    EXPECT_EQ(modemChoiceCommand(env), 1);
    AccessConfig back;
    loadAccessConfig(dir / "ReZ.cfg", "TestKeyPhrase1", back);
    EXPECT_EQ(back.baudRate, 1200);
    EXPECT_EQ(back.switches & zentel::kWaitForEcho, 0);
    EXPECT_EQ(back.initCommand.bytes(), "atz|~~at s0=0");
    EXPECT_EQ(config.modemNumber, 1);
    EXPECT_EQ(ini->readNumber(kModemSection, kModemKey, 0), 1);
}

// ---- the TCP server ----

struct HostPortCase {
    const char* text;
    bool ok;
};

class HostPorts : public ::testing::TestWithParam<HostPortCase> {};

TEST_P(HostPorts, AreNameColonPort) {
    EXPECT_EQ(isHostPort(GetParam().text), GetParam().ok) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostPorts,
    ::testing::Values(HostPortCase{"localhost:20000", true}, HostPortCase{"10.0.0.1:23", true},
                      HostPortCase{"[::1]:20000", true}, HostPortCase{"btx.example:65535", true},
                      HostPortCase{"localhost", false}, HostPortCase{":20000", false},
                      HostPortCase{"localhost:", false}, HostPortCase{"localhost:0", false},
                      HostPortCase{"localhost:65536", false}, HostPortCase{"::1:20000", false},
                      HostPortCase{"[]:20000", false}, HostPortCase{"a b:20000", false},
                      HostPortCase{"host:2x", false}));

TEST_F(CommandFixture, TheTcpServerGoesIntoTheIniStoreOnly) {
    std::optional<IniStore> ini = IniStore::create(dir.path(), "domora", "", kIniVersion, port);
    ASSERT_TRUE(ini);
    env.ini = &*ini;
    onDialog = [](WizardRun& run) {
        run.current().form().setText(TcpServerControl::Server, "localhost");
        EXPECT_EQ(run.press(PageButton::Ok), WizardOutcome::Running); // refused
        run.current().form().setText(TcpServerControl::Server, "localhost:20000");
        run.press(PageButton::Ok);
    };
    EXPECT_TRUE(tcpServerCommand(env));
    ASSERT_EQ(port.messageTexts().size(), 1u);
    EXPECT_EQ(port.messageTexts()[0], kTcpServerText);
    EXPECT_EQ(videotexTcpServer(*ini), "localhost:20000");
    EXPECT_FALSE(std::filesystem::exists(dir / "ReZ.cfg")); // its layout is left alone
    // Emptied again: the modem.
    onDialog = [](WizardRun& run) {
        EXPECT_EQ(run.current().form().text(TcpServerControl::Server), "localhost:20000");
        run.current().form().setText(TcpServerControl::Server, "");
        run.press(PageButton::Ok);
    };
    EXPECT_TRUE(tcpServerCommand(env));
    EXPECT_EQ(videotexTcpServer(*ini), "");
}

} // namespace
} // namespace domora
