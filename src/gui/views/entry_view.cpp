/*
 * Builds a simple view with the area's label above the entry's name; the parent owns the view, and
 * the view its widgets.
 */
#include "gui/views/entry_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/views/plan_name_box.h"

namespace domora::gui {

QWidget* makeNameOnlyView(DataArea area, const QString& entryName, QWidget* parent) {
    auto* view = new QWidget(parent);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* title = new QLabel(
        QString::fromUtf8(areaLabel(area).data(), static_cast<int>(areaLabel(area).size())), view);
    auto* name = new PlanNameBox(view);
    name->setObjectName(QStringLiteral("entryName"));
    name->setName(entryName);
    layout->addWidget(title);
    layout->addWidget(name);
    // Takes up the spare height, so label and name stay together at the top.
    layout->addStretch();
    return view;
}

} // namespace domora::gui
