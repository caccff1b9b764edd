#include "base/Errors.h"
#include "output/ImageFile.h"
#include "tests/LocaleUtil.h"
#include "tests/OutputReaders.h"
#include "tests/WriteFaultUtil.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

class ImageFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
};

const std::pair<TImageFormat, const char*> EveryFormat[] = {{TImageFormat::Bmp, "x.bmp"},
                                                            {TImageFormat::Jpeg, "x.jpg"},
                                                            {TImageFormat::Wmf, "x.wmf"},
                                                            {TImageFormat::Emf, "x.emf"},
                                                            {TImageFormat::Png, "x.png"}};

// In every format this one stays inside Qt's 16 KiB write buffer, so none of it
// reaches the file before the end; no format squeezes either below 1 KiB.
QImage SmallPicture()
{
    return NoisePicture(40, 30);
}
QImage LargePicture()
{
    return NoisePicture(400, 300);
}

// The writer's error, or nothing when it wrote the file.
std::string WriteError(const QImage& picture, TImageFormat format, const QString& path)
{
    try {
        WriteImageFile(picture, format, path);
        return {};
    } catch (const EInOutError& e) {
        return e.Message.toStdString();
    }
}

// What a path is: the link itself and what it leads to.
struct TNode {
    ino_t Ino = 0, TargetIno = 0;
    mode_t Type = 0, TargetType = 0;
    dev_t Device = 0;
    bool operator==(const TNode&) const = default;
};

void PrintTo(const TNode& n, std::ostream* os)
{
    *os << "inode " << n.Ino << " type " << std::oct << n.Type << ", leads to inode " << std::dec << n.TargetIno
        << " type " << std::oct << n.TargetType << std::dec << " device " << n.Device;
}

TNode NodeOf(const QString& path)
{
    struct stat l {
    }, t{};
    TNode n;
    if (lstat(qPrintable(path), &l) == 0) {
        n.Ino = l.st_ino;
        n.Type = l.st_mode & S_IFMT;
    }
    if (stat(qPrintable(path), &t) == 0) {
        n.TargetIno = t.st_ino;
        n.TargetType = t.st_mode & S_IFMT;
        n.Device = t.st_rdev;
    }
    return n;
}

} // namespace

// Qt's decoders read the lossless files back to the very pixels.
TEST_F(ImageFileTest, LosslessRasterFilesReadBackExactly)
{
    const QImage picture = TestPattern(203, 117);
    for (auto [format, name] : {std::pair{TImageFormat::Bmp, "a.bmp"}, std::pair{TImageFormat::Png, "a.png"}}) {
        SCOPED_TRACE(name);
        WriteImageFile(picture, format, Path(name));
        const QImage back(Path(name));
        ASSERT_EQ(back.size(), picture.size());
        EXPECT_EQ(ComparePixels(picture, back).Pixels, 0);
    }
    const QByteArray bmp = ReadAll(Path("a.bmp"));
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(Le32(bmp, 2), std::uint32_t(bmp.size()));
    EXPECT_EQ(Le32(bmp, 10), 54u); // pixels right after the headers
    EXPECT_EQ(Le16(bmp, 28), 24u); // bits per pixel
    EXPECT_EQ(Le32(bmp, 30), 0u); // BI_RGB
    EXPECT_EQ(bmp.size(), 54 + 612 * 117); // 609 bytes a row, padded to 612
}

TEST_F(ImageFileTest, JpegIsBaselineJfifWithThreeComponentsCloseToThePicture)
{
    const QImage picture = PlotLikePicture(301, 257);
    WriteImageFile(picture, TImageFormat::Jpeg, Path("a.jpg"));
    const QByteArray bytes = ReadAll(Path("a.jpg"));
    EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2))) << "baseline frame";
    EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC2", 2))) << "progressive frame";

    const TJpegInfo info = DecodeJpeg(bytes);
    EXPECT_EQ(info.Width, 301);
    EXPECT_EQ(info.Height, 257);
    EXPECT_EQ(info.Components, 3);
    EXPECT_TRUE(info.Ycc);
    EXPECT_TRUE(info.Jfif);
    EXPECT_FALSE(info.Progressive);
    EXPECT_EQ(info.FirstLumaQuant, 3); // 16 scaled to quality 90
    const TPixelDiff d = ComparePixels(picture, info.Picture);
    EXPECT_LT(d.MeanChannel, 2.0);
    // Colours must not be swapped: the green fill stays green.
    const QRgb fill = info.Picture.pixel(150, 160);
    EXPECT_NEAR(qRed(fill), 40, 6);
    EXPECT_NEAR(qGreen(fill), 160, 6);
    EXPECT_NEAR(qBlue(fill), 90, 6);
}

TEST_F(ImageFileTest, EmfReadsBackThroughEmf2svgToTheSamePixels)
{
    const QImage picture = TestPattern(203, 117);
    WriteImageFile(picture, TImageFormat::Emf, Path("a.emf"));

    const TToolRun run = RunTool(QStringLiteral("emf2svg-conv"),
                                 {QStringLiteral("-i"), Path("a.emf"), QStringLiteral("-o"), Path("a.svg")});
    ASSERT_TRUE(run.Found)
        << "emf2svg-conv is missing: install the project's test dependencies (tools/install-deps.sh)";
    ASSERT_TRUE(run.Ok) << run.Output.toStdString();
    const auto image = SvgEmbeddedImage(ReadAll(Path("a.svg")));
    ASSERT_TRUE(image) << "one embedded PNG image expected";
    EXPECT_EQ(image->X, 0);
    EXPECT_EQ(image->Y, 0);
    EXPECT_EQ(image->Width, 203);
    EXPECT_EQ(image->Height, 117);
    ASSERT_EQ(image->Picture.size(), picture.size());
    EXPECT_EQ(ComparePixels(picture, image->Picture).Pixels, 0);
}

TEST_F(ImageFileTest, EmfHeaderAndRecords)
{
    const QImage picture = TestPattern(400, 300);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    WriteEmf(picture, buf);
    const QByteArray b = buf.data();

    EXPECT_EQ(Le32(b, 0), 1u); // EMR_HEADER
    EXPECT_EQ(Le32(b, 40), 0x464D4520u); // " EMF"
    EXPECT_EQ(Le32(b, 48), std::uint32_t(b.size()));
    EXPECT_EQ(std::int32_t(Le32(b, 16)), 399); // bounds, inclusive pixels
    EXPECT_EQ(std::int32_t(Le32(b, 20)), 299);
    EXPECT_EQ(std::int32_t(Le32(b, 32)), 10583); // frame: 400 px at 96 dpi in 0.01 mm
    EXPECT_EQ(std::int32_t(Le32(b, 36)), 7938); // 300 px: 7937.5, to even
    // The reference device is 96 dpi: pixels and millimetres agree.
    EXPECT_EQ(Le32(b, 72) * 254, Le32(b, 80) * 960);
    EXPECT_EQ(Le32(b, 76) * 254, Le32(b, 84) * 960);

    const std::uint32_t nDesc = Le32(b, 60);
    const std::uint32_t offDesc = Le32(b, 64);
    QString desc;
    for (std::uint32_t i = 0; i < nDesc; ++i)
        desc.append(QChar(Le16(b, offDesc + 2 * i)));
    EXPECT_EQ(desc, MetafileTitle + QChar(0) + MetafileCreator + QChar(0) + QChar(0));

    // Walk the records: one raster record of the whole bitmap at (0, 0), then the end.
    std::vector<std::uint32_t> types;
    qsizetype at = 0;
    while (at < b.size()) {
        types.push_back(Le32(b, at));
        if (types.back() == 81) {
            EXPECT_EQ(Le32(b, at + 24), 0u); // xDest
            EXPECT_EQ(Le32(b, at + 28), 0u); // yDest
            EXPECT_EQ(Le32(b, at + 40), 400u);
            EXPECT_EQ(Le32(b, at + 44), 300u);
            EXPECT_EQ(Le32(b, at + 72), 400u);
            EXPECT_EQ(Le32(b, at + 76), 300u);
        }
        const std::uint32_t size = Le32(b, at + 4);
        ASSERT_GT(size, 0u);
        ASSERT_EQ(size % 4, 0u);
        at += size;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(types, (std::vector<std::uint32_t>{1, 21, 81, 14}));
    EXPECT_EQ(Le32(b, 52), types.size());
}

TEST_F(ImageFileTest, WmfPlaysBackThroughLibwmfToTheSamePixels)
{
    const QImage picture = TestPattern(203, 117);
    WriteImageFile(picture, TImageFormat::Wmf, Path("a.wmf"));
    const QByteArray b = ReadAll(Path("a.wmf"));

    EXPECT_EQ(Le32(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(Le16(b, 10), 203u); // bounding box right, bottom
    EXPECT_EQ(Le16(b, 12), 117u);
    EXPECT_EQ(Le16(b, 14), 96u); // units per inch
    std::uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= Le16(b, 2 * i);
    EXPECT_EQ(Le16(b, 20), checksum);
    EXPECT_EQ(Le32(b, 22 + 6) * 2, std::uint32_t(b.size() - 22)); // size in words

    TWmfPlayback pb;
    ASSERT_TRUE(PlayWmf(Path("a.wmf"), pb)) << "libwmf rejected the file";
    EXPECT_FLOAT_EQ(pb.SizeWidth, 203); // the placeable box
    EXPECT_FLOAT_EQ(pb.SizeHeight, 117);
    EXPECT_EQ(pb.BitmapRecords, 1);
    // The bitmap covers the whole picture that the player found.
    EXPECT_EQ(pb.X, pb.Box.TL.x);
    EXPECT_EQ(pb.Y, pb.Box.TL.y);
    EXPECT_NEAR(pb.DrawnWidth, pb.Box.BR.x - pb.Box.TL.x, 0.01);
    EXPECT_NEAR(pb.DrawnHeight, pb.Box.BR.y - pb.Box.TL.y, 0.01);
    ASSERT_EQ(pb.Picture.size(), picture.size());
    EXPECT_EQ(ComparePixels(picture, pb.Picture).Pixels, 0);
}

// wmf2gd draws through a palette, so colours come back only close, but the
// whole file must convert, at its placeable size (96 units per inch to points).
TEST_F(ImageFileTest, WmfConvertsWithWmf2gd)
{
    QImage picture(240, 160, QImage::Format_BGR888);
    picture.fill(QColor(0, 0, 255));
    QPainter(&picture).fillRect(0, 0, 120, 80, QColor(255, 255, 0));
    WriteImageFile(picture, TImageFormat::Wmf, Path("b.wmf"));
    const TToolRun run = RunTool(QStringLiteral("wmf2gd"), {QStringLiteral("-o"), Path("b.png"), Path("b.wmf")});
    ASSERT_TRUE(run.Found) << "wmf2gd is missing: install the project's test dependencies (tools/install-deps.sh)";
    ASSERT_TRUE(run.Ok) << run.Output.toStdString();
    const QImage back(Path("b.png"));
    ASSERT_EQ(back.size(), QSize(180, 120));
    const QRgb yellow = back.pixel(20, 20);
    const QRgb blue = back.pixel(160, 100);
    EXPECT_GT(qRed(yellow), 240);
    EXPECT_GT(qGreen(yellow), 240);
    EXPECT_LT(qBlue(yellow), 16);
    EXPECT_LT(qRed(blue), 16);
    EXPECT_GT(qBlue(blue), 240);
}

// A write that fails (the file may not grow, as on a full disk) gives the
// system's reason and leaves the old file as it was and nothing else beside it,
// also when the whole file would have reached the disk only at the end.
TEST_F(ImageFileTest, FailedWriteKeepsTheExistingFileAndLeavesNothing)
{
    for (auto [format, name] : EveryFormat) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        WriteImage(SmallPicture(), format, buf);
        ASSERT_GT(buf.size(), 1024) << name;
        ASSERT_LT(buf.size(), 16384) << name << " no longer fits the write buffer";
    }
    for (const QImage& picture : {SmallPicture(), LargePicture()})
        for (auto [format, name] : EveryFormat) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(name).arg(picture.width()).toStdString());
            ASSERT_TRUE(WriteAllTo(Path(name), "the file that was there"));
            std::string error;
            {
                TFileSizeLimit limit(512);
                error = WriteError(picture, format, Path(name));
            }
            EXPECT_EQ(
                error,
                QStringLiteral("Cannot write file \"%1\". %2").arg(Path(name), SystemReason(EFBIG)).toStdString());
            EXPECT_EQ(ReadAll(Path(name)), "the file that was there");
            EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{name});
            QFile::remove(Path(name));
        }
}

// The same on a real file system: full from the start, and filling up part-way.
TEST_F(ImageFileTest, FullDiskKeepsTheExistingFileAndSaysSo)
{
    TSmallDisk disk(Path("disk"));
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    for (auto [format, name] : EveryFormat) {
        SCOPED_TRACE(name);
        const QString target = disk.Path(name);
        const std::string full
            = QStringLiteral("Cannot write file \"%1\". %2").arg(target, SystemReason(ENOSPC)).toStdString();
        ASSERT_TRUE(WriteAllTo(target, "the file that was there"));
        ASSERT_TRUE(disk.Fill("filler"));
        EXPECT_EQ(WriteError(SmallPicture(), format, target), full);
        EXPECT_EQ(ReadAll(target), "the file that was there");

        QFile::remove(disk.Path("filler"));
        EXPECT_EQ(WriteError(LargePicture(), format, target), full);
        EXPECT_EQ(ReadAll(target), "the file that was there");
        EXPECT_EQ(QDir(disk.Path(".")).entryList(QDir::Files), QStringList{name});
        QFile::remove(target);
    }
}

// A FIFO or a device is never replaced by a plain file, named directly or
// through a link; a link to a regular file is written through and stays a link.
TEST_F(ImageFileTest, WritesOnlyRegularFiles)
{
    ASSERT_EQ(mkfifo(qPrintable(Path("pipe.png")), 0600), 0);
    ASSERT_EQ(symlink("pipe.png", qPrintable(Path("pipe-link.png"))), 0);
    QStringList refused = {"pipe.png", "pipe-link.png"};
    // The same numbers as the system's always-full device, in our own folder.
    if (mknod(qPrintable(Path("full.png")), S_IFCHR | 0600, makedev(1, 7)) == 0) {
        ASSERT_EQ(symlink("full.png", qPrintable(Path("full-link.png"))), 0);
        refused += {"full.png", "full-link.png"};
    } else {
        std::printf("[   NOTE   ] device node not tested: mknod needs root\n");
    }
    const QStringList files = QDir(Dir.path()).entryList(QDir::System | QDir::Files);
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        const TNode before = NodeOf(Path(name));
        EXPECT_EQ(WriteError(SmallPicture(), TImageFormat::Png, Path(name)),
                  QStringLiteral("\"%1\" is not a regular file").arg(Path(name)).toStdString());
        EXPECT_EQ(NodeOf(Path(name)), before);
    }
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::System | QDir::Files), files);

    ASSERT_TRUE(WriteAllTo(Path("real.bmp"), "the file that was there"));
    ASSERT_TRUE(QDir(Dir.path()).mkdir("sub"));
    ASSERT_EQ(symlink("../real.bmp", qPrintable(Path("sub/link.bmp"))), 0);
    WriteImageFile(SmallPicture(), TImageFormat::Bmp, Path("sub/link.bmp"));
    EXPECT_EQ(QFileInfo(Path("sub/link.bmp")).symLinkTarget(), QFileInfo(Path("real.bmp")).absoluteFilePath());
    const QImage back(Path("real.bmp"));
    ASSERT_EQ(back.size(), SmallPicture().size());
    EXPECT_EQ(ComparePixels(SmallPicture(), back).Pixels, 0);
    EXPECT_EQ(QDir(Path("sub")).entryList(QDir::System | QDir::Files), QStringList{"link.bmp"});
}

TEST_F(ImageFileTest, UncreatableFileRaisesInOutError)
{
    try {
        WriteImageFile(TestPattern(10, 10), TImageFormat::Bmp, Path("no/such/folder/a.bmp"));
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Cannot create file"))) << e.Message.toStdString();
    }
}
