#pragma once
// What the evaluation windows share: a window of fixed logical layout scaled to its size,
// its close button, and its help context while it is active.

#include <QDialog>
#include <QRect>
#include <utility>
#include <vector>

#include "core/forms/help_context.h"
#include "gui/platform/logical_canvas.h"

class QPushButton;

namespace domora::gui {

class EvaluationWindow : public QDialog {
    Q_OBJECT
public:
    ~EvaluationWindow() override;
    int helpContextNumber() const { return helpContext_; }

protected:
    EvaluationWindow(QSize canvas, const QString& title, int helpContext, HelpContext& help,
                     QWidget* parent);

    // A control at its logical place; it moves and scales with the content.
    template <class W> W* addControl(W* control, const QRect& logical) {
        controls_.emplace_back(control, logical);
        return control;
    }
    // The default button that closes the window, named by its control id.
    QPushButton* addCloseButton(int id, const QRect& logical);

    // A point of the window in the content's logical pixels.
    QPointF logicalPosition(const QPoint& windowPosition) const;

    // Paints the content in logical pixels.
    virtual void paintContent(QPainter& p) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    LogicalCanvas canvas_;
    std::vector<std::pair<QWidget*, QRect>> controls_;
    HelpContext& help_;
    int helpContext_;
    int previousHelp_;
};

} // namespace domora::gui
