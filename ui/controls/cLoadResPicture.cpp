// cLoadResPicture.cpp --- pictures from the picture library.
#include "controls/cLoadResPicture.h"

#include <QFileInfo>
#include <QResource>

#include <atomic>

namespace {
// The prefix of every error source this loader raises, giving "kavrel.cLibrary" and
// "kavrel.cLoadResPicture".
const std::string program = "kavrel";

// A root of its own for every library opened, so that no two share their paths.
QString newRoot()
{
    // The counter is shared by every loader, and the atomic increment gives each call its own
    // number, so the first root is "/kavrel-library-1", the next "/kavrel-library-2".
    static std::atomic<int> next{0};
    return QStringLiteral("/kavrel-library-%1").arg(++next);
}
} // namespace

cLoadResPicture::~cLoadResPicture()
{
    release();
}

void cLoadResPicture::release()
{
    // root_ is set only after a successful registration, so a loader whose file never opened
    // unregisters nothing.
    if (!root_.isEmpty())
        QResource::unregisterResource(path_, root_);
    root_.clear();
    path_.clear();
}

void cLoadResPicture::setFilename(const QString& sFileName)
{
    release();
    // The path is kept even when registration then throws: filename() reports it while hModule()
    // stays empty.
    path_ = sFileName;
    if (sFileName.isEmpty())
        return;
    const QString root = newRoot();
    if (!QResource::registerResource(sFileName, root)) {
        // The message tells a missing file apart from an existing file that does not open as a
        // library.
        const std::string description = QFileInfo::exists(sFileName)
                                            ? "Het bestand is geen bibliotheek met afbeeldingen."
                                            : "Het opgegeven bestand is niet gevonden.";
        throw ResPictureError(errLibrary, program + ".cLibrary", description);
    }
    root_ = root;
}

QImage cLoadResPicture::LoadResPicture(const QString& id, const QString& Format) const
{
    // The library's type folder and id, e.g. root "/kavrel-library-1", Format "JPG", id "12" give
    // ":/kavrel-library-1/JPG/12".
    const QString path = QLatin1Char(':') + root_ + QLatin1Char('/') + Format + QLatin1Char('/') + id;
    if (root_.isEmpty() || !QResource(path).isValid())
        throw ResPictureError(errNotFound, program + ".cLoadResPicture", "Specified Resource Not Found.");
    // A resource that exists but does not decode as an image gives a null QImage and so error 481.
    QImage picture(path);
    if (picture.isNull())
        throw ResPictureError(481, program + ".cLoadResPicture", "Invalid picture");
    return picture;
}
