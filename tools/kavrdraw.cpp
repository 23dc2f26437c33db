// kavrdraw: draws the main window's background and step pictures (JPEG) and the report logo (GIF).
//
// Usage: kavrdraw <picture folder> <logo path>
// Writes 101.jpg (background, 1600 x 1200), 102.jpg (crops), 103.jpg (fertilizations), 105.jpg (soil),
// each 480 x 1200, and 104.jpg (region, 480 x 526) into the picture folder, and the logo as a GIF.
// The main window shows a band of a step picture as high as its frame, centred vertically, so every
// picture carries its motif over its whole height. Everything is drawn from fixed seeds: a rebuild
// gives the same bytes.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <cstdio>
#include <gif_lib.h>
#include <random>
#include <vector>

namespace {

// Field parcels in perspective under a pale sky: light enough for the grids drawn over it.
QImage drawBackground()
{
    QImage img(1600, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int horizon = 330;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(196, 218, 236));
    sky.setColorAt(1, QColor(236, 242, 246));
    p.fillRect(0, 0, 1600, horizon, sky);

    // Parcels: bands that widen towards the viewer, alternating crop colours.
    const QColor parcels[] = {QColor(206, 222, 170), QColor(226, 214, 170), QColor(190, 214, 160),
                              QColor(232, 226, 186), QColor(200, 220, 178), QColor(222, 206, 168)};
    double y = horizon;
    double band = 14;
    int k = 0;
    while (y < 1200) {
        p.fillRect(QRectF(0, y, 1600, band + 1), parcels[k % 6]);
        y += band;
        band *= 1.28;
        ++k;
    }
    // Furrows converging on a vanishing point on the horizon.
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    for (int x = -2400; x <= 4000; x += 120)
        p.drawLine(QPointF(800, horizon), QPointF(x, 1200));
    // A row of trees along the horizon.
    std::mt19937 rnd(101);
    std::uniform_real_distribution<double> u(0, 1);
    p.setPen(Qt::NoPen);
    for (double x = 0; x < 1600; x += 18 + 30 * u(rnd)) {
        const double r = 10 + 14 * u(rnd);
        p.setBrush(QColor(150 + int(30 * u(rnd)), 178 + int(20 * u(rnd)), 140));
        p.drawEllipse(QPointF(x, horizon - r * 0.6), r, r * 0.9);
    }
    // A soft white veil keeps the picture calm behind the controls.
    p.fillRect(0, 0, 1600, 1200, QColor(255, 255, 255, 60));
    return img;
}

// Rows of young plants on brown soil, seen from above.
QImage drawCrops()
{
    QImage img(480, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(164, 128, 92));
    std::mt19937 rnd(102);
    std::uniform_real_distribution<double> u(0, 1);
    // Soil texture: small darker and lighter specks.
    for (int i = 0; i < 6000; ++i) {
        const int shade = int(40 * u(rnd)) - 20;
        p.fillRect(QRectF(480 * u(rnd), 1200 * u(rnd), 2, 2), QColor(164 + shade, 128 + shade, 92 + shade));
    }
    // Plants in rows, leaves as rotated ellipses.
    for (double x = 40; x < 480; x += 80) {
        for (double y = 20; y < 1200; y += 46) {
            const double cx = x + 6 * (u(rnd) - 0.5);
            const double cy = y + 6 * (u(rnd) - 0.5);
            const int green = 120 + int(60 * u(rnd));
            for (int leaf = 0; leaf < 5; ++leaf) {
                p.save();
                p.translate(cx, cy);
                p.rotate(leaf * 72 + 40 * u(rnd));
                p.setPen(QPen(QColor(40, 90, 30), 1));
                p.setBrush(QColor(60, green, 50));
                p.drawEllipse(QRectF(0, -5, 22, 10));
                p.restore();
            }
        }
    }
    return img;
}

// Granules and drops spread over a green sward: mineral and organic fertilizers.
QImage drawFertilizers()
{
    QImage img(480, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grass(0, 0, 480, 1200);
    grass.setColorAt(0, QColor(120, 170, 80));
    grass.setColorAt(1, QColor(96, 150, 70));
    p.fillRect(img.rect(), grass);
    std::mt19937 rnd(103);
    std::uniform_real_distribution<double> u(0, 1);
    // Blades of grass.
    for (int i = 0; i < 2500; ++i) {
        const double x = 480 * u(rnd);
        const double y = 1200 * u(rnd);
        p.setPen(QPen(QColor(70 + int(40 * u(rnd)), 140 + int(50 * u(rnd)), 60), 1.5));
        p.drawLine(QPointF(x, y), QPointF(x + 6 * (u(rnd) - 0.5), y - 10 - 8 * u(rnd)));
    }
    // Fertilizer granules: white, pink and grey spheres with a highlight.
    const QColor granules[] = {QColor(245, 245, 240), QColor(232, 170, 170), QColor(190, 190, 200)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 420; ++i) {
        const QPointF c(480 * u(rnd), 1200 * u(rnd));
        const double r = 3 + 4 * u(rnd);
        QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.2);
        const QColor base = granules[i % 3];
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, base.darker(130));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
    return img;
}

// A polder seen from above: parcels divided by ditches, one farmstead.
QImage drawRegion()
{
    QImage img(480, 526, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(120, 180, 210));
    std::mt19937 rnd(104);
    std::uniform_real_distribution<double> u(0, 1);
    const QColor parcels[] = {QColor(150, 196, 110), QColor(214, 200, 130), QColor(128, 176, 96),
                              QColor(190, 160, 110), QColor(170, 206, 120)};
    // Long narrow parcels, the Dutch strip pattern, with ditches of 4 pixels between them.
    double x = 0;
    while (x < 480) {
        const double w = 40 + 50 * u(rnd);
        double y = 0;
        while (y < 526) {
            const double h = 90 + 160 * u(rnd);
            p.fillRect(QRectF(x + 2, y + 2, w - 4, h - 4), parcels[int(5 * u(rnd)) % 5]);
            y += h;
        }
        x += w;
    }
    // A farmstead with trees.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 50));
    for (int i = 0; i < 7; ++i)
        p.drawEllipse(QPointF(300 + 40 * u(rnd), 230 + 60 * u(rnd)), 10, 10);
    p.setBrush(QColor(170, 60, 40));
    p.drawRect(QRectF(318, 250, 28, 18));
    return img;
}

// A soil profile: dark top soil over a lighter subsoil with mottles and stones, grass on top.
QImage drawSoil()
{
    QImage img(480, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient layers(0, 0, 0, 1200);
    layers.setColorAt(0.00, QColor(78, 58, 40));
    layers.setColorAt(0.40, QColor(96, 72, 48));
    layers.setColorAt(0.46, QColor(150, 120, 80));
    layers.setColorAt(1.00, QColor(196, 168, 118));
    p.fillRect(img.rect(), layers);
    std::mt19937 rnd(105);
    std::uniform_real_distribution<double> u(0, 1);
    // Mottles of iron in the subsoil, specks of humus in the top soil.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 500; ++i) {
        const double y = 1200 * u(rnd);
        if (y > 560) {
            p.setBrush(QColor(190, 110, 50, 90));
            p.drawEllipse(QPointF(480 * u(rnd), y), 6 + 10 * u(rnd), 3 + 5 * u(rnd));
        } else {
            p.setBrush(QColor(50, 36, 26, 120));
            p.drawEllipse(QPointF(480 * u(rnd), y), 2 + 3 * u(rnd), 2 + 3 * u(rnd));
        }
    }
    // Stones.
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor(170 + int(40 * u(rnd)), 165 + int(30 * u(rnd)), 150));
        p.drawEllipse(QPointF(480 * u(rnd), 300 + 900 * u(rnd)), 5 + 8 * u(rnd), 4 + 6 * u(rnd));
    }
    // Roots reaching down from the surface.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 24; ++i) {
        QPainterPath root;
        double x = 480 * u(rnd);
        double y = 0;
        root.moveTo(x, y);
        const double depth = 300 + 500 * u(rnd);
        while (y < depth) {
            x += 16 * (u(rnd) - 0.5);
            y += 20;
            root.lineTo(x, y);
        }
        p.setPen(QPen(QColor(220, 200, 160, 150), 1.5));
        p.drawPath(root);
    }
    return img;
}

// The report's logo: the program name beside a leaf over a soil line.
QImage drawLogo()
{
    QImage img(180, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 84, 50));
    p.drawRect(QRectF(8, 44, 40, 6));
    QPainterPath leaf;
    leaf.moveTo(28, 44);
    leaf.cubicTo(4, 30, 14, 10, 40, 6);
    leaf.cubicTo(42, 26, 36, 38, 28, 44);
    p.setBrush(QColor(60, 140, 60));
    p.drawPath(leaf);
    p.setPen(QPen(QColor(30, 90, 30), 1.5));
    p.drawLine(QPointF(28, 44), QPointF(38, 10));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 70, 40));
    p.drawText(QRectF(54, 8, 124, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kavrel"));
    return img;
}

bool writeGif(const QImage& picture, const QString& path)
{
    // A fixed 256-colour palette (6 x 7 x 6 levels) keeps the file small and the build repeatable.
    std::vector<GifColorType> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                colours.push_back(
                    GifColorType{GifByteType(r * 51), GifByteType(g * 255 / 6), GifByteType(b * 51)});
    while (colours.size() < 256)
        colours.push_back(GifColorType{255, 255, 255});
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif)
        return false;
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = map && EGifPutScreenDesc(gif, img.width(), img.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(size_t(img.width()));
    for (int y = 0; ok && y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int r = (qRed(row[x]) + 25) / 51;
            const int g = (qGreen(row[x]) * 6 + 127) / 255;
            const int b = (qBlue(row[x]) + 25) / 51;
            line[size_t(x)] = GifPixelType((r * 7 + g) * 6 + b);
        }
        ok = EGifPutLine(gif, line.data(), img.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    // giflib creates the file readable by its owner only; the logo is an ordinary program file.
    return ok && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadOther);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kavrdraw <picture folder> <logo path>\n");
        return 2;
    }
    // Text needs a font system; the offscreen platform gives one without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "kavrdraw: cannot create %s\n", argv[1]);
        return 1;
    }
    struct Picture {
        int id;
        QImage image;
    };
    const Picture pictures[] = {{101, drawBackground()},
                                {102, drawCrops()},
                                {103, drawFertilizers()},
                                {104, drawRegion()},
                                {105, drawSoil()}};
    for (const Picture& pic : pictures) {
        const QString path = folder + QStringLiteral("/%1.jpg").arg(pic.id);
        if (!pic.image.save(path, "JPG", 85)) {
            std::fprintf(stderr, "kavrdraw: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!writeGif(drawLogo(), QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "kavrdraw: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
