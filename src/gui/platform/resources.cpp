#include "gui/platform/resources.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QtGlobal>

static void initDomoraResources() {
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(about);
}

namespace domora::gui {

void initResources() {
    static const bool done = (initDomoraResources(), true);
    (void)done;
}

QIcon programIcon(std::string_view name) {
    initResources();
    const QString base = QStringLiteral(":/icons/") + QLatin1String(name.data(), qsizetype(name.size()));
    QIcon icon;
    for (const QString& file : {base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")}) {
        QImageReader reader(file, "png");
        // Qt's own reader: detecting the format would load and ask every image plugin first.
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace domora::gui
