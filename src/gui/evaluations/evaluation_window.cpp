/*
 * Scales a fixed layout to the window's size. resizeEvent() fits canvas_ to the new size and
 * places the registered controls, paintEvent() sets the same transform before paintContent(), and
 * logicalPosition() goes the opposite way for points of the window. Drawing, controls and mouse
 * agree because all of them use the one canvas_.
 */
#include "gui/evaluations/evaluation_window.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

#include "gui/evaluations/evaluation_painting.h"

namespace domora::gui {

EvaluationWindow::EvaluationWindow(QSize canvas, const QString& title, int helpContext,
                                   HelpContext& help, QWidget* parent)
    : QDialog(parent), canvas_(canvas), help_(help), helpContext_(helpContext),
      previousHelp_(help.current()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(canvas);
    // Small enough to stay usable on any screen, large enough to read.
    setMinimumSize(canvas / 2);
    help_.setCurrent(helpContext_);
}

EvaluationWindow::~EvaluationWindow() {
    if (help_.current() == helpContext_)
        help_.setCurrent(previousHelp_);
}

QPushButton* EvaluationWindow::addCloseButton(int id, const QRect& logical) {
    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setObjectName(QString::number(id));
    button->setToolTip(QStringLiteral("Schließen"));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::close);
    return addControl(button, logical);
}

void EvaluationWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Filled before the transform is set, in plain window pixels, so that the margins beside the
    // scaled content are covered too.
    paintDialogBackground(p, rect());
    p.setTransform(canvas_.transform());
    paintContent(p);
}

void EvaluationWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The canvas has to be fitted first, since the controls are placed by its new scale. Qt holds
    // back the resize event of a hidden window until it is shown, so controls added in a derived
    // constructor are placed then; one added later waits for the next resize.
    canvas_.fit(size());
    const QFont font = evaluationFont();
    for (const auto& [control, logical] : controls_)
        canvas_.place(control, logical, font);
}

QPointF EvaluationWindow::logicalPosition(const QPoint& windowPosition) const {
    return canvas_.transform().inverted().map(QPointF(windowPosition));
}

bool EvaluationWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        help_.setCurrent(helpContext_);
    return QDialog::event(event);
}

} // namespace domora::gui
