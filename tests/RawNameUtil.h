#pragma once
// Files whose names are bytes that need not be valid UTF-8: Qt can neither
// make nor remove them by name.

#include "base/FileNames.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

// A file of the given bytes at folder/name, removed when the object goes, so
// that the temporary folder can go too.
class TRawNameFile {
public:
    TRawNameFile(const QString& folder, const QByteArray& name, const QByteArray& contents)
        : Path_(QFile::encodeName(folder) + '/' + name)
    {
        const int fd = ::open(Path_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        Written_ = ::write(fd, contents.constData(), std::size_t(contents.size())) == ssize_t(contents.size());
        Written_ = ::close(fd) == 0 && Written_;
    }
    ~TRawNameFile() { ::unlink(Path_.constData()); }
    TRawNameFile(const TRawNameFile&) = delete;
    TRawNameFile& operator=(const TRawNameFile&) = delete;

    bool Written() const { return Written_; }
    // The path as the program takes it from the command line.
    QString Name() const { return DecodeFileName(Path_); }

private:
    QByteArray Path_;
    bool Written_ = false;
};
