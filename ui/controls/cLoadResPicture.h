// cLoadResPicture.h --- pictures from the picture library: a resource file opened by its path, its
// pictures taken by type and id.
#pragma once

#include <QImage>
#include <QString>

#include <stdexcept>
#include <string>

// A failure of the picture loader, with the old platform's error number, its source and a
// description.
struct ResPictureError : std::runtime_error {
    ResPictureError(long number, std::string source, const std::string& description)
        : std::runtime_error(description), number(number), source(std::move(source)), description(description)
    {}
    long number;
    std::string source;
    std::string description;
};

class cLoadResPicture {
public:
    static constexpr long errLibrary = -2147220455;  // the library cannot be opened
    static constexpr long errNotFound = -2147220453; // no resource of that type and id

    cLoadResPicture() = default;
    // Frees the library.
    ~cLoadResPicture();
    cLoadResPicture(const cLoadResPicture&) = delete;
    cLoadResPicture& operator=(const cLoadResPicture&) = delete;

    QString filename() const { return path_; }
    // Frees the open library and opens the one at `sFileName`; an empty path only frees. Throws
    // ResPictureError (errLibrary, "kavrel.cLibrary") when the file cannot be opened as a library.
    void setFilename(const QString& sFileName);
    // Where the open library's pictures are found; empty when none is open. Each loader has its own,
    // so two loaders never mix their pictures.
    QString hModule() const { return root_; }

    // The picture of type `Format` ("JPG", or a number) and id `id` (a number or a name). Throws
    // ResPictureError with the source "kavrel.cLoadResPicture": errNotFound, "Specified Resource Not
    // Found." when the library has no such resource, 481 "Invalid picture" when it holds no picture.
    QImage LoadResPicture(const QString& id, const QString& Format) const;
    QImage LoadResPicture(int id, const QString& Format) const
    {
        return LoadResPicture(QString::number(id), Format);
    }

private:
    void release();

    QString path_;
    QString root_;
};
