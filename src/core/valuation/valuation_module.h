#pragma once
// The valuation module's list dialog "OBJEKTLISTE" ("Objektliste") without a display: the
// catalog of comparable properties, one kind at a time, with the average price per m² of the
// kind and the deviation of the selected object. It loads the catalog (and converts the
// conditions library's old comparison file) when it opens and saves the catalog when it ends.
// The windows of the two dialogs it opens are the caller's (ValuationWindows).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/forms/form.h"
#include "core/forms/help_context.h"
#include "core/valuation/object_dialog.h"
#include "core/valuation/regional_price_dialog.h"
#include "core/valuation/valuation_files.h"

namespace domora {

inline constexpr std::string_view kObjectListTitle = "Objektliste";

inline constexpr std::string_view kConversionFailedText =
    "Fehler beim Konvertieren der alten Domora Daten!";
inline constexpr std::string_view kKindChangedText =
    "Sie haben die Objektart der bearbeiteten Immobilie geändert! Das Objekt wird der neuen "
    "Objektart zugewiesen";
inline constexpr std::string_view kDeleteObjectText = "Soll das Objekt wirklich gelöscht werden?";
inline constexpr std::string_view kSaveFailedText =
    "Die Daten konnten nicht gespeichert werden. Möglicherweise ist die Datei beschädigt.";
inline constexpr std::string_view kGeneralErrorCaption = "Allgemeiner Fehler";
// A damaged catalog file is kept until the user agrees to replace it.
inline constexpr std::string_view kCatalogDamagedText =
    "Die Datei OBJEKT.DAT ist beschädigt und konnte nicht vollständig gelesen werden.\n"
    "Sie wird nur ersetzt, wenn Sie beim Beenden zustimmen.";
inline constexpr std::string_view kReplaceDamagedText =
    "Die Datei OBJEKT.DAT ist beschädigt. Soll sie durch die angezeigte Objektliste ersetzt "
    "werden?";

struct ObjectListControl {
    enum Id : int {
        List = 110,
        House = 111,
        Terraced = 112,
        Flat = 113,
        Plot = 114,
        Database = 104,
        New = 132,
        Edit = 131,
        Delete = 103,
        Quit = 109,
        Average = 115,
        Deviation = 116,
    };
};

// The radio of a kind in the list dialog (111 EFH, 112 RHH, 113 ETW, 114 Grst) and back.
int objectListRadio(PropertyKind kind);
std::optional<PropertyKind> kindOfObjectListRadio(int radio);

// Where the module's files are: the catalog in the data directory, the regional prices in the
// program directory, the old comparison file in the current directory.
struct ValuationPlaces {
    std::filesystem::path dataDirectory;
    std::filesystem::path programDirectory;
    std::filesystem::path currentDirectory;
};

class ValuationWindows {
public:
    virtual ~ValuationWindows() = default;
    // Each runs its dialog until it is closed.
    virtual void run(ObjectDialog& dialog) = 0;
    virtual void run(RegionalPriceDialog& dialog) = 0;
};

// The list line of an object (quality, year, areas, price, price per m², remark).
std::string objectListLine(const ValuationObject& o);

class ValuationModule {
public:
    // Opens the module: loads the catalog, converts old data, shows the EFH list.
    ValuationModule(ValuationPlaces places, UserDialogue& port, ValuationWindows& windows,
                    HelpContext& help);

    PropertyKind kind() const { return kind_; }
    std::vector<std::string> lines() const;
    std::optional<std::size_t> selected() const { return selected_; }
    // Radios, the statistics texts, the enabled state of the buttons.
    const Form& form() const { return form_; }
    const ValuationCatalog& catalog() const { return catalog_; }

    void chooseKind(PropertyKind kind);
    void select(std::size_t index);
    void doubleClick(std::size_t index);
    void edit();     // "Bearbeiten"
    void addNew();   // "Neu"
    void remove();   // "Löschen"
    void database(); // "Datenbank"
    // "Beenden" and closing the window: saves the catalog and ends.
    void quit();
    bool isOpen() const { return open_; }

private:
    void convertOldData();
    bool save();
    void refresh();
    ObjectList<ValuationObject>& current() { return catalog_.list(kind_); }
    const ObjectList<ValuationObject>& current() const { return catalog_.list(kind_); }

    ValuationPlaces places_;
    UserDialogue& port_;
    ValuationWindows& windows_;
    HelpContext& help_;
    ValuationCatalog catalog_;
    PropertyKind kind_ = PropertyKind::House;
    std::optional<std::size_t> selected_;
    Form form_;
    bool catalogDamaged_ = false;
    // Converted, to be removed once the catalog that holds its objects is saved.
    std::optional<std::filesystem::path> convertedFile_;
    bool open_ = true;
};

} // namespace domora
