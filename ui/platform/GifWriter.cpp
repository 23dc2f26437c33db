// GifWriter.cpp --- GIF89a files through giflib, written whole through a temporary file.
#include "platform/GifWriter.h"

#include <QByteArray>
#include <QHash>
#include <QSaveFile>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace platform {

namespace {

// An image as palette indexes with its palette.
struct Indexed {
    std::vector<GifByteType> pixels; // row by row
    std::vector<GifColorType> palette;
};

// The image's own colours when there are at most 256 of them.
bool exactPalette(const QImage& rgb, Indexed& out)
{
    QHash<QRgb, GifByteType> index;
    out.pixels.resize(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    std::size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFFu;
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                if (index.size() == 256)
                    return false;
                it = index.insert(c, GifByteType(out.palette.size()));
                out.palette.push_back({GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
            }
            out.pixels[k++] = *it;
        }
    }
    return true;
}

// Each palette entry becomes the colour that most of its pixels have, when one colour has at least
// half of them: the median cut's entries are the centres of its boxes at five bits per channel, which
// would turn a chart's white background and pure line colours into near ones.
void keepDominantColours(const QImage& rgb, Indexed& out)
{
    struct Entry {
        GifByteType index = 0;
        std::size_t count = 0;
    };
    QHash<QRgb, Entry> colours;
    std::size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++k) {
            Entry& e = colours[line[x] & 0xFFFFFFu];
            e.index = out.pixels[k];
            ++e.count;
        }
    }
    std::vector<std::size_t> total(out.palette.size(), 0);
    std::vector<std::size_t> best(out.palette.size(), 0);
    std::vector<QRgb> mode(out.palette.size(), 0);
    for (auto it = colours.constBegin(); it != colours.constEnd(); ++it) {
        const Entry& e = it.value();
        total[e.index] += e.count;
        if (e.count > best[e.index]) {
            best[e.index] = e.count;
            mode[e.index] = it.key();
        }
    }
    for (std::size_t i = 0; i < out.palette.size(); ++i)
        if (total[i] > 0 && 2 * best[i] >= total[i])
            out.palette[i] = {GifByteType(qRed(mode[i])), GifByteType(qGreen(mode[i])),
                              GifByteType(qBlue(mode[i]))};
}

// 256 colours chosen by giflib's median cut.
bool quantized(const QImage& rgb, Indexed& out)
{
    const std::size_t n = std::size_t(rgb.width()) * std::size_t(rgb.height());
    std::vector<GifByteType> r(n), g(n), b(n);
    std::size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++k) {
            r[k] = GifByteType(qRed(line[x]));
            g[k] = GifByteType(qGreen(line[x]));
            b[k] = GifByteType(qBlue(line[x]));
        }
    }
    int size = 256;
    out.palette.assign(256, GifColorType{0, 0, 0});
    out.pixels.assign(n, 0);
    if (GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &size, r.data(), g.data(), b.data(),
                          out.pixels.data(), out.palette.data()) != GIF_OK)
        return false;
    keepDominantColours(rgb, out);
    return true;
}

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// The GIF file's bytes; empty when giflib refuses.
QByteArray encode(const Indexed& image, int width, int height)
{
    // A GIF palette has a power of two entries, at least 2.
    int bits = 1;
    while ((1 << bits) < int(image.palette.size()))
        ++bits;
    std::vector<GifColorType> palette(image.palette);
    palette.resize(std::size_t(1) << bits, GifColorType{0, 0, 0});
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(1 << bits, palette.data()), GifFreeMapObject);
    if (!map)
        return {};

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
    if (!gif)
        return {};
    EGifSetGifVersion(gif, true); // GIF89a
    bool ok = EGifPutScreenDesc(gif, width, height, bits, 0, map.get()) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y) {
        auto* row = const_cast<GifByteType*>(image.pixels.data() + std::size_t(y) * std::size_t(width));
        ok = EGifPutLine(gif, row, width) == GIF_OK;
    }
    // Closing writes the trailer and frees the handle, also after a failure.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? bytes : QByteArray();
}

} // namespace

bool writeGif(const QImage& image, const QString& path)
{
    try {
        if (image.isNull() || path.isEmpty() || image.width() > 65535 || image.height() > 65535)
            return false;
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        Indexed indexed;
        if (!exactPalette(rgb, indexed) && !quantized(rgb, indexed))
            return false;
        const QByteArray bytes = encode(indexed, rgb.width(), rgb.height());
        if (bytes.isEmpty())
            return false;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    } catch (...) {
        return false;
    }
}

} // namespace platform
