#include "gui/views/plan_name_box.h"

namespace domora::gui {

PlanNameBox::PlanNameBox(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(33);
    setTextFormat(Qt::PlainText);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    setFont(f);
    setContentsMargins(6, 4, 6, 4);
}

void PlanNameBox::setName(const QString& name) {
    setText(name.left(255));
    repaint();
}

} // namespace domora::gui
