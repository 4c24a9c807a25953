#pragma once
// What the person and property pages share beyond a wizard page: their dialog number and
// the few ways they show and refuse values.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/forms/computation.h"
#include "core/forms/field_messages.h"
#include "core/forms/wizard_page.h"

namespace domora {

template <class Record> class RecordPage : public WizardPage<Record> {
public:
    RecordPage(WizardEnv& env, Record& record, int dialog, int pageNumber, int pageCount,
               int helpContext, int personIndex = 0)
        : WizardPage<Record>(env, record, pageNumber, pageCount, helpContext, personIndex),
          dialog_(dialog) {}

    int dialog() const override { return dialog_; }

protected:
    // A total the page shows but does not read: written with the trailing blank.
    void showComputed(int control, int decimals, std::int32_t value) {
        this->setComputedStyle(true);
        this->fields().showNumber(control, decimals, value);
        this->setComputedStyle(false);
    }
    // A value kept in finer units than its field shows (0.01 % shown with one decimal is
    // divided by 10); a value that is not given leaves the field as it is.
    void showScaled(int control, int decimals, std::int32_t value, std::int32_t divisor) {
        if (value >= 0)
            this->fields().showNumber(control, decimals, value / divisor);
    }
    // A value that breaks a rule of the page: beep, the field focused, the reason shown.
    void refuse(int control, std::string_view text) {
        UserDialogue& port = this->env().port;
        port.beep();
        this->fields().focusField(control);
        port.message(text, kErrorCaption, Buttons::OkCancel, Icon::Exclamation);
    }
    // Asks before data of the record is given up; true on OK.
    bool confirm(std::string_view text, std::string_view caption) {
        return this->env().port.message(text, caption, Buttons::OkCancel, Icon::Exclamation) ==
               Answer::Ok;
    }
    // Rows of "times per year", "DM each time" and their product (the expense and upkeep
    // pages): three controls a row from firstControl on. Stops at the first field refused.
    template <class Row>
    bool readCostRows(std::span<Row> rows, int firstControl, NumberLimit limit) {
        Fields& f = this->fields();
        int count = firstControl;
        for (Row& row : rows) {
            if (!f.readOptionalNumber(count, 0, row.count, 1, limit) ||
                !f.readOptionalNumber(count + 1, 0, row.amount, 0, limit))
                return false;
            this->setComputedStyle(true);
            const bool ok = f.readComputedNumber(count + 2, 0, row.count, row.amount,
                                                 Computation::product(), row.total, limit);
            this->setComputedStyle(false);
            if (!ok)
                return false;
            count += 3;
        }
        return true;
    }
    template <class Row> void showCostRows(std::span<const Row> rows, int firstControl) {
        int count = firstControl;
        for (const Row& row : rows) {
            this->fields().showNumber(count, 0, row.count);
            this->fields().showNumber(count + 1, 0, row.amount);
            showComputed(count + 2, 0, row.total);
            count += 3;
        }
    }

    // Cancelled question: the control focused, a beep.
    void stayOn(int control) {
        this->fields().focusField(control);
        this->env().port.beep();
    }

private:
    int dialog_;
};

} // namespace domora
