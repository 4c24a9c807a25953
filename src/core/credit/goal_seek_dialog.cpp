#include "core/credit/goal_seek_dialog.h"

#include <climits>
#include <string>

namespace domora {

namespace {

using C = GoalSeekControl;

constexpr std::array<ControlSpec, 11> kControls{{
    {.number = C::TermQuestion,
     .kind = ControlKind::Radio,
     .label = "Tilgung für eine Laufzeit",
     .row = 0,
     .group = C::TermQuestion},
    {.number = C::InstalmentQuestion,
     .kind = ControlKind::Radio,
     .label = "Laufzeit für eine Monatsrate",
     .row = 1,
     .group = C::TermQuestion},
    {.number = C::LoanQuestion,
     .kind = ControlKind::Radio,
     .label = "Darlehensbetrag für eine Monatsrate",
     .row = 2,
     .group = C::TermQuestion},
    {.number = C::Term,
     .kind = ControlKind::Number,
     .label = "Gewünschte Laufzeit",
     .unit = "Monate",
     .row = 3,
     .widthChars = 11},
    {.number = C::Instalment,
     .kind = ControlKind::Number,
     .label = "Monatliche Rate",
     .unit = "DM",
     .row = 4,
     .widthChars = 11,
     .decimals = 2},
    {.number = C::Heading, .kind = ControlKind::Heading, .label = "Ergebnis", .row = 5},
    {.number = C::Repayment,
     .kind = ControlKind::Total,
     .label = "Anfängliche Jahrestilgung",
     .unit = "%",
     .row = 6,
     .widthChars = 11,
     .decimals = 2},
    {.number = C::LoanAmount,
     .kind = ControlKind::Total,
     .label = "Darlehensbetrag",
     .unit = "DM",
     .row = 7,
     .widthChars = 11},
    {.number = C::AnswerInstalment,
     .kind = ControlKind::Total,
     .label = "Monatliche Rate",
     .unit = "DM",
     .row = 8,
     .widthChars = 11,
     .decimals = 2},
    {.number = C::AnswerTerm,
     .kind = ControlKind::Total,
     .label = "Laufzeit",
     .unit = "Monate",
     .row = 9,
     .widthChars = 11},
    {.number = C::TermInYears, .kind = ControlKind::Caption, .label = "", .row = 10},
}};

int radioOf(GoalSeekQuestion q) {
    return C::TermQuestion + static_cast<int>(q);
}

std::int32_t centsInt32(std::int64_t cents) {
    return cents > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(cents);
}

} // namespace

GoalSeekCopy GoalSeekCopy::of(const MortgageCredit& credit) {
    GoalSeekCopy c;
    c.credit = credit;
    const int term = termOf(credit);
    if (term > 0 && term < kMaxDurationMonths)
        c.termMonths = term;
    if (const std::int64_t cents = instalmentCentsOf(credit); cents > 0)
        c.instalmentCents = centsInt32(cents);
    return c;
}

void GoalSeekCopy::storeInto(MortgageCredit& target) const {
    if (answered)
        target = withAnswer(target, answer);
}

std::string termText(int months) {
    if (months < 0)
        return "Nicht innerhalb von 40 Jahren getilgt";
    return std::to_string(months / 12) + " Jahre und " + std::to_string(months % 12) + " Monate";
}

std::span<const ControlSpec> GoalSeekPage::controls() const {
    return kControls;
}

void GoalSeekPage::showFields() {
    const GoalSeekCopy& c = record();
    form().checkRadio(radioOf(c.question), C::TermQuestion, C::LoanQuestion);
    fields().showNumber(C::Term, 0, c.termMonths);
    fields().showNumber(C::Instalment, 2, c.instalmentCents);
    showAnswer();
}

void GoalSeekPage::showAnswer() {
    const GoalSeekCopy& c = record();
    Fields& f = fields();
    if (!c.answered) {
        for (int control : {C::Repayment, C::LoanAmount, C::AnswerInstalment, C::AnswerTerm})
            form().setText(control, {});
        form().setText(C::TermInYears, {});
        return;
    }
    f.showNumber(C::Repayment, 2, c.answer.initialRepaymentRate);
    f.showNumber(C::LoanAmount, 0, c.answer.loanAmount);
    f.showNumber(C::AnswerInstalment, 2, centsInt32(c.answer.instalmentCents));
    if (c.answer.termMonths >= 0)
        f.showNumber(C::AnswerTerm, 0, c.answer.termMonths);
    else
        form().setText(C::AnswerTerm, {});
    form().setText(C::TermInYears, termText(c.answer.termMonths));
}

bool GoalSeekPage::accept() {
    GoalSeekCopy& c = record();
    Fields& f = fields();
    const int checked = form().checkedRadio(C::TermQuestion, C::LoanQuestion);
    c.question = static_cast<GoalSeekQuestion>(checked == 0 ? 0 : checked - C::TermQuestion);
    int input = C::Term;
    if (c.question == GoalSeekQuestion::RepaymentForTerm) {
        if (!f.readRequiredNumber(C::Term, 0, c.termMonths, NumberLimit::CreditMonths))
            return false;
        c.answer = RepaymentForTerm(c.credit, c.termMonths);
    } else {
        input = C::Instalment;
        if (!f.readRequiredNumber(C::Instalment, 2, c.instalmentCents,
                                  NumberLimit::NonZeroBelowTenMillion))
            return false;
        c.answer = c.question == GoalSeekQuestion::TermForInstalment
                       ? TermForInstalment(c.credit, c.instalmentCents)
                       : LoanForInstalment(c.credit, c.instalmentCents);
    }
    // The mortgage dialog takes no repayment of 0: an instalment of only the interest.
    if (c.answer.ok() && c.answer.initialRepaymentRate == 0)
        c.answer.error = GoalSeekError::InstalmentBelowInterest;
    if (!c.answer.ok()) {
        c.answered = false;
        showAnswer();
        UserDialogue& port = env().port;
        port.beep();
        f.focusField(input);
        port.message(messageOf(c.answer.error), kCreditMessageCaption, Buttons::Ok,
                     Icon::Exclamation);
        return false;
    }
    c.answered = true;
    showAnswer();
    return true;
}

} // namespace domora
