// Renders the program's SVG icons into PNG files at build time, at their own size and at
// twice it, so that the program shows its icons without loading the SVG engine at start.
// usage: render_icons OUT_DIR ICON.svg...   (writes OUT_DIR/NAME.png and OUT_DIR/NAME@2x.png)

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons OUT_DIR ICON.svg...\n");
        return 2;
    }
    // An icon may hold text, and text needs the fonts of a GUI application.
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString svg = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "render_icons: cannot read %s\n", argv[i]);
            return 1;
        }
        const QString base = outDir + QLatin1Char('/') + QFileInfo(svg).completeBaseName();
        for (const int scale : {1, 2}) {
            QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            const QString name = base + (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"));
            if (!image.save(name, "PNG")) {
                std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
