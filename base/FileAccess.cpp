#include "base/FileAccess.h"

#include "base/Errors.h"
#include "base/FileNames.h"

#include <QRandomGenerator>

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

bool IsDeviceOrSocket(mode_t mode)
{
    return S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode);
}

// The system would stop at a NUL and open another file.
bool Usable(const QByteArray& path)
{
    return !path.isEmpty() && !path.contains('\0');
}

int OpenBlocking(const QByteArray& path)
{
    int fd;
    do
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// 0 when fd is a regular file or a FIFO, now read with blocking reads; else the errno.
int CheckReadable(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    // A device could block or never end.
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
        return ENODEV;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    return 0;
}

[[noreturn]] void RaiseCannot(const char* what, const QString& name, int err)
{
    throw EInOutError(QStringLiteral("Cannot %1 file \"%2\". %3").arg(QLatin1String(what), name, SystemErrorText(err)),
                      err);
}

// The file that path leads to, links followed (dangling or not), and the
// lstat of it; exists is false when there is none yet.
QByteArray FollowLinks(QByteArray path, struct stat& st, bool& exists, const QString& name)
{
    for (int hops = 0;; ++hops) {
        exists = ::lstat(path.constData(), &st) == 0;
        if (!exists || !S_ISLNK(st.st_mode))
            return path;
        if (hops == 40)
            RaiseCannot("create", name, ELOOP);
        QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.constData(), link.data(), std::size_t(link.size()));
        if (n < 0)
            RaiseCannot("create", name, errno);
        if (n >= link.size()) // grew in between; the next round reads it again
            continue;
        link.resize(n);
        const qsizetype slash = path.lastIndexOf('/');
        path = link.startsWith('/') || slash < 0 ? link : path.left(slash + 1) + link;
    }
}

QByteArray RandomLetters(int n)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return out;
}

} // namespace

int OpenFileForReading(QFile& file, const QString& name)
{
    const QByteArray path = EncodeFileName(name);
    if (!Usable(path))
        return ENOENT;
    // A FIFO is opened as cat opens it, waiting for its writer: opened without
    // waiting and then again, it could lose a writer that came and went in
    // between. Anything else is opened without waiting, so that a device is
    // seen for what it is before it can block.
    struct stat st { };
    const bool fifo = ::stat(path.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    const int fd = fifo ? OpenBlocking(path) : ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return err;
        if (::stat(path.constData(), &st) == 0 && (err == ENXIO || err == ENODEV) && IsDeviceOrSocket(st.st_mode))
            return ENODEV; // a socket
        return IsFolder(path) ? EISDIR : err;
    }
    int err = CheckReadable(fd);
    if (err == 0 && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        err = EIO;
    if (err != 0)
        ::close(fd); // the file never took it
    return err;
}

QByteArray ReadUpTo(QFile& file, qint64 cap, const QString& name)
{
    QByteArray bytes;
    constexpr qint64 piece = 64 * 1024;
    while (bytes.size() <= cap) {
        const qsizetype old = bytes.size();
        const qint64 n = std::min(piece, cap + 1 - old);
        bytes.resize(old + qsizetype(n));
        errno = 0;
        const qint64 got = file.read(bytes.data() + old, n);
        if (got < 0)
            RaiseCannot("read", name, errno != 0 ? errno : EIO);
        bytes.resize(old + qsizetype(got));
        if (got == 0)
            break;
    }
    return bytes;
}

bool FileExists(const QString& name)
{
    const QByteArray path = EncodeFileName(name);
    struct stat st { };
    return Usable(path) && ::stat(path.constData(), &st) == 0;
}

TNewFile::TNewFile(const QString& name)
    : Name_(name)
{
    const QByteArray given = EncodeFileName(name);
    if (!Usable(given))
        RaiseCannot("create", name, ENOENT);
    struct stat st { };
    bool exists = false;
    Target_ = FollowLinks(given, st, exists, name);
    const qsizetype slash = Target_.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : Target_.left(slash);
    const QByteArray base = Target_.mid(slash + 1);
    if ((exists && S_ISDIR(st.st_mode)) || base.isEmpty() || base == "." || base == "..")
        throw EInOutError(QStringLiteral("\"%1\" is a folder").arg(name), EISDIR);
    // Renamed into place, the new file would replace a FIFO or a device with a plain file.
    if (exists && !S_ISREG(st.st_mode))
        throw EInOutError(QStringLiteral("\"%1\" is not a regular file").arg(name), ENODEV);

    struct stat dir { };
    if (::stat(folder.constData(), &dir) != 0)
        RaiseCannot("create", name, errno);
    FolderDevice_ = dir.st_dev;
    FolderInode_ = dir.st_ino;
    // Hidden beside the target; short enough for the longest name a folder takes.
    const QByteArray stem = folder + '/' + '.' + base.left(200) + '.';
    for (int attempt = 0; Fd_ < 0; ++attempt) {
        Temp_ = stem + RandomLetters(8);
        Fd_ = ::open(Temp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (Fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int err = errno;
            Temp_.clear();
            RaiseCannot("create", name, err);
        }
    }
    if (exists && ::fchmod(Fd_, st.st_mode & 07777) != 0) {
        const int err = errno;
        Discard();
        RaiseCannot("create", name, err);
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TNewFile::~TNewFile()
{
    Discard();
}

void TNewFile::Discard()
{
    if (Fd_ >= 0)
        ::close(Fd_);
    Fd_ = -1;
    if (!Temp_.isEmpty())
        ::unlink(Temp_.constData());
    Temp_.clear();
}

bool TNewFile::SameTarget(const TNewFile& other) const
{
    const auto base = [](const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); };
    return FolderDevice_ == other.FolderDevice_ && FolderInode_ == other.FolderInode_
        && base(Target_) == base(other.Target_);
}

qint64 TNewFile::readData(char*, qint64)
{
    return -1;
}

qint64 TNewFile::writeData(const char* data, qint64 size)
{
    if (Error_ != 0 || Fd_ < 0 || Finished_) {
        if (Error_ == 0)
            Error_ = EBADF;
        return -1;
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(Fd_, data + done, std::size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Error_ = n < 0 ? errno : EIO;
            setErrorString(SystemErrorText(Error_));
            return -1;
        }
        done += n;
    }
    return done;
}

bool TNewFile::seek(qint64 pos)
{
    if (Fd_ < 0 || ::lseek(Fd_, pos, SEEK_SET) != pos)
        return false;
    return QIODevice::seek(pos);
}

void TNewFile::RaiseWriteError() const
{
    RaiseCannot("write", Name_, Error_ != 0 ? Error_ : EIO);
}

void TNewFile::Finish()
{
    if (Error_ != 0 || Fd_ < 0)
        RaiseWriteError();
    // Some file systems cannot sync; their writes were checked all the same.
    if (::fsync(Fd_) != 0 && errno != EINVAL && errno != EROFS)
        Error_ = errno;
    // NFS reports a full disk here; the descriptor is gone either way.
    if (::close(Fd_) != 0 && errno != EINTR && Error_ == 0)
        Error_ = errno;
    Fd_ = -1;
    if (Error_ != 0)
        RaiseWriteError();
    Finished_ = true;
    QIODevice::close();
}

void TNewFile::Commit()
{
    if (!Finished_)
        Finish();
    if (::rename(Temp_.constData(), Target_.constData()) != 0)
        RaiseCannot("write", Name_, errno);
    Temp_.clear();
    // The new name reaches the disk with the folder.
    const qsizetype slash = Target_.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : Target_.left(slash);
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void WriteFileAtomically(const QString& fileName, const std::function<void(QIODevice&)>& write)
{
    TNewFile file(fileName);
    // Leaving by an exception discards the temporary file; the target stays as it was.
    write(file);
    file.Commit();
}
