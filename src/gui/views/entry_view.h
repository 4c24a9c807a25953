#pragma once
// The entry view: the picked entry of one area, in a child window left of "Finanzplanung".
// Each area provides its own view; an area without one shows the entry's name only.

#include <QString>
#include <QWidget>
#include <functional>

#include "core/plan/financing_plan.h"

namespace domora::gui {

// Reports an edited record (message 425): the entry's record is replaced.
using EntryEdited = std::function<void(OwnedRecord)>;
// Makes the view of an entry; the view calls `edited` after its wizard ended with OK.
using EntryViewFactory = std::function<QWidget*(const FinancingPlan&, const QString& entryName,
                                                EntryEdited edited, QWidget* parent)>;

// The view of an area that has no view of its own yet.
QWidget* makeNameOnlyView(DataArea area, const QString& entryName, QWidget* parent);

} // namespace domora::gui
