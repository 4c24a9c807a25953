#include "gui/platform/resources.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QtGlobal>
#include <array>
#include <map>
#include <tuple>

static void initDomoraResources() {
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(about);
}

namespace domora::gui {
namespace {

// A PNG file of the resources, read by Qt's own reader: detecting the format first would load
// and ask every image plugin.
void readAsPng(QImageReader& reader) {
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
}

QSize pngSize(const QString& file) {
    QImageReader reader(file);
    readAsPng(reader);
    return reader.size();
}

QImage readPng(const QString& file) {
    QImageReader reader(file);
    readAsPng(reader);
    return reader.read();
}

// One of the program's icons: its picture at its own size and at twice it, each read when it
// is first needed (a screen at 1x never needs the larger one). Larger sizes are served by the
// larger picture, smaller ones scaled down, as Qt's own engine does.
class ProgramIconEngine final : public QIconEngine {
public:
    explicit ProgramIconEngine(const QString& base)
        : files_{base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")} {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return fitted(pictureFor(size).size(), size);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {naturalSize(), naturalSize() * 2};
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const auto key = std::tuple(size.width(), size.height(), mode);
        if (const auto it = made_.find(key); it != made_.end())
            return it->second;
        const QPixmap& picture = pictureFor(size);
        const QSize fit = fitted(picture.size(), size);
        QPixmap pixmap = fit == picture.size()
                             ? picture
                             : picture.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        made_.emplace(key, pixmap);
        return pixmap;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    bool isNull() override { return naturalSize().isEmpty(); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    static QSize fitted(const QSize& picture, const QSize& size) {
        return picture.width() <= size.width() && picture.height() <= size.height()
                   ? picture
                   : picture.scaled(size, Qt::KeepAspectRatio);
    }
    QSize naturalSize() {
        if (!natural_.isValid())
            natural_ = pngSize(files_[0]);
        return natural_;
    }
    const QPixmap& pictureFor(const QSize& size) {
        const QSize natural = naturalSize();
        const size_t i = size.width() <= natural.width() && size.height() <= natural.height() ? 0 : 1;
        if (pictures_[i].isNull())
            pictures_[i] = QPixmap::fromImage(readPng(files_[i]));
        return pictures_[i];
    }

    std::array<QString, 2> files_;
    QSize natural_;
    std::array<QPixmap, 2> pictures_;
    std::map<std::tuple<int, int, QIcon::Mode>, QPixmap> made_; // by size and mode
};

} // namespace

void initResources() {
    static const bool done = (initDomoraResources(), true);
    (void)done;
}

QIcon programIcon(std::string_view name) {
    initResources();
    return QIcon(new ProgramIconEngine(QStringLiteral(":/icons/") +
                                       QLatin1String(name.data(), qsizetype(name.size()))));
}

} // namespace domora::gui
