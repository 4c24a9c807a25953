#pragma once
// The conditions dialogs of the lenders' library without a display: 350 mortgages (in the
// order of the lender or of the effective rate), 351 building societies, 352 life insurers.
// Each lists the conditions of its kind; OK (or a double click) on a line writes that
// lender's values into the caller's credit record.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/conditions/lender_conditions.h"
#include "core/credit/credit_kind.h"
#include "core/forms/form.h"

namespace domora {

struct ConditionsControl {
    enum Id : int { Ok = 1, Cancel = 2, List = 302, ByLender = 303, ByEffectiveRate = 304 };
};

struct ConditionsColumn {
    std::string_view title;
    std::string_view unit;
};

class ConditionsDialog {
public:
    // `conditions` must outlive the dialog. Kinds other than the three credit kinds show an
    // empty mortgage list.
    ConditionsDialog(const LenderConditions& conditions, CreditKind kind);

    CreditKind kind() const { return kind_; }
    int dialog() const; // 350, 351, 352
    // The caption with the date of the data.
    std::string title() const;
    std::span<const ConditionsColumn> columns() const;
    // Dialog units of the six tab stops.
    std::span<const int> tabStops() const;

    std::vector<std::string> lines() const;
    std::optional<std::size_t> selected() const { return selected_; }
    const Form& form() const { return form_; }

    // Mortgages only: 303 by lender (list 1), 304 by effective rate (list 2).
    void setByEffectiveRate(bool byRate);
    bool byEffectiveRate() const { return byRate_; }
    void select(std::size_t index);
    void doubleClick(std::size_t index);
    void ok();
    void cancel() { open_ = false; }
    bool isOpen() const { return open_; }
    bool accepted() const { return accepted_; }

    // After OK: the chosen values into the credit of the dialog's kind. False (and nothing
    // written) when nothing was chosen.
    bool applyTo(MortgageCredit& credit) const;
    bool applyTo(BuildingSavingsCredit& credit) const;
    bool applyTo(LifeInsuranceCredit& credit) const;

private:
    std::size_t count() const;
    const ConditionsList<MortgageCondition>& mortgages() const;
    void refresh();

    const LenderConditions& conditions_;
    CreditKind kind_;
    bool byRate_ = false;
    std::optional<std::size_t> selected_;
    Form form_;
    bool open_ = true;
    bool accepted_ = false;
};

} // namespace domora
