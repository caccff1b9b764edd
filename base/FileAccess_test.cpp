// Files opened and written by the exact bytes of their names; pipes read to
// their end; targets that are no regular file refused before anything is written.

#include "base/FileAccess.h"

#include "base/Errors.h"
#include "base/FileNames.h"
#include "cie/CIERoutines.h"
#include "document/PlotDocument.h"
#include "tests/FifoUtil.h"
#include "tests/LocaleUtil.h"
#include "tests/OutputTestUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QString Path(const QString& name) const { return Dir.filePath(name); }
    QByteArray RawPath(const QByteArray& name) const { return QFile::encodeName(Dir.path()) + '/' + name; }
    QStringList Entries() const
    {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir Dir;
};

// The raw bytes of a file named by its bytes; empty when there is none.
QByteArray ReadRaw(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, n);
    ::close(fd);
    return out;
}

std::string WriteError(const QString& name, const QByteArray& bytes)
{
    try {
        WriteFileAtomically(name, [&](QIODevice& out) { out.write(bytes); });
        return {};
    } catch (const EInOutError& e) {
        return e.Message.toStdString();
    }
}

} // namespace

// A name that is not UTF-8 is written under its own bytes, never under the
// U+FFFD that Qt's decoding gives it, where another file may be.
TEST_F(FileAccessTest, WritesTheExactBytesOfItsName)
{
    const QByteArray replacement = RawPath("\xEF\xBF\xBD.bmp");
    ASSERT_TRUE(WriteAllTo(QFile::decodeName(replacement), "another file"));
    for (const QByteArray& raw : {QByteArray("\xFF.bmp"), QByteArray("\xFE.bmp"), QByteArray("caf\xE9.bmp")}) {
        SCOPED_TRACE(raw.toHex().toStdString());
        const QString name = DecodeFileName(RawPath(raw));
        EXPECT_EQ(WriteError(name, "new " + raw), "");
        EXPECT_EQ(ReadRaw(RawPath(raw)), "new " + raw);
        // Written again, the file is replaced, not written beside.
        EXPECT_EQ(WriteError(name, "newer"), "");
        EXPECT_EQ(ReadRaw(RawPath(raw)), "newer");
        ::unlink(RawPath(raw).constData());
    }
    EXPECT_EQ(ReadRaw(replacement), "another file");
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("\uFFFD.bmp")});
}

// An existing file keeps its permissions; a link is written through and stays a link.
TEST_F(FileAccessTest, AReplacedFileKeepsItsPermissionsAndItsLinks)
{
    ASSERT_TRUE(WriteAllTo(Path("old.csv"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(Path("old.csv")).constData(), 0604), 0);
    ASSERT_EQ(::symlink("old.csv", QFile::encodeName(Path("link.csv")).constData()), 0);
    EXPECT_EQ(WriteError(Path("link.csv"), "new"), "");
    EXPECT_EQ(ReadAll(Path("old.csv")), "new");
    EXPECT_EQ(QFileInfo(Path("link.csv")).symLinkTarget(), QFileInfo(Path("old.csv")).absoluteFilePath());
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(Path("old.csv")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(Entries(), (QStringList{"link.csv", "old.csv"}));
}

// A folder, FIFO or socket as the target is refused with its name before
// anything is written, and stays what it was.
TEST_F(FileAccessTest, RefusesTargetsThatAreNoRegularFile)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(Path("socket"));
    ASSERT_LT(std::size_t(sockPath.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sockPath.constData(), std::size_t(sockPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    const QStringList before = Entries();

    const struct {
        QString Name;
        QString Error;
    } cases[] = {
        {Path("folder"), "\"%1\" is a folder"},
        {Path("folder/"), "\"%1\" is a folder"},
        {Path("fifo"), "\"%1\" is not a regular file"},
        {Path("socket"), "\"%1\" is not a regular file"},
        {Path("none/x.png"), "Cannot create file \"%1\". %2"},
        {QString(), "Cannot create file \"%1\". %2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        bool called = false;
        try {
            WriteFileAtomically(c.Name, [&](QIODevice&) { called = true; });
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message, c.Error.arg(c.Name, SystemReason(ENOENT)));
        }
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(Entries(), before);
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
    ::close(sock);
}

// A FIFO is read to its end, also when its writer comes only after the
// reader; a document or table through one reads as from a file.
TEST_F(FileAccessTest, FifosAreReadToTheirEnd)
{
    const QByteArray fifo = QFile::encodeName(Path("fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += QByteArray::number(i) + '\n';
    {
        const TFifoWriter writer(fifo, text);
        QFile file;
        ASSERT_EQ(OpenFileForReading(file, Path("fifo")), 0);
        EXPECT_EQ(ReadUpTo(file, qint64(1) << 30, Path("fifo")), text);
    }

    const QByteArray json = DocumentJson(DefaultScene(0, 0), 640, 480);
    {
        const TFifoWriter writer(fifo, json);
        const TPlotDocument doc = ReadDocumentFile(Path("fifo"));
        EXPECT_EQ(doc.ExportWidth, 640);
        EXPECT_EQ(doc.ExportHeight, 480);
    }
    // More than a document may hold stops the reading at the cap, with its value.
    {
        const TFifoWriter writer(fifo, QByteArray(MaxDocumentBytes + 100000, ' '));
        try {
            ReadDocumentFile(Path("fifo"));
            ADD_FAILURE() << "no error";
        } catch (const EDocumentError& e) {
            EXPECT_EQ(e.Message, QStringLiteral("The file is larger than %1 MiB, the most that a plot document holds")
                                     .arg(MaxDocumentBytes >> 20));
        }
    }

    const QByteArray table = ReadAll(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
    {
        const TFifoWriter writer(fifo, table);
        const TObserverPtr observer = LoadCmfFrom(Path("fifo"));
        EXPECT_EQ(observer->First(), 360);
        EXPECT_EQ(observer->Last(), 830);
    }
}

// Folders and sockets are refused in words, never by an error number.
TEST_F(FileAccessTest, InputsThatAreNoFileAreRefusedInWords)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.lumicor"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(Path("socket.lumicor"));
    std::memcpy(addr.sun_path, sockPath.constData(), std::size_t(sockPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    const struct {
        QString Name;
        int Error;
        QString Text;
    } cases[] = {
        {Path("folder.lumicor"), EISDIR, "Is a folder, not a file"},
        {Path("socket.lumicor"), ENODEV, "Is a device or socket, not a file"},
        {Path("none.lumicor"), ENOENT, "File not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        QFile file;
        EXPECT_EQ(OpenFileForReading(file, c.Name), c.Error);
        try {
            ReadDocumentFile(c.Name);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message, c.Text);
        }
    }
    ::close(sock);
}
