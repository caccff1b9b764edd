#include "plot/FileAccess.h"

#include "spectrum/FileNames.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsFolder(const QByteArray& path)
{
    struct stat st { };
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// 0 when fd is a regular file, now read with blocking reads; else the errno.
int CheckRegular(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    // A pipe or a device could block or never end.
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    return 0;
}

} // namespace

int OpenFileForReading(QFile& file, const QString& name)
{
    const QByteArray path = EncodeFileName(name);
    // The system would stop at a NUL and open another file.
    if (path.isEmpty() || path.contains('\0'))
        return ENOENT;
    // Non-blocking, so that opening a pipe without a writer returns.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        return err != ENOENT && err != ENOTDIR && IsFolder(path) ? EISDIR : err;
    }
    int err = CheckRegular(fd);
    if (err == 0 && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        err = EIO;
    if (err != 0)
        ::close(fd); // the file never took it
    return err;
}

bool FileExists(const QString& name)
{
    const QByteArray path = EncodeFileName(name);
    struct stat st { };
    return !path.isEmpty() && !path.contains('\0') && ::stat(path.constData(), &st) == 0;
}
