// GifWriter.h --- writes a picture as a GIF file (the charts' pictures of the report).
#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Writes the image as a GIF89a file at `path`: with its own colours when it has up to 256 of them,
// else with 256 colours chosen to fit, in which the colours that fill most of the picture (a chart's
// background, lines and bars) stay exact. The file is complete when this returns true; on false
// (an empty image, a folder that cannot be written) nothing is left at `path` and an earlier file
// there is kept. Never throws.
bool writeGif(const QImage& image, const QString& path);

} // namespace platform
