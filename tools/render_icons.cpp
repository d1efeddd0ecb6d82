// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's icon, as the program draws it, into the files a
// desktop installs: a scalable SVG and PNGs of the usual sizes.
//
//   purgix_render_icons OUTPUT_DIR NAME
//
// writes OUTPUT_DIR/scalable/apps/NAME.svg and OUTPUT_DIR/SxS/apps/NAME.png.
#include "ui/images/image_lists.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: purgix_render_icons OUTPUT_DIR NAME\n");
        return 2;
    }
    // Drawing needs a GUI application, but never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);

    const QString scalable = QStringLiteral("scalable/apps");
    out.mkpath(scalable);
    QSvgGenerator svg;
    svg.setFileName(out.filePath(scalable + u'/' + name + QStringLiteral(".svg")));
    svg.setSize(QSize(16, 16));
    svg.setViewBox(QRect(0, 0, 16, 16));
    svg.setTitle(QStringLiteral("Purgix"));
    {
        QPainter painter(&svg);
        purgix::DrawProgramIcon(painter, 16);
    }

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        out.mkpath(folder);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            purgix::DrawProgramIcon(painter, size);
        }
        if (!image.save(out.filePath(folder + u'/' + name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "cannot write the %d px icon\n", size);
            return 1;
        }
    }
    return 0;
}
