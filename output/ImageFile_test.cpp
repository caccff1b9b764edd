#include "output/ImageFile.h"
#include "tests/OutputReaders.h"
#include "plot/Errors.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <vector>

#include <sys/resource.h>


namespace {

class ImageFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
};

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

private:
    rlimit Saved_{};
    void (*OldHandler_)(int) = nullptr;
};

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
    EXPECT_EQ(Le32(bmp, 10), 54u);         // pixels right after the headers
    EXPECT_EQ(Le16(bmp, 28), 24u);         // bits per pixel
    EXPECT_EQ(Le32(bmp, 30), 0u);          // BI_RGB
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
    ASSERT_TRUE(run.Found) << "emf2svg-conv is missing: install the project's test dependencies (tools/install-deps.sh)";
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

    EXPECT_EQ(Le32(b, 0), 1u);                  // EMR_HEADER
    EXPECT_EQ(Le32(b, 40), 0x464D4520u);        // " EMF"
    EXPECT_EQ(Le32(b, 48), std::uint32_t(b.size()));
    EXPECT_EQ(std::int32_t(Le32(b, 16)), 399);  // bounds, inclusive pixels
    EXPECT_EQ(std::int32_t(Le32(b, 20)), 299);
    EXPECT_EQ(std::int32_t(Le32(b, 32)), 10583); // frame: 400 px at 96 dpi in 0.01 mm
    EXPECT_EQ(std::int32_t(Le32(b, 36)), 7938);  // 300 px: 7937.5, to even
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
    EXPECT_EQ(Le16(b, 14), 96u);  // units per inch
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

// A write that fails half-way (a full disk) leaves the old file as it was and
// nothing else beside it.
TEST_F(ImageFileTest, FailedWriteKeepsTheExistingFileAndLeavesNothing)
{
    const QImage picture = NoisePicture(400, 300); // no format squeezes it below the limit
    for (auto [format, name] : {std::pair{TImageFormat::Bmp, "x.bmp"}, std::pair{TImageFormat::Jpeg, "x.jpg"},
                                std::pair{TImageFormat::Wmf, "x.wmf"}, std::pair{TImageFormat::Emf, "x.emf"},
                                std::pair{TImageFormat::Png, "x.png"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteAllTo(Path(name), "the file that was there"));
        {
            TFileSizeLimit limit(4096);
            EXPECT_THROW(WriteImageFile(picture, format, Path(name)), EInOutError);
        }
        EXPECT_EQ(ReadAll(Path(name)), "the file that was there");
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{name});
        QFile::remove(Path(name));
    }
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
