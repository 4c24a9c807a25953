#pragma once
// "Finanzplanung": the plan's name and the three area selectors.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "core/plan/area_selector.h"

class QComboBox;

namespace domora::gui {

class PlanNameBox;

class FinancingWindow : public QWidget {
    Q_OBJECT
public:
    FinancingWindow(FinancingPlan& plan, UserDialogue& ui, QWidget* parent = nullptr);
    ~FinancingWindow() override;

    // Runs an area's data-entry wizard for a new entry named `name`; returns the new entry,
    // or null when the wizard was cancelled. Unset: the area has no wizard yet.
    using WizardRunner =
        std::function<std::unique_ptr<PlanEntry>(DataArea, const std::string& name)>;
    void setWizardRunner(WizardRunner runner) { runner_ = std::move(runner); }

    AreaSelector& selector(DataArea area) { return *selectors_[areaIndex(area)]; }
    QComboBox* list(DataArea area) const { return lists_[areaIndex(area)]; }

    // Message 427: show the plan's name.
    void showPlanName();
    // Message 426: each area reloads from the plan's lists and picks its last entry.
    void reloadAll();
    // Message 425: an entry was edited.
    void entryEdited(DataArea area, const std::string& name, OwnedRecord record);
    // Command 303 on the focused selector.
    void deletePicked(DataArea area);

signals:
    // Messages 421-423: show this entry; kNoEntryName closes the view.
    void showEntry(domora::DataArea area, const QString& name);
    // Message 430: close the entry view.
    void closeEntryView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill(DataArea area);
    void picked(DataArea area, const QString& item);
    void runNewEntry(DataArea area);

    FinancingPlan& plan_;
    UserDialogue& ui_;
    PlanNameBox* nameBox_;
    std::array<std::unique_ptr<AreaSelector>, kAreaCount> selectors_;
    std::array<QComboBox*, kAreaCount> lists_{};
    WizardRunner runner_;
};

} // namespace domora::gui
