// Renders the application icon at the sizes desktops look for in the hicolor theme:
//   kolvane_icons <icon.svg> <folder>
// writes <folder>/<size>x<size>/apps/<icon name>.png for each size, the name being the
// SVG's own file name without ".svg".
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kolvane_icons <icon.svg> <folder>\n");
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QFileInfo(svg).completeBaseName();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        QImageReader reader(svg);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "kolvane_icons: %s cannot be drawn at %d pixels: %s\n", argv[1], size,
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QString dir = folder + QStringLiteral("/%1x%1/apps").arg(size);
        const QString file = dir + u'/' + name + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "kolvane_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
