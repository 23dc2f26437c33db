// GifWriterTest.cpp --- pictures as GIF files: exact colours up to 256, chosen ones beyond.
#include "platform/GifWriter.h"

#include "../core/ScratchDir.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

// Each case paints a 64 x 64 picture, writes it as GIF, reads it back and takes the largest
// difference in any channel of any pixel; that difference must be 0 for up to 256 colours and at
// most 48 for 4096.
TEST(GifWriter, FewColoursExactlyManyColoursClosely)
{
    ScratchDir scratch("kavrel_gif");
    struct Case {
        const char* what;
        int colours; // distinct colours in a 64 x 64 picture
        int tolerance;
    };
    for (const Case& c :
         {Case{"three colours", 3, 0}, Case{"256 colours", 256, 0}, Case{"4096 colours", 4096, 48}}) {
        QImage image(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The colour index repeats every c.colours pixels; for three colours the pixel at
                // (1,0) has k = 1 and gets qRgb(7, 0, 16).
                const int k = (y * 64 + x) % c.colours;
                image.setPixel(x, y, qRgb((k * 7) % 256, (k / 16) * 16 % 256, (k % 16) * 16));
            }
        const QString path = QString::fromStdString((scratch.path() / "picture.gif").string());
        ASSERT_TRUE(platform::writeGif(image, path)) << c.what;
        // Reading back through Qt's GIF reader and converting to RGB32 lets pixels be compared
        // channel by channel with the original.
        const QImage back = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), image.size()) << c.what;
        int worst = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb a = image.pixel(x, y);
                const QRgb b = back.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, c.tolerance) << c.what;
    }
    // A null image yields false instead of a file.
    EXPECT_FALSE(
        platform::writeGif(QImage(), QString::fromStdString((scratch.path() / "empty.gif").string())));
}

// A chart with smoothed texts has more than 256 colours: its white background and its pure colours
// are kept exactly all the same.
TEST(GifWriter, ManyColoursKeepTheDominantOnesExact)
{
    // A white picture with an orange square and 2000 shaded pixels, more than 256 colours in all,
    // of which only the background and the square are checked exactly.
    ScratchDir scratch("kavrel_gif_dominant");
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x)
            image.setPixel(x, y, qRgb(255, 128, 0));
    // Pixels fill an 80-wide strip row by row; for k = 100 the pixel at (120, 71) gets qRgb(100,
    // 47, 252).
    for (int k = 0; k < 2000; ++k) // a smooth strip of shades
        image.setPixel(100 + k % 80, 70 + k / 80, qRgb(k % 251, (k * 3) % 253, 255 - k % 97));
    const QString path = QString::fromStdString((scratch.path() / "chart.gif").string());
    ASSERT_TRUE(platform::writeGif(image, path));
    const QImage back = QImage(path).convertToFormat(QImage::Format_RGB32);
    // Sampled away from the shaded strip: (5,5) lies in the background and (40,40) inside the
    // orange square.
    EXPECT_EQ(back.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(40, 40), qRgb(255, 128, 0));
}
