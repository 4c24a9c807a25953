#pragma once
// "Anschlussfinanzierung": for each credit whose fixed period ends with debt left, that debt
// and the instalment and cost that follow at the estimated rate and the rates around it. Opened
// from the credit course; it keeps the figures of its opening.

#include <QWidget>
#include <filesystem>
#include <vector>

#include "core/evaluations/follow_up_financing.h"
#include "core/evaluations/follow_up_view.h"

class QTableWidget;

namespace domora::gui {

class FollowUpWindow : public QWidget {
    Q_OBJECT
public:
    FollowUpWindow(std::vector<FollowUpCredit> credits, std::filesystem::path exportFolder,
                   QWidget* parent);

    const std::vector<FollowUpCredit>& credits() const { return credits_; }
    QTableWidget* table() const { return table_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<FollowUpCredit> credits_;
    std::filesystem::path exportFolder_;
    QTableWidget* table_;
};

} // namespace domora::gui
