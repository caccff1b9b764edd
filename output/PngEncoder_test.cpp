/*
 * Checks EncodePng by reading its files back with none of its code. Decode walks the chunks,
 * checks each CRC and the IHDR fields, joins the IDAT data, inflates it with zlib and undoes the
 * Up filter into a BGR888 image. It returns an empty string only when every step holds. The first
 * test runs a set of pictures through Decode and through Qt's reader and compares their pixels;
 * the second bounds the size of large full-colour plots.
 */
#include "output/PngEncoder.h"

#include "cie/CIERoutines.h"
#include "draw/Render.h"
#include "scene/Scene.h"
#include "tests/ObserverTestUtil.h"
#include "tests/OutputTestUtil.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <queue>
#include <string>
#include <vector>

namespace {

// Reads the big-endian 32-bit number at byte at, the form PNG uses for chunk lengths, CRCs and
// IHDR sizes: the bytes 00 00 01 2C give 300.
std::uint32_t Be32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v = v << 8 | std::uint8_t(b[at + k]);
    return v;
}

// The file read as the format says, with zlib's own inflate (which checks the
// stream's Adler-32) and the filters undone: the picture's rows, blue, green,
// red, or a reason why not.
std::string Decode(const QByteArray& png, QImage& picture)
{
    if (!png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return "no signature";
    QByteArray idat;
    int width = 0, height = 0;
    bool ended = false;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so the next chunk
    // starts 12 + size bytes on; any chunk after IEND fails the file.
    for (qsizetype at = 8; at < png.size();) {
        if (ended)
            return "data after IEND";
        const std::uint32_t size = Be32(png, at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, size);
        // The CRC covers the type and the data but not the length, hence the start at at + 4 and
        // the span of 4 + size bytes.
        const auto crc = std::uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(png.constData() + at + 4), 4 + size));
        if (crc != Be32(png, at + 8 + size))
            return "bad CRC in " + type.toStdString();
        if (type == "IHDR") {
            width = int(Be32(data, 0));
            height = int(Be32(data, 4));
            // The five bytes after width and height are bit depth 8, colour type 2 (RGB), then
            // compression, filter method and interlace, all 0.
            if (data.mid(8) != QByteArray("\x08\x02\x00\x00\x00", 5))
                return "not 8-bit RGB, deflate, not interlaced";
        } else if (type == "IDAT") {
            // The zlib stream may be split over several IDAT chunks, and only their joined data
            // inflates.
            idat += data;
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + size;
    }
    if (!ended)
        return "no IEND";
    // Each row is a filter byte and 3 bytes a pixel, so a width of 203 gives 610 bytes.
    const std::size_t stride = 3 * std::size_t(width) + 1;
    // One byte beyond the rows, so that a stream exactly one byte too long reports its size
    // instead of failing to inflate.
    std::vector<std::uint8_t> raw(stride * std::size_t(height) + 1);
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.constData()), uLong(idat.size())) != Z_OK)
        return "the stream does not inflate";
    if (rawSize != stride * std::size_t(height))
        return "the stream holds " + std::to_string(rawSize) + " bytes";
    picture = QImage(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = raw.data() + stride * std::size_t(y);
        if (row[0] != 2)
            return "a filter other than Up";
        std::uint8_t* out = picture.scanLine(y);
        // Up adds the byte above, taken from the row already decoded into picture; the first row
        // adds nothing.
        const std::uint8_t* above = y > 0 ? picture.constScanLine(y - 1) : nullptr;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                out[3 * x + 2 - c] = std::uint8_t(row[1 + 3 * x + c] + (above ? above[3 * x + 2 - c] : 0));
    }
    return {};
}

QImage Uniform(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_BGR888);
    img.fill(colour);
    return img;
}

// One row whose bytes follow the Fibonacci numbers in how often each comes,
// never three alike in a row: the Huffman tree of its literals would be far
// deeper than deflate's 15 bits.
QImage SkewedRow()
{
    // The first 24 Fibonacci numbers, 1, 1, 2, 3, 5 and so on, become the counts of the 24 byte
    // values 0, 7, ..., 161.
    std::vector<std::uint32_t> left;
    for (std::uint32_t a = 1, b = 1; left.size() < 24; std::swap(a, b), b += a)
        left.push_back(a);
    // A max-heap of (count left, value index): each step writes the value that has the most left.
    std::priority_queue<std::pair<std::uint32_t, int>> most;
    for (int v = 0; v < int(left.size()); ++v)
        most.push({left[std::size_t(v)], v});
    std::vector<std::uint8_t> bytes;
    while (!most.empty()) {
        auto [n, v] = most.top();
        most.pop();
        // When that value would repeat the last byte, the next most common goes first and the
        // other is put back; when none is left the rest is dropped, so no two neighbouring bytes
        // are alike.
        if (!bytes.empty() && bytes.back() == 7 * v) {
            if (most.empty())
                break;
            auto other = most.top();
            most.pop();
            most.push({n, v});
            std::tie(n, v) = other;
        }
        bytes.push_back(std::uint8_t(7 * v));
        if (--n > 0)
            most.push({n, v});
    }
    // Cut down to whole pixels: the row is a third as wide as the byte count.
    bytes.resize(bytes.size() / 3 * 3);
    QImage img(int(bytes.size() / 3), 1, QImage::Format_BGR888);
    std::copy(bytes.begin(), bytes.end(), img.scanLine(0));
    return img;
}

QImage FullColourPlot(int side, TStandardId standard)
{
    TScene scene = DefaultScene(side, side);
    scene.Observer = Cie1931();
    SelectStandard(scene, standard);
    scene.Options.FullColor = true;
    TBitmap bitmap;
    CreateBitmapPlot(scene, bitmap);
    // copy() gives the picture data of its own, apart from the bitmap, which goes out of scope
    // here.
    return bitmap.Image().copy();
}

} // namespace

// Every picture comes back to the very pixels, through zlib's inflate and
// through Qt's reader, whatever its runs, sizes and byte counts.
TEST(PngEncoder, EveryPictureReadsBackExactly)
{
    const std::pair<const char*, QImage> pictures[] = {
        {"one pixel", Uniform(1, 1, qRgb(10, 20, 30))},
        {"one black pixel", Uniform(1, 1, qRgb(0, 0, 0))},
        {"runs longer than a copy, across rows", Uniform(1000, 5, qRgb(7, 7, 7))},
        {"test pattern", TestPattern(203, 117)},
        {"noise", NoisePicture(40, 30)},
        {"plot-like", PlotLikePicture(301, 257)},
        {"a tall narrow one, many bands", TestPattern(3, 100000)},
        {"bytes far from evenly spread", SkewedRow()},
        {"full-colour plot", FullColourPlot(400, TStandardId::NTSC)},
    };
    for (const auto& [name, picture] : pictures) {
        SCOPED_TRACE(name);
        const QByteArray png = EncodePng(picture);
        QImage back;
        const std::string why = Decode(png, back);
        // ASSERT_EQ returns from the whole test, so a picture that fails to decode also stops the
        // pictures after it.
        ASSERT_EQ(why, "");
        ASSERT_EQ(back.size(), picture.size());
        EXPECT_EQ(ComparePixels(picture, back).Pixels, 0);
        // Qt's PNG reader is a second decoder, independent of Decode.
        const QImage viaQt = QImage::fromData(png, "PNG");
        ASSERT_EQ(viaQt.size(), picture.size());
        EXPECT_EQ(ComparePixels(picture, viaQt).Pixels, 0);
    }
}

// The largest export in full colour stays within 0.6 MB, also for the widest gamut.
TEST(PngEncoder, FullColourPlotsStaySmall)
{
    for (const TStandardId standard : {TStandardId::NTSC, TStandardId::Rec2020}) {
        // 2200 pixels a side in full colour, for NTSC and for the wider Rec.2020 triangle; the
        // number streamed after a failure names the standard.
        const QByteArray png = EncodePng(FullColourPlot(2200, standard));
        EXPECT_LE(png.size(), 600'000) << int(standard);
    }
}
