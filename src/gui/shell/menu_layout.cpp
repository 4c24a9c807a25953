#include "gui/shell/menu_layout.h"

#include <array>

namespace domora::gui {
namespace {

using K = MenuItem::Kind;
using C = Command;

constexpr std::array kMenu{
    MenuItem{K::MenuBegin, "&Finanzmanager"},
    MenuItem{K::Command, "&Neuer Finanzplan", C::NewPlan},
    MenuItem{K::Command, "Finanzplan &öffnen...", C::OpenPlan},
    MenuItem{K::Command, "Finanzplan &löschen...", C::DeletePlan},
    MenuItem{K::Command, "Finanzplan &speichern", C::SavePlan},
    MenuItem{K::Command, "Finanzplan speichern &unter...", C::SavePlanAs},
    MenuItem{K::Separator, ""},
    MenuItem{K::Command, "Daten &importieren...", C::ImportData},
    MenuItem{K::Separator, ""},
    MenuItem{K::Command, "&Drucken...", C::Print},
    MenuItem{K::Command, "Als &PDF speichern...", C::SaveReportPdf},
    MenuItem{K::Command, "Drucker &einrichten...", C::PrintSetup},
    MenuItem{K::Separator, ""},
    MenuItem{K::Command, "&Beenden\tAlt+F4  ", C::Exit},
    MenuItem{K::MenuBegin, "&Auswertung"},
    MenuItem{K::Command, "&Kreditverlauf anzeigen...", C::CreditCourse},
    MenuItem{K::Command, "&Liquidität anzeigen...", C::Liquidity},
    MenuItem{K::Command, "&Steuervorteile berechnen...", C::TaxAdvantages},
    MenuItem{K::Command, "Finanzierungen &vergleichen...", C::CompareFinancings},
    MenuItem{K::Command, "&Finanzierungsrahmen...", C::FinancingBudget},
    MenuItem{K::Command, "&Wertschätzungsmodul...", C::Valuation},
    MenuItem{K::MenuBegin, "&Datex-J"},
    MenuItem{K::SubMenuBegin, "&Konfiguration"},
    MenuItem{K::Command, "&Schnittstelle...", C::SerialPort},
    MenuItem{K::Command, "&Modemauswahl...", C::ModemChoice},
    MenuItem{K::Command, "&Zugangsdaten...", C::SubscriberData},
    MenuItem{K::Command, "&Voreinstellungen...", C::Preferences},
    MenuItem{K::Command, "&TCP-Server...", C::VideotexTcpServer},
    MenuItem{K::Command, "&Ausdruck konfigurieren...", C::VideotexPrintSetup},
    MenuItem{K::SubMenuEnd, ""},
    MenuItem{K::Separator, ""},
    MenuItem{K::Command, "&Datex-J Zugang", C::VideotexAccess},
    MenuItem{K::Command, "&Kurzwahl...", C::SpeedDial},
    MenuItem{K::Separator, ""},
    MenuItem{K::SubMenuBegin, "Datex-J &Bild"},
    MenuItem{K::Command, "Drucken als &Grafik", C::PrintPageGraphic},
    MenuItem{K::Command, "Drucken als &Text", C::PrintPageText},
    MenuItem{K::Command, "Drucken in Text&datei...", C::PrintPageTextFile},
    MenuItem{K::Command, "Speichern als &Bild (PNG)...", C::SavePagePicture},
    MenuItem{K::Command, "Speichern als &PDF...", C::SavePagePicture2},
    MenuItem{K::SubMenuEnd, ""},
    MenuItem{K::MenuBegin, "&Hilfe"},
    MenuItem{K::Command, "Inde&x", C::HelpIndexMenu},
    MenuItem{K::Separator, ""},
    MenuItem{K::Command, "&Allgemeines", C::HelpGeneral},
    MenuItem{K::Command, "Angaben zur &Person ", C::HelpPerson},
    MenuItem{K::Command, "Angaben zum &Objekt", C::HelpProperty},
    MenuItem{K::Command, "Angaben zur &Finanzierung", C::HelpFinancing},
    MenuItem{K::Separator, ""},
    MenuItem{K::Command, "Velta - &Domora Smart Icons", C::HelpSmartIcons},
    MenuItem{K::Command, "&Wertschätzungsmodul", C::HelpValuation},
    MenuItem{K::Separator, ""},
    MenuItem{K::Command, "&Info über Domora...", C::About},
};

} // namespace

std::span<const MenuItem> menuLayout() {
    return kMenu;
}

} // namespace domora::gui
