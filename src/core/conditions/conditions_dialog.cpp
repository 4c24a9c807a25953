#include "core/conditions/conditions_dialog.h"

#include <array>

namespace domora {

namespace {

using C = ConditionsControl;

constexpr std::array<ConditionsColumn, 7> kMortgageColumns{{{"Institut", ""},
                                                            {"Fest.", "[J]"},
                                                            {"Auszahl.", "[%]"},
                                                            {"Nom.Zins", "[%]"},
                                                            {"Eff.Zins", "[%]"},
                                                            {"Geb", "[%]"},
                                                            {"Geb.", "[DM]"}}};
constexpr std::array<ConditionsColumn, 7> kSocietyColumns{{{"Institut", ""},
                                                           {"Tarif", ""},
                                                           {"Anspar.", ""},
                                                           {"Rate", ""},
                                                           {"Gut.Zins", ""},
                                                           {"Darl.Zins", ""},
                                                           {"Geb", ""}}};
constexpr std::array<ConditionsColumn, 7> kInsurerColumns{{{"Institut", ""},
                                                           {"Nom.Zins", ""},
                                                           {"Aus", ""},
                                                           {"Fest", ""},
                                                           {"Lauf.", ""},
                                                           {"Dar.Geb.", ""},
                                                           {"Eff.Zins", ""}}};
constexpr std::array<int, 6> kMortgageStops{100, 120, 155, 190, 220, 250};
constexpr std::array<int, 6> kSocietyStops{100, 135, 165, 195, 225, 255};
constexpr std::array<int, 6> kInsurerStops{100, 135, 170, 195, 220, 250};

template <class T> std::vector<std::string> linesOf(const ConditionsList<T>& list) {
    std::vector<std::string> out;
    for (const T& c : list.conditions.items)
        out.push_back(conditionLine(c));
    return out;
}

} // namespace

ConditionsDialog::ConditionsDialog(const LenderConditions& conditions, CreditKind kind)
    : conditions_(conditions), kind_(kind) {
    refresh();
}

int ConditionsDialog::dialog() const {
    switch (kind_) {
    case CreditKind::BuildingSavings:
        return 351;
    case CreditKind::LifeInsurance:
        return 352;
    default:
        return 350;
    }
}

std::string ConditionsDialog::title() const {
    std::string caption;
    switch (kind_) {
    case CreditKind::BuildingSavings:
        caption = "Bausparkassen mit Stand vom ";
        break;
    case CreditKind::LifeInsurance:
        caption = "Lebensversicherungen mit Stand vom ";
        break;
    default:
        caption = "Hypothekendarlehen mit Stand vom ";
        break;
    }
    return caption + conditions_.date();
}

std::span<const ConditionsColumn> ConditionsDialog::columns() const {
    switch (kind_) {
    case CreditKind::BuildingSavings:
        return kSocietyColumns;
    case CreditKind::LifeInsurance:
        return kInsurerColumns;
    default:
        return kMortgageColumns;
    }
}

std::span<const int> ConditionsDialog::tabStops() const {
    switch (kind_) {
    case CreditKind::BuildingSavings:
        return kSocietyStops;
    case CreditKind::LifeInsurance:
        return kInsurerStops;
    default:
        return kMortgageStops;
    }
}

const ConditionsList<MortgageCondition>& ConditionsDialog::mortgages() const {
    return byRate_ ? conditions_.mortgagesByRate : conditions_.mortgagesByName;
}

std::size_t ConditionsDialog::count() const {
    switch (kind_) {
    case CreditKind::BuildingSavings:
        return conditions_.buildingSocieties.conditions.items.size();
    case CreditKind::LifeInsurance:
        return conditions_.lifeInsurers.conditions.items.size();
    default:
        return mortgages().conditions.items.size();
    }
}

std::vector<std::string> ConditionsDialog::lines() const {
    switch (kind_) {
    case CreditKind::BuildingSavings:
        return linesOf(conditions_.buildingSocieties);
    case CreditKind::LifeInsurance:
        return linesOf(conditions_.lifeInsurers);
    default:
        return linesOf(mortgages());
    }
}

void ConditionsDialog::refresh() {
    form_.checkRadio(byRate_ ? C::ByEffectiveRate : C::ByLender, C::ByLender, C::ByEffectiveRate);
    if (selected_ && *selected_ >= count())
        selected_.reset();
    form_.setEnabled(C::Ok, selected_.has_value());
}

void ConditionsDialog::setByEffectiveRate(bool byRate) {
    if (kind_ != CreditKind::Mortgage && kind_ != CreditKind::Empty)
        return;
    byRate_ = byRate;
    selected_.reset();
    refresh();
}

void ConditionsDialog::select(std::size_t index) {
    selected_ = index < count() ? std::optional(index) : std::nullopt;
    refresh();
}

void ConditionsDialog::doubleClick(std::size_t index) {
    select(index);
    ok();
}

void ConditionsDialog::ok() {
    if (!selected_)
        return;
    accepted_ = true;
    open_ = false;
}

bool ConditionsDialog::applyTo(MortgageCredit& credit) const {
    if (!accepted_ || kind_ != CreditKind::Mortgage || !selected_)
        return false;
    applyCondition(mortgages().conditions.items[*selected_], credit);
    return true;
}

bool ConditionsDialog::applyTo(BuildingSavingsCredit& credit) const {
    if (!accepted_ || kind_ != CreditKind::BuildingSavings || !selected_)
        return false;
    applyCondition(conditions_.buildingSocieties.conditions.items[*selected_], credit);
    return true;
}

bool ConditionsDialog::applyTo(LifeInsuranceCredit& credit) const {
    if (!accepted_ || kind_ != CreditKind::LifeInsurance || !selected_)
        return false;
    applyCondition(conditions_.lifeInsurers.conditions.items[*selected_], credit);
    return true;
}

} // namespace domora
