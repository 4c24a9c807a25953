/*
 * Hands out icons whose engine holds just a style and the number of a standard icon. The first
 * request to paint, to make a pixmap, to name a size or to test for null fetches the real icon
 * from the base style, and later ones are passed to that same icon.
 */
#include "gui/platform/deferred_style_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include "gui/platform/resources.h"

namespace domora::gui {
namespace {

// Stands for a standard icon of a style and asks the style for it on first use.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A copy made before the first use fetches the icon for itself; a later copy takes the fetched
    // one along.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon() {
        if (!made_) {
            // Set before the style is asked, so an icon that comes back empty is not asked for
            // again.
            made_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_);
        }
        return icon_;
    }

    // An icon can outlive the style; the pointer is then null and the icon stays empty.
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool made_ = false;
    QIcon icon_;
};

} // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption*,
                                      const QWidget*) const {
    // A child window draws its menu button at once; ours show the program's icon there.
    if (which == SP_TitleBarMenuButton)
        return programIcon("app");
    // The engine must ask the base style: this style would answer with another deferred icon,
    // without end.
    return QIcon(new DeferredIconEngine(baseStyle(), which));
}

} // namespace domora::gui
