#pragma once
// A window whose content is laid out in fixed logical pixels (the layout of the old 96-dpi
// screens) and scaled as a whole to the window's size (LogicalCanvas): painting goes through
// a painter that is already scaled, and child widgets are placed at their scaled logical
// rectangles. On a high-dpi screen Qt's device-independent pixels scale it once more.

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "gui/platform/logical_canvas.h"

class QPainter;

namespace domora::gui {

class ScaledView : public QWidget {
public:
    ScaledView(QSize logicalSize, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    QSize logicalSize() const { return logical_; }
    // Widget pixels per logical pixel: the largest that fits both ways.
    double scale() const;
    // Where the logical origin lies in the widget (the content is centred).
    QPointF origin() const;
    // A logical rectangle in widget pixels.
    QRect toWidget(const QRect& logical) const;

    // Keeps a child at a logical rectangle; its font scales with the view.
    void place(QWidget* child, const QRect& logical);

    QSize sizeHint() const override { return logical_; }

protected:
    // The background of the whole widget (margins included), then the content in logical
    // pixels.
    virtual QColor background() const { return palette().color(QPalette::Window); }
    virtual void paintLogical(QPainter& painter) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();
    // The canvas fitted to the widget's size now.
    LogicalCanvas canvas() const;

    struct Placed {
        QPointer<QWidget> widget;
        QRect logical;
        QFont font;
    };
    QSize logical_;
    std::vector<Placed> placed_;
};

// The largest font of the family, at most maxPixels high, in which every sample fits
// maxWidth logical pixels and whose line fits maxHeight.
QFont fittingFont(const QString& family, int maxPixels, const QStringList& samples, int maxWidth,
                  int maxHeight);

} // namespace domora::gui
