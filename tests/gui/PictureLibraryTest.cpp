// Checks the shipped picture library and report logo: every picture the main window takes is there, in its
// size.
#include <QGuiApplication>
#include <QImage>
#include <QResource>
#include <QString>
#include <gtest/gtest.h>

namespace {

const QString programDir = QStringLiteral(KAVREL_PROGRAM_DIR);

TEST(PictureLibrary, HoldsTheBackgroundAndStepPicturesInTheirSizes)
{
    int argc = 1;
    char name[] = "picture_library_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const QString library = programDir + QStringLiteral("/kavrdata.rcc");
    ASSERT_TRUE(QResource::registerResource(library));

    // The background is 1600 x 1200; the step pictures are 1200 high, the region picture 526. Their width
    // must cover the widest frame of the main window (241 pixels).
    struct Case {
        int id;
        int width;
        int height;
    };
    for (const Case& c : {Case{101, 1600, 1200}, Case{102, 241, 1200}, Case{103, 241, 1200},
                          Case{104, 129, 526}, Case{105, 129, 1200}}) {
        const QImage picture(QStringLiteral(":/JPG/%1").arg(c.id));
        SCOPED_TRACE(c.id);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), c.width);
        if (c.id == 101) {
            EXPECT_EQ(picture.width(), c.width);
        }
        EXPECT_EQ(picture.height(), c.height);
    }
    EXPECT_TRUE(QImage(QStringLiteral(":/JPG/106")).isNull());

    const QImage logo(programDir + QStringLiteral("/logo.gif"));
    ASSERT_FALSE(logo.isNull());
    EXPECT_GT(logo.width(), 0);
    QResource::unregisterResource(library);
}

} // namespace
