#pragma once
// The property entry view: kind and place of the object, its dates, areas, total costs and
// lending value from the area's current record, with the button that edits the entry.

#include <functional>
#include <memory>

#include "gui/views/record_entry_view.h"

namespace domora::gui {

class PropertyEntryView : public RecordEntryView {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1029;
    // Receives the edited record after the wizard ended with OK (message 425).
    using Edited = std::function<void(std::unique_ptr<PropertyRecord>)>;

    PropertyEntryView(const FinancingPlan& plan, const QString& entryName, HelpContext& help,
                      Edited edited, QWidget* parent = nullptr);

    void refresh() override;

protected:
    bool runWizard() override;

private:
    Edited edited_;
    QLabel* objectCaption_;
    QLabel* type_;
    QLabel* street_;
    QLabel* place_;
    QLabel* completion_;
    QLabel* moveIn_;
    QLabel* plotArea_;
    QLabel* livingArea_;
    QLabel* totalCosts_;
    QLabel* lendingValue_;
};

} // namespace domora::gui
