#pragma once
// The framed, sunken box that shows a plan or entry name centred.

#include <QLabel>

namespace domora::gui {

class PlanNameBox : public QLabel {
    Q_OBJECT
public:
    explicit PlanNameBox(QWidget* parent = nullptr);
    void setName(const QString& name);
};

} // namespace domora::gui
