#pragma once
// The program's commands with their help contexts, and what a command does in help mode.

#include <optional>
#include <span>

namespace domora {

enum class Command : int {
    PrintSetup = 102,
    Print = 103,
    NewPlan = 104,
    SavePlan = 105,
    SavePlanAs = 106,
    OpenPlan = 107,
    ImportData = 108,
    DeletePlan = 109,
    SaveReportPdf = 110, // the report as a PDF file
    CreditCourse = 111,
    Liquidity = 112,
    TaxAdvantages = 113,
    CompareFinancings = 114,
    Valuation = 115,
    FinancingBudget = 116, // our own: the largest financing the household can carry
    VideotexAccess = 121,
    ModemChoice = 122,
    SerialPort = 124,
    SubscriberData = 130,
    Preferences = 143,
    VideotexTcpServer = 144, // our own: the TCP server instead of the modem
    VideotexPrintSetup = 200,
    PrintPageGraphic = 201,
    PrintPageText = 202,
    PrintPageTextFile = 203,
    SavePagePicture = 204,
    SavePagePicture2 = 205,
    SpeedDial = 206,
    ShowCurrentHelp = 299,
    HelpIndexMenu = 901,
    HelpGeneral = 902,
    HelpPerson = 903,
    HelpProperty = 904,
    HelpFinancing = 905,
    HelpSmartIcons = 906,
    HelpValuation = 907,
    About = 999,
    EnterHelpMode = 927,
    LeaveHelpMode = 928,
    HelpIndex = 929,
    Exit = 24340,
};

// Help context 0 is the help index.
inline constexpr int kHelpIndex = 0;
// The topic of the menu's "Index": the help index too.
inline constexpr int kHelpIndexMenuTopic = 1023;

struct CommandInfo {
    Command id;
    int helpContext;
    bool needsAllThree; // acts only when person, property and financing are picked
};

std::span<const CommandInfo> commandTable();
std::optional<CommandInfo> findCommand(Command id);

// What choosing a command does: run it, or (in help mode, and always for the help
// topics, the menu's "Index" included) show a help context instead.
struct CommandOutcome {
    bool run = true;
    int helpContext = kHelpIndex; // when !run
};
CommandOutcome outcomeOf(Command id, bool helpMode);

// Help contexts of the tool bar in help mode.
inline constexpr int kHelpToolBarButton0 = 1000; // + button index
inline constexpr int kHelpToolBarBackground = 1008;
inline constexpr int kHelpStatusBar = 1050;
inline constexpr int kHelpFinancingWindow = 1032;

} // namespace domora
