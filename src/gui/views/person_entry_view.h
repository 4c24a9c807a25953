#pragma once
// The person entry view: buyer (and co-buyer of a married buyer), yearly income, yearly
// expenses and equity of the area's current record, with the button that edits the entry.

#include <functional>
#include <memory>

#include "gui/views/record_entry_view.h"

namespace domora::gui {

class PersonEntryView : public RecordEntryView {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1028;
    // Receives the edited record after the wizard ended with OK (message 425).
    using Edited = std::function<void(std::unique_ptr<PersonRecord>)>;

    PersonEntryView(const FinancingPlan& plan, const QString& entryName, HelpContext& help,
                    Edited edited, QWidget* parent = nullptr);

    void refresh() override;

protected:
    bool runWizard() override;

private:
    struct Party {
        QLabel* caption;
        QLabel* name;
        QLabel* street;
        QLabel* place;
    };
    Party addParty(int row, const QString& caption, const char* prefix);

    Edited edited_;
    Party buyer_;
    Party coBuyer_;
    QLabel* income_;
    QLabel* expenses_;
    QLabel* equity_;
};

} // namespace domora::gui
