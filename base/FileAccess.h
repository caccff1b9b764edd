#pragma once
// Files of the core opened by their names, which may hold the escapes of
// DecodeFileName (base/FileNames.h): QFile(name) would look for other
// bytes when a name is not valid UTF-8.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <functional>

#include <sys/types.h>

// Opens the named file for reading into file, which is not open: a regular
// file, or a pipe or FIFO, which is read to its end as `cat` reads it (a FIFO
// waits for its writer). Returns 0, or the errno of the failure for
// RaiseIoError: EISDIR for a folder, also one that may not be read, and
// ENODEV for a device or socket, which is refused without being opened for reading.
int OpenFileForReading(QFile& file, const QString& name);

// Everything up to the end of the file, but never more than cap + 1 bytes, so
// that a pipe without end (whose size is unknown) cannot fill the memory: a
// result longer than cap means the file is. Raises EInOutError when a read fails.
QByteArray ReadUpTo(QFile& file, qint64 cap, const QString& name);

// True when something of that name is there, a file or not.
bool FileExists(const QString& name);

// A new file for a name, written beside its target and put in place on the
// exact bytes of the name (QSaveFile would take other bytes for a name that
// is not UTF-8), only once it is complete: a failed or interrupted write
// leaves the old file as it was and nothing beside it. Every write is
// checked, and the first failure stays, so that a writer which does not look
// at what its writes return (QPdfWriter) is caught at Finish.
//
// The target is checked before anything is written: a folder, FIFO, device
// or socket is refused untouched; a link is followed and stays a link. An
// existing file keeps its permissions. Failures raise EInOutError with the
// system's reason.
class TNewFile : public QIODevice {
public:
    explicit TNewFile(const QString& name);
    // Without Commit the temporary file goes and the target stays as it was.
    ~TNewFile() override;
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    const QString& Name() const { return Name_; }
    // True when both name the same file, however they spell it.
    bool SameTarget(const TNewFile& other) const;
    // Checks that every write reached the file and puts it on the disk (fsync).
    void Finish();
    // Puts the finished file in place of the target.
    void Commit();
    // "Cannot write file NAME. REASON", with the reason of the first failed write.
    [[noreturn]] void RaiseWriteError() const;

    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void Discard();

    QString Name_;
    QByteArray Target_; // the file that the name leads to, links followed
    QByteArray Temp_;
    int Fd_ = -1;
    int Error_ = 0;
    bool Finished_ = false;
    dev_t FolderDevice_ = 0;
    ino_t FolderInode_ = 0;
};

// Runs a writer on a TNewFile and puts the file in place once it returns.
void WriteFileAtomically(const QString& fileName, const std::function<void(QIODevice&)>& write);
