#pragma once
// The conditions library's price comparison: dialog 580 lists the comparison objects of one
// kind with their average price per m² and the deviation of the selected one; dialog 590
// ("Objektdaten") adds an object. Both without a display; the library's windows draw them.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/forms/form.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_run.h"
#include "core/valuation/comparison_objects.h"

namespace domora {

inline constexpr int kComparisonDialog = 580;
inline constexpr int kComparisonObjectDialog = 590;
inline constexpr std::string_view kComparisonObjectTitle = "Objektdaten";
inline constexpr std::string_view kEndOfListLine =
    "==============================  Ende der Liste  ==============================";
inline constexpr std::string_view kAverageLabel = "Durchschnittlicher Quadratmeterpreis";
inline constexpr std::string_view kDeviationLabel = "Abweichung vom Durchschnitt";
inline constexpr std::string_view kDeleteComparisonText = "Ausgewähltes Objekt löschen ?";
inline constexpr std::string_view kSaveComparisonText = "Objektdaten speichern?";
inline constexpr std::string_view kQuestionCaption = "Frage";
inline constexpr std::string_view kAreaNotZeroText = "Fläche darf nicht Null sein!";
inline constexpr std::string_view kComparisonDamagedText =
    "Die Datei dmr_obj.dat ist beschädigt; was nicht gelesen werden konnte, fehlt in der Liste.\n"
    "Sie wird nur ersetzt, wenn Sie beim Speichern zustimmen.";
inline constexpr std::string_view kReplaceComparisonText =
    "Die Datei dmr_obj.dat ist beschädigt. Soll sie durch die angezeigten Objekte ersetzt "
    "werden?";

struct ComparisonControl {
    enum Id : int {
        List = 581,
        Average = 582,          // the figure; hidden with an empty list
        DeviationAmount = 583,  // "+ 120 DM"
        DeviationPercent = 584, // "+ 5,00 %"
        Apartments = 587,
        Houses = 588,
        Plots = 589,
        New = 771,
        Delete = 209,
        Ok = 1,
        Cancel = 2,
        // dialog 590
        KindApartment = 591,
        KindHouse = 592,
        KindPlot = 593,
        Good = 594,
        Middle = 595,
        Poor = 596,
        PlotArea = 597,
        LivingArea = 598,
        Garages = 599,
        Price = 600,
        Remark = 601,
    };
};

// "W o h n u n g e n", "H ä u s e r", "G r u n d s t ü c k e".
std::string_view comparisonCaption(int kind);
// One list line: mark, areas, garages, price in TDM, price per m², remark (32 characters).
std::string comparisonLine(const ComparisonObject& o);

// Dialog 590 over a new object; the kind radios open and close the fields of the kind.
class ComparisonObjectPage : public WizardPage<ComparisonObject> {
public:
    ComparisonObjectPage(WizardEnv& env, ComparisonObject& object)
        : WizardPage(env, object, 1, 1, 0) {}

    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    int dialog() const override { return kComparisonObjectDialog; }
    std::string_view dialogTitle() const override { return kComparisonObjectTitle; }
    bool accept() override;
    // The user chose the kind radio (591-593).
    void chooseKind(int radio);

protected:
    void showFields() override;

private:
    void enableForKind(int kind);
};

class ComparisonObjectDialog {
public:
    ComparisonObjectDialog(int kind, UserDialogue& port, HelpContext& help);
    WizardRun& run() { return run_; }
    ComparisonObjectPage& page() { return static_cast<ComparisonObjectPage&>(run_.page(0)); }
    WizardOutcome outcome() const { return run_.outcome(); }
    const ComparisonObject& object() const { return object_; }

private:
    ComparisonObject object_;
    WizardEnv env_;
    WizardRun run_;
};

class ComparisonWindows {
public:
    virtual ~ComparisonWindows() = default;
    virtual void run(ComparisonObjectDialog& dialog) = 0;
};

class ComparisonDialog {
public:
    // Loads the three lists of `file` (one that cannot be read is empty).
    ComparisonDialog(std::filesystem::path file, UserDialogue& port, ComparisonWindows& windows,
                     HelpContext& help);

    int kind() const { return kind_; }
    std::string_view title() const { return comparisonCaption(kind_); }
    std::vector<std::string> lines() const; // with the end line
    std::optional<std::size_t> selected() const { return selected_; }
    // Radios, the average and the deviation texts with their visibility.
    const Form& form() const { return form_; }
    const ComparisonLists& lists() const { return lists_; }
    bool changed() const { return changed_; }

    void chooseKind(int kind);
    void select(std::size_t index);
    void addNew();  // "neu"
    void remove();  // "Müll"
    void ok();      // saves when changed
    void cancel();  // asks when changed
    bool isOpen() const { return open_; }

private:
    void refresh();
    void save();
    ComparisonList& current() { return lists_.lists[static_cast<std::size_t>(kind_)]; }
    const ComparisonList& current() const { return lists_.lists[static_cast<std::size_t>(kind_)]; }

    std::filesystem::path file_;
    UserDialogue& port_;
    ComparisonWindows& windows_;
    HelpContext& help_;
    ComparisonLists lists_;
    int kind_ = 0;
    std::optional<std::size_t> selected_;
    Form form_;
    bool damaged_ = false;
    bool changed_ = false;
    bool open_ = true;
};

} // namespace domora
