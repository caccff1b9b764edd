/*
 * Writes a raster image to a QIODevice as BMP, JPEG, EMF, WMF or PNG, and turns any failed or
 * short write into EInOutError that carries the system's reason where one exists. Every writer
 * first passes the image through AsBgr. The metafile and BMP writers build their headers with
 * TRecord, then stream bottom-up DIB rows through WriteAll; DibStride, BitmapInfoHeader and
 * WriteDibRows are shared by BMP, EMF and WMF. JPEG goes through libjpeg with a 64 KiB destination
 * buffer. That destination records the errno of a failed write, so the error raised after
 * libjpeg's longjmp still names the system's reason. WriteImageFile runs WriteImage inside
 * WriteFileAtomically.
 */
#include "output/ImageFile.h"

#include "base/Errors.h"
#include "base/FileAccess.h"
#include "output/PngEncoder.h"

#include <QFileDevice>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Tries a TNewFile's own name first, then a QFileDevice's file name; any other device, such as a
// QBuffer, is called just "image".
QString DeviceName(const QIODevice& out)
{
    if (const auto* file = dynamic_cast<const TNewFile*>(&out))
        return QStringLiteral("file \"%1\"").arg(file->Name());
    if (const auto* file = qobject_cast<const QFileDevice*>(&out))
        return QStringLiteral("file \"%1\"").arg(file->fileName());
    return QStringLiteral("image");
}

[[noreturn]] void ThrowWriteError(const QIODevice& out, const QString& reason)
{
    // The error code is the QFileDevice::FileError value, and stays 0 for devices that are not
    // QFileDevice.
    int code = 0;
    if (const auto* file = qobject_cast<const QFileDevice*>(&out))
        code = int(file->error());
    throw EInOutError(QStringLiteral("Cannot write %1. %2").arg(DeviceName(out), reason), code);
}

// When a file write stops part-way, Qt keeps no reason ("Unknown error"), but
// errno, taken right after the call, still holds the system's.
[[noreturn]] void ThrowWriteFailure(const QIODevice& out, int sysError)
{
    // The order of preference is the TNewFile's own error, then the captured errno (only for a
    // QFileDevice and only when nonzero), then Qt's error string.
    if (const auto* file = dynamic_cast<const TNewFile*>(&out))
        file->RaiseWriteError(); // it kept the reason
    if (sysError != 0 && qobject_cast<const QFileDevice*>(&out))
        ThrowWriteError(out, SystemErrorText(sysError));
    ThrowWriteError(out, out.errorString());
}

void WriteAll(QIODevice& out, const void* data, qint64 size)
{
    // errno is cleared first, so a value left by an earlier call is never reported as the reason
    // for this write.
    errno = 0;
    // A short count is a failure too, not only -1.
    if (out.write(static_cast<const char*>(data), size) != size)
        ThrowWriteFailure(out, errno);
}

// Little-endian fields of a header or record, written in one piece.
class TRecord {
public:
    // Every field call appends to Bytes_ and returns *this, so fields chain; nothing reaches the
    // device until WriteTo sends all bytes in one WriteAll. Only the low 8 bits of v are kept.
    TRecord& U8(unsigned v)
    {
        Bytes_.push_back(char(v & 0xFF));
        return *this;
    }
    // Low byte first: U16(0x1234) appends 34 12.
    TRecord& U16(unsigned v) { return U8(v).U8(v >> 8); }
    TRecord& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // Keeps the two's complement of the low 16 bits, so I16(-1) appends FF FF and I16(300) appends
    // 2C 01.
    TRecord& I16(int v) { return U16(unsigned(std::uint16_t(std::int16_t(v)))); }
    TRecord& I32(std::int32_t v) { return U32(std::uint32_t(v)); }
    TRecord& Raw(const QByteArray& b)
    {
        Bytes_.append(b);
        return *this;
    }
    qsizetype Size() const { return Bytes_.size(); }
    const QByteArray& Bytes() const { return Bytes_; }
    void WriteTo(QIODevice& out) const { WriteAll(out, Bytes_.constData(), Bytes_.size()); }

private:
    QByteArray Bytes_;
};

// The surface's own format passes through untouched; anything else is converted.
const QImage& AsBgr(const QImage& image, QImage& converted)
{
    // A null or empty image is refused before any byte reaches the device.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw ELumicorError(QStringLiteral("There is no image to write"));
    // A BGR888 image is returned as is and converted stays unused; otherwise the returned
    // reference points into the caller's converted, so it is valid only while that QImage lives.
    if (image.format() == QImage::Format_BGR888)
        return image;
    converted = image.convertToFormat(QImage::Format_BGR888);
    if (converted.isNull())
        throw ELumicorError(QStringLiteral("Not enough memory to convert the image"));
    return converted;
}

// ------------------------------------------------------------ device-independent bitmap

std::uint64_t DibStride(int width)
{
    // Each row is padded up to a multiple of 4 bytes, computed in 64 bits so width * 3 cannot
    // overflow: width 203 gives 609 bytes, rounded to 612.
    return (std::uint64_t(width) * 3 + 3) & ~std::uint64_t(3);
}
std::uint64_t DibBitsSize(const QImage& img)
{
    // 203 x 117 gives 612 * 117 = 71604 bytes.
    return DibStride(img.width()) * std::uint64_t(img.height());
}

constexpr int BitmapInfoHeaderSize = 40;
constexpr std::uint32_t PixelsPerMetre96Dpi = 3780; // 96 / 0.0254, rounded

TRecord BitmapInfoHeader(const QImage& img)
{
    TRecord r;
    // Each caller runs CheckFits32 on a total that includes DibBitsSize before building this
    // header, so the 32-bit cast of the pixel size keeps all its bits.
    r.U32(BitmapInfoHeaderSize)
        .I32(img.width())
        .I32(img.height()) // positive: rows bottom first
        .U16(1) // planes
        .U16(24) // bits per pixel
        .U32(0) // BI_RGB, uncompressed
        .U32(std::uint32_t(DibBitsSize(img)))
        .U32(PixelsPerMetre96Dpi)
        .U32(PixelsPerMetre96Dpi)
        .U32(0) // colours used
        .U32(0); // colours important
    return r;
}

// The surface's rows are already blue, green, red; only their order and the
// padding (never written from the image, whose padding is undefined) differ.
void WriteDibRows(const QImage& img, QIODevice& out)
{
    // Padding is at most 3 bytes, since the stride exceeds width * 3 by less than 4.
    static constexpr char zeros[4] = {};
    const qint64 rowBytes = qint64(img.width()) * 3;
    const qint64 pad = qint64(DibStride(img.width())) - rowBytes;
    // The bottom row is written first, to match the positive height in BitmapInfoHeader.
    for (int y = img.height() - 1; y >= 0; --y) {
        // Only width * 3 bytes of each scanline are written, because a QImage scanline can be
        // longer than that.
        WriteAll(out, img.constScanLine(y), rowBytes);
        if (pad > 0)
            WriteAll(out, zeros, pad);
    }
}

void CheckFits32(std::uint64_t size, const char* what)
{
    // Throws ELumicorError rather than EInOutError; every caller checks before writing anything.
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw ELumicorError(QStringLiteral("The image is too large for a %1 file").arg(QLatin1String(what)));
}

// ------------------------------------------------------------ JPEG

struct TJpegError {
    // Pub must be the first member: JpegErrorExit casts libjpeg's jpeg_error_mgr pointer back to
    // the whole TJpegError.
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

struct TJpegDestination {
    // Pub is first for the same reason: the callbacks cast cinfo->dest back to TJpegDestination.
    jpeg_destination_mgr Pub;
    QIODevice* Out;
    // With this 64 KiB array the struct is large, which is why WriteJpeg allocates it with
    // make_unique rather than on the stack.
    JOCTET Buffer[64 * 1024];
    // WriteFailed and WriteErrno are set only by JpegWrite; after the jump, WriteJpeg uses them to
    // tell a device failure from a libjpeg error.
    bool WriteFailed;
    int WriteErrno;
};

bool JpegWrite(TJpegDestination& dest, qint64 n)
{
    // This records the failure instead of throwing, because it runs inside libjpeg callbacks; the
    // failure leaves through ERREXIT's longjmp instead.
    errno = 0;
    if (dest.Out->write(reinterpret_cast<const char*>(dest.Buffer), n) == n)
        return true;
    dest.WriteFailed = true;
    dest.WriteErrno = errno;
    return false;
}

void JpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    // This makes setjmp in CompressJpeg return 1.
    std::longjmp(err->Jump, 1);
}

void JpegOutputMessage(j_common_ptr)
{
} // warnings are not shown

void JpegInitDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
    // The whole buffer starts free.
    dest->Pub.next_output_byte = dest->Buffer;
    dest->Pub.free_in_buffer = sizeof dest->Buffer;
}

boolean JpegEmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
    // libjpeg calls this when the buffer is full, so the entire buffer is written regardless of
    // free_in_buffer; a failure leaves via ERREXIT and never returns.
    if (!JpegWrite(*dest, qint64(sizeof dest->Buffer)))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->Pub.next_output_byte = dest->Buffer;
    dest->Pub.free_in_buffer = sizeof dest->Buffer;
    // TRUE tells libjpeg the buffer was emptied, so it continues without suspending.
    return TRUE;
}

void JpegTermDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
    // Only the filled part goes out: with 1000 bytes still free, 65536 - 1000 = 64536 bytes are
    // written.
    const qint64 n = qint64(sizeof dest->Buffer - dest->Pub.free_in_buffer);
    if (n > 0 && !JpegWrite(*dest, n))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// Everything that the library can jump out of lives in this one frame, which
// holds no object with a destructor of its own: the library reports errors by
// longjmp, never by return.
bool CompressJpeg(const QImage& img, TJpegDestination& dest, TJpegError& err, int quality, JSAMPLE* row)
{
    // cinfo is zero-initialised, so jpeg_destroy_compress on the jump path finds a defined state.
    jpeg_compress_struct cinfo{};
    cinfo.err = jpeg_std_error(&err.Pub);
    err.Pub.error_exit = JpegErrorExit;
    err.Pub.output_message = JpegOutputMessage;
    // setjmp returns 0 on the first pass and nonzero after JpegErrorExit jumps; the caller then
    // reads err.Message and dest's write flags.
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    // This comes after the error manager and setjmp are in place, because creation itself can
    // report an error.
    jpeg_create_compress(&cinfo);
    dest.Pub.init_destination = JpegInitDestination;
    dest.Pub.empty_output_buffer = JpegEmptyOutputBuffer;
    dest.Pub.term_destination = JpegTermDestination;
    cinfo.dest = &dest.Pub;

    cinfo.image_width = JDIMENSION(img.width());
    cinfo.image_height = JDIMENSION(img.height());
    cinfo.input_components = 3;
    // RGB input, because each surface row is reordered from BGR into row before it is passed on.
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantisation tables, with values limited to 255.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const int width = img.width();
    while (cinfo.next_scanline < cinfo.image_height) {
        // One caller-owned row of width * 3 samples is reused for every scanline.
        const std::uint8_t* bgr = img.constScanLine(int(cinfo.next_scanline));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = bgr[3 * x + 2];
            row[3 * x + 1] = bgr[3 * x + 1];
            row[3 * x + 2] = bgr[3 * x];
        }
        JSAMPROW rows[1] = {row};
        // One row per call; libjpeg advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// ------------------------------------------------------------ metafiles

QByteArray MetafileDescription()
{
    // "Lumicor Plot\0<creator>\0\0" in UTF-16, little-endian.
    const QString text = MetafileTitle + QChar(0) + MetafileCreator + QChar(0) + QChar(0);
    // UTF-16 code units, low byte first, so characters outside the BMP stay as surrogate pairs.
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// A reference screen of exactly 96 pixels per inch.
constexpr int RefDevicePixelsX = 1920;
// 1920 px over 508 mm is 1920 over 20 inches, i.e. 96 dpi; 1440 over 381 mm is 1440 over 15
// inches, also 96.
constexpr int RefDevicePixelsY = 1440;
constexpr int RefDeviceMillimetresX = 508;
constexpr int RefDeviceMillimetresY = 381;

constexpr std::uint32_t EmrHeader = 1;
constexpr std::uint32_t EmrEof = 14;
constexpr std::uint32_t EmrSetStretchBltMode = 21;
constexpr std::uint32_t EmrStretchDiBits = 81;
constexpr std::uint32_t EmfSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t ColorOnColor = 3;
constexpr std::uint32_t SrcCopy = 0x00CC0020;
constexpr std::uint32_t DibRgbColors = 0;

// 88 bytes of base header plus the two extensions; the description starts right after, at this
// offset.
constexpr int EmfHeaderSize = 108; // with both header extensions
constexpr int EmfStretchDiBitsSize = 80; // before the bitmap header

constexpr std::uint16_t MetaSetMapMode = 0x0103;
constexpr std::uint16_t MetaSetWindowOrg = 0x020B;
constexpr std::uint16_t MetaSetWindowExt = 0x020C;
constexpr std::uint16_t MetaSetStretchBltMode = 0x0107;
constexpr std::uint16_t MetaStretchDib = 0x0F43;
constexpr std::uint16_t MetaEof = 0x0000;
constexpr unsigned MmAnisotropic = 8;
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;

} // namespace

int MetafileFrame(int pixels)
{
    // Hundredths of a millimetre at MetafileDpi, rounded to nearest with ties to even under the
    // default rounding mode: 400 px gives 10583.33, stored as 10583, and 300 px gives 7937.5,
    // stored as 7938.
    return int(std::nearbyint(double(pixels) * 2540.0 / MetafileDpi));
}

void WriteBmp(const QImage& image, QIODevice& out)
{
    QImage converted;
    const QImage& img = AsBgr(image, converted);
    constexpr int headerSize = 14 + BitmapInfoHeaderSize;
    // 203 x 117 gives 54 + 71604 = 71658 bytes; the size is checked before any byte is written.
    const std::uint64_t fileSize = headerSize + DibBitsSize(img);
    CheckFits32(fileSize, "BMP");

    TRecord header;
    // Signature, file size, two reserved words, then the offset of the pixels, which start right
    // after both headers at 54.
    header.U8('B').U8('M').U32(std::uint32_t(fileSize)).U16(0).U16(0).U32(headerSize);
    header.Raw(BitmapInfoHeader(img).Bytes());
    header.WriteTo(out);
    WriteDibRows(img, out);
}

void WriteJpeg(const QImage& image, QIODevice& out, int quality)
{
    QImage converted;
    const QImage& img = AsBgr(image, converted);
    auto dest = std::make_unique<TJpegDestination>();
    dest->Out = &out;
    dest->WriteFailed = false;
    dest->WriteErrno = 0;
    TJpegError err{};
    std::vector<JSAMPLE> row(std::size_t(img.width()) * 3);
    if (!CompressJpeg(img, *dest, err, quality, row.data())) {
        if (dest->WriteFailed)
            ThrowWriteFailure(out, dest->WriteErrno);
        throw ELumicorError(QStringLiteral("JPEG error: %1").arg(QString::fromLocal8Bit(err.Message)));
    }
}

void WriteEmf(const QImage& image, QIODevice& out)
{
    QImage converted;
    const QImage& img = AsBgr(image, converted);
    const int w = img.width();
    const int h = img.height();

    const QByteArray description = MetafileDescription();
    // EMF records must be multiples of 4 bytes, so a 50-byte description would take 52.
    const std::uint32_t descriptionSize = std::uint32_t((description.size() + 3) & ~3);
    const std::uint32_t headerSize = EmfHeaderSize + descriptionSize;
    const std::uint32_t modeSize = 12;
    const std::uint64_t bitsSize = DibBitsSize(img);
    // bitsSize is a multiple of the 4-byte stride, so blitSize stays a multiple of 4 as well.
    const std::uint64_t blitSize = EmfStretchDiBitsSize + BitmapInfoHeaderSize + bitsSize;
    const std::uint32_t eofSize = 20;
    const std::uint64_t fileSize = headerSize + modeSize + blitSize + eofSize;
    CheckFits32(fileSize, "EMF");

    TRecord header;
    header.U32(EmrHeader).U32(headerSize);
    header.I32(0).I32(0).I32(w - 1).I32(h - 1); // bounds, inclusive, in pixels
    header.I32(0).I32(0).I32(MetafileFrame(w)).I32(MetafileFrame(h)); // frame, 0.01 mm
    header.U32(EmfSignature).U32(0x10000).U32(std::uint32_t(fileSize));
    // This record count must match the four records written below: header, mode, blit, end.
    header.U32(4); // records
    header.U16(1).U16(0); // handles (only the reserved one), reserved
    // The description length is counted in UTF-16 characters, not bytes.
    header.U32(std::uint32_t(description.size() / 2)).U32(EmfHeaderSize);
    header.U32(0); // palette entries
    header.I32(RefDevicePixelsX).I32(RefDevicePixelsY);
    header.I32(RefDeviceMillimetresX).I32(RefDeviceMillimetresY);
    header.U32(0).U32(0).U32(0); // no pixel format, no OpenGL
    header.I32(RefDeviceMillimetresX * 1000).I32(RefDeviceMillimetresY * 1000);
    header.Raw(description);
    // Pads the header out to headerSize, covering the bytes that descriptionSize rounded up.
    while (header.Size() < qsizetype(headerSize))
        header.U8(0);
    header.WriteTo(out);

    TRecord mode;
    mode.U32(EmrSetStretchBltMode).U32(modeSize).U32(ColorOnColor);
    mode.WriteTo(out);

    TRecord blit;
    blit.U32(EmrStretchDiBits).U32(std::uint32_t(blitSize));
    blit.I32(0).I32(0).I32(w - 1).I32(h - 1); // bounds
    blit.I32(0).I32(0); // destination x, y
    blit.I32(0).I32(0).I32(w).I32(h); // source x, y, cx, cy
    blit.U32(EmfStretchDiBitsSize).U32(BitmapInfoHeaderSize);
    // The bitmap header sits 80 bytes into the record and the pixels 120 bytes in.
    blit.U32(EmfStretchDiBitsSize + BitmapInfoHeaderSize).U32(std::uint32_t(bitsSize));
    blit.U32(DibRgbColors).U32(SrcCopy);
    blit.I32(w).I32(h); // destination cx, cy
    blit.Raw(BitmapInfoHeader(img).Bytes());
    blit.WriteTo(out);
    WriteDibRows(img, out);

    TRecord eof;
    // No palette entries; the offset is 16, and the record's size is repeated as its last field.
    eof.U32(EmrEof).U32(eofSize).U32(0).U32(16).U32(eofSize);
    eof.WriteTo(out);
}

void WriteWmf(const QImage& image, QIODevice& out)
{
    QImage converted;
    const QImage& img = AsBgr(image, converted);
    const int w = img.width();
    const int h = img.height();
    // The placeable box and the record parameters hold the width and height in signed 16-bit
    // fields.
    if (w > 32767 || h > 32767)
        throw ELumicorError(QStringLiteral("The image is too large for a WMF file"));

    // Sizes in 16-bit words, as the format counts them.
    const std::uint64_t bitsSize = DibBitsSize(img);
    // 14 words of record fields (3 for size and function, 11 for parameters) plus the DIB; both
    // the 40-byte header and bitsSize are even, so the division is exact.
    const std::uint64_t blitWords = 14 + (BitmapInfoHeaderSize + bitsSize) / 2;
    const std::uint64_t totalWords = 9 + 4 + 5 + 5 + 4 + blitWords + 3;
    CheckFits32(totalWords * 2 + 22, "WMF");

    // The placeable header: the picture's box in units of 1/96 inch, which for
    // a 96 dpi frame is its size in pixels.
    TRecord placeable;
    placeable.U32(PlaceableKey).U16(0);
    placeable.I16(0).I16(0).I16(w).I16(h);
    placeable.U16(MetafileDpi).U32(0);
    unsigned checksum = 0;
    // The checksum is the XOR of the first ten 16-bit words, i.e. the 20 bytes before it.
    for (int i = 0; i < 10; ++i)
        checksum ^= unsigned(std::uint8_t(placeable.Bytes()[2 * i]))
            | unsigned(std::uint8_t(placeable.Bytes()[2 * i + 1])) << 8;
    placeable.U16(checksum);

    TRecord r;
    r.Raw(placeable.Bytes());
    // Memory metafile, 9-word header, version 3.0.
    r.U16(1).U16(9).U16(0x0300).U32(std::uint32_t(totalWords)).U16(0);
    // The largest record is the bitmap record, which is reported here as the maximum record size.
    r.U32(std::uint32_t(blitWords)).U16(0);
    r.U32(4).U16(MetaSetMapMode).U16(MmAnisotropic);
    r.U32(5).U16(MetaSetWindowOrg).I16(0).I16(0); // y, x
    r.U32(5).U16(MetaSetWindowExt).I16(h).I16(w); // y, x
    r.U32(4).U16(MetaSetStretchBltMode).U16(ColorOnColor);
    r.U32(std::uint32_t(blitWords)).U16(MetaStretchDib).U32(SrcCopy).U16(DibRgbColors);
    // WMF parameters are stored in reverse order, so heights and y coordinates precede widths and
    // x coordinates.
    r.I16(h).I16(w).I16(0).I16(0); // source height, width, y, x
    r.I16(h).I16(w).I16(0).I16(0); // destination height, width, y, x
    r.Raw(BitmapInfoHeader(img).Bytes());
    r.WriteTo(out);
    WriteDibRows(img, out);

    TRecord eof;
    eof.U32(3).U16(MetaEof);
    eof.WriteTo(out);
}

void WritePng(const QImage& image, QIODevice& out)
{
    QImage converted;
    const QImage& img = AsBgr(image, converted);
    // Encoded in memory and written in one piece, so a failed write reports
    // the system's reason like every other writer.
    const QByteArray encoded = EncodePng(img);
    WriteAll(out, encoded.constData(), encoded.size());
}

void WriteBytes(QIODevice& out, const QByteArray& bytes)
{
    WriteAll(out, bytes.constData(), bytes.size());
}

void WriteImage(const QImage& image, TImageFormat format, QIODevice& out)
{
    // Svg, Pdf and any value not listed end in EUnsupportedFileType.
    switch (format) {
    case TImageFormat::Bmp: WriteBmp(image, out); return;
    // Uses the default JpegQuality.
    case TImageFormat::Jpeg: WriteJpeg(image, out); return;
    case TImageFormat::Wmf: WriteWmf(image, out); return;
    case TImageFormat::Emf: WriteEmf(image, out); return;
    case TImageFormat::Png: WritePng(image, out); return;
    case TImageFormat::Svg:
    case TImageFormat::Pdf: break; // drawn from the scene, not from pixels
    }
    throw EUnsupportedFileType();
}

void WriteImageFile(const QImage& image, TImageFormat format, const QString& fileName)
{
    // Exceptions from WriteImage propagate out of the callback that WriteFileAtomically runs.
    WriteFileAtomically(fileName, [&](QIODevice& out) { WriteImage(image, format, out); });
}
