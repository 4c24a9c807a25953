#pragma once
// Dialog "OBJEKTDLG" ("Immobilieninformationen"): one comparable property of the valuation
// catalog, edited on a working copy. The kind is fixed by the list it belongs to; which
// fields are open and what is derived on OK depend on it.

#include <span>
#include <string_view>

#include "core/base/dialogue.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_run.h"
#include "core/valuation/valuation_catalog.h"

namespace domora {

inline constexpr std::string_view kEditObjectTitle = "Objekt bearbeiten";
inline constexpr std::string_view kNewObjectTitle = "Neues Objekt";
inline constexpr int kValuationHelp = 1053;

inline constexpr std::string_view kNotZeroText =
    "Wenn Sie hier einen Wert angeben möchten, darf er nicht 0 sein.";
inline constexpr std::string_view kInvalidYearText = "Geben Sie bitte eine gültige Jahreszahl an.";
inline constexpr std::string_view kPlotAreaMissingText = "Geben Sie die Grundstücksfläche an!";
inline constexpr std::string_view kPriceMissingText =
    "Sie müssen mindestens einen der beiden Werte Kaufpreis oder Preis pro m² angeben!";
inline constexpr std::string_view kPricesDisagreeText =
    "Sie haben sowohl den Kaufpreis als auch den Preis pro m² angegeben! Die Werte sind "
    "untereinander nicht schlüssig.";
inline constexpr std::string_view kAttentionCaption = "Achtung";

struct ObjectControl {
    enum Id : int {
        KindHouse = 101,
        KindTerraced = 102,
        KindFlat = 103,
        KindPlot = 104,
        VeryGood = 105,
        Good = 106,
        Simple = 107,
        PlotArea = 108,
        LivingArea = 109,
        Year = 110,
        Price = 111,
        PricePerSqm = 112,
        Remark = 113,
        KindCaption = 1180,
        QualityCaption = 1181,
    };
};

// The radio of a kind and back.
int kindRadio(PropertyKind kind);

struct ObjectCopy {
    PropertyKind kind = PropertyKind::House;
    ValuationObject object;
};

class ObjectPage : public WizardPage<ObjectCopy> {
public:
    ObjectPage(WizardEnv& env, ObjectCopy& copy, bool editing)
        : WizardPage(env, copy, 1, 1, kValuationHelp), editing_(editing) {}

    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    std::string_view dialogTitle() const override {
        return editing_ ? kEditObjectTitle : kNewObjectTitle;
    }
    bool accept() override;

protected:
    void showFields() override;

private:
    bool readArea(int control, std::int32_t& target);
    bool readYear(std::int32_t& target);
    bool acceptBuilding(ValuationObject& o);
    bool acceptPlot(ValuationObject& o);
    bool refuse(int control, std::string_view text, std::string_view caption);

    bool editing_;
};

// One opening of the dialog on an object of a kind. After OK, copy() holds the edited object.
class ObjectDialog {
public:
    ObjectDialog(PropertyKind kind, const ValuationObject& object, bool editing, UserDialogue& port,
                 HelpContext& help);
    ObjectDialog(const ObjectDialog&) = delete;
    ObjectDialog& operator=(const ObjectDialog&) = delete;

    WizardRun& run() { return run_; }
    WizardOutcome outcome() const { return run_.outcome(); }
    const ObjectCopy& copy() const { return copy_; }
    Form& form() { return run_.page(0).form(); }

private:
    ObjectCopy copy_;
    WizardEnv env_;
    WizardRun run_;
};

// Price per m² (DM × 100) of a price (TDM × 100) over an area (m² × 100), whole m² only;
// not given without a price or with less than 1 m².
std::int32_t pricePerSquareMetre(std::int32_t price, std::int32_t area);

} // namespace domora
