/*
 * Maps a command id to the German sentence that explains it, through one switch over string
 * literals. It keeps no state and does not consult the command table, so a menu command has to be
 * entered in both places.
 */
#include "core/shell/command_help_lines.h"

namespace domora {

// The view points at a literal with static storage, so callers may keep it and never free it. Its
// size counts bytes, not characters: "Lädt" has four letters but five bytes.
std::string_view commandHelpLine(Command id) {
    switch (id) {
    case Command::NewPlan:
        return "Beginnt einen neuen, leeren Finanzplan";
    case Command::OpenPlan:
        return "Lädt einen gespeicherten Finanzplan";
    case Command::DeletePlan:
        return "Löscht gespeicherte Finanzpläne";
    case Command::SavePlan:
        return "Speichert den Finanzplan unter seinem Namen";
    case Command::SavePlanAs:
        return "Speichert den Finanzplan unter einem neuen Namen";
    case Command::ImportData:
        return "Übernimmt die monatlichen Daten von Diskette oder aus Datex-J";
    case Command::Print:
        return "Druckt den Finanzplan mit seinen Auswertungen";
    // Print and this command share one help context in the command table, yet each has its own
    // line here because the lookup goes by id.
    case Command::SaveReportPdf:
        return "Speichert den Ausdruck des Finanzplans als PDF-Datei";
    case Command::PrintSetup:
        return "Wählt den Drucker und seine Einstellungen";
    case Command::Exit:
        return "Beendet Velta - Domora";
    case Command::CreditCourse:
        return "Zeigt den Verlauf der Kredite Monat für Monat";
    case Command::Liquidity:
        return "Zeigt die monatliche Liquidität des Haushalts";
    case Command::TaxAdvantages:
        return "Berechnet die Steuervorteile des Objekts";
    case Command::CompareFinancings:
        return "Vergleicht bis zu drei Finanzierungen";
    case Command::FinancingBudget:
        return "Berechnet die größte Finanzierung, die der Haushalt tragen kann";
    case Command::Valuation:
        return "Öffnet das Wertschätzungsmodul mit den Vergleichsobjekten";
    case Command::SerialPort:
        return "Stellt die serielle Schnittstelle des Modems ein";
    case Command::ModemChoice:
        return "Wählt das Modem aus der Modemliste";
    case Command::SubscriberData:
        return "Trägt die Zugangsdaten für Datex-J ein";
    case Command::Preferences:
        return "Legt die Voreinstellungen für Datex-J fest";
    case Command::VideotexTcpServer:
        return "Wählt einen Datex-J Server, der über TCP statt über das Modem erreicht wird";
    case Command::VideotexPrintSetup:
        return "Legt fest, wie Datex-J-Seiten gedruckt werden";
    case Command::VideotexAccess:
        return "Öffnet den Zugang zu Datex-J";
    case Command::SpeedDial:
        return "Wählt eine Seite aus der Kurzwahlliste";
    case Command::PrintPageGraphic:
        return "Druckt die Datex-J-Seite als Grafik";
    case Command::PrintPageText:
        return "Druckt die Datex-J-Seite als Text";
    case Command::PrintPageTextFile:
        return "Schreibt die Datex-J-Seite in eine Textdatei";
    case Command::SavePagePicture:
        return "Speichert die Datex-J-Seite als Bild (PNG)";
    // The id speaks of a picture but the line announces a PDF file, so wording cannot be derived
    // from the names of the ids.
    case Command::SavePagePicture2:
        return "Speichert die Datex-J-Seite als PDF-Datei";
    case Command::HelpIndexMenu:
        return "Zeigt das Inhaltsverzeichnis der Hilfe";
    // The topic entries that follow begin with "Hilfe: " and name their subject, where the other
    // lines are sentences with a verb.
    case Command::HelpGeneral:
        return "Hilfe: Allgemeines zu Velta - Domora";
    case Command::HelpPerson:
        return "Hilfe: Angaben zur Person";
    case Command::HelpProperty:
        return "Hilfe: Angaben zum Objekt";
    case Command::HelpFinancing:
        return "Hilfe: Angaben zur Finanzierung";
    case Command::HelpSmartIcons:
        return "Hilfe: die Knöpfe der Symbolleiste";
    case Command::HelpValuation:
        return "Hilfe: das Wertschätzungsmodul";
    case Command::About:
        return "Zeigt Angaben über Velta - Domora";
    // EnterHelpMode, LeaveHelpMode and HelpIndex end up here. A new command without a case does
    // too: it compiles and shows an empty line. The empty view has a null data pointer, so test it
    // with empty() and do not pass data() on as a C string.
    default:
        return {};
    }
}

} // namespace domora
