#pragma once
// Failing writes for the tests of the file writers: a file size limit, and a
// real file system that is full.

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// Lets writes to regular files fail beyond a size, as a full disk would.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Saved_);
        OldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = Saved_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Saved_);
        std::signal(SIGXFSZ, OldHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    // The same for a child process, between its fork and its exec, as a
    // shell's ulimit -f sets it: the signal at its default, which kills a
    // program that does not ignore it itself.
    static void ApplyInChild(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }

private:
    rlimit Saved_{};
    void (*OldHandler_)(int) = nullptr;
};

// A 64 KiB tmpfs mounted on a folder of the test's own (never elsewhere) and
// unmounted when the object goes. Mounting needs root: Mounted() tells, and
// Why() gives the reason to skip with.
class TSmallDisk {
public:
    explicit TSmallDisk(const QString& folder)
        : Folder_(folder)
    {
        QDir().mkpath(Folder_);
        if (geteuid() != 0) {
            Why_ = QStringLiteral("a full file system needs a tmpfs mount, which needs root");
            return;
        }
        OwnMountNamespace();
        if (mount("lumicor-test", qPrintable(Folder_), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0) {
            Why_ = QStringLiteral("cannot mount a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        Mounted_ = true;
    }
    ~TSmallDisk()
    {
        if (Mounted_ && umount(qPrintable(Folder_)) != 0)
            umount2(qPrintable(Folder_), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return Mounted_; }
    std::string Why() const { return Why_.toStdString(); }
    QString Path(const QString& name) const { return QDir(Folder_).filePath(name); }

    // Takes every free byte into the file `name`; true once the disk says it is full.
    bool Fill(const QString& name) const
    {
        const int fd = ::open(qPrintable(Path(name)), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        static constexpr char chunk[4096] = {};
        while (::write(fd, chunk, sizeof chunk) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    // In a mount namespace of this thread's own (and of the processes that it
    // starts), the disk goes with the process even if it is killed first.
    static void OwnMountNamespace()
    {
        static const bool once
            = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        (void)once;
    }

    QString Folder_;
    QString Why_;
    bool Mounted_ = false;
};
