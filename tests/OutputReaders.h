/*
 * Reads the output tests' files back through outside readers, so that a test compares what was
 * written with what another program sees. ReadBack picks the reader by format: Qt for BMP and PNG,
 * libjpeg through DecodeJpeg, and libwmf through PlayWmf. EMF goes through emf2svg-conv and the
 * PNG embedded in its SVG; SVG and PDF go through Rasterise. PlayWmf installs a recording device
 * and points CurrentPlayback at its result, which the bitmap callback fills. Each failure gives an
 * empty result and a reason in why.
 */
#pragma once
// The outside readers that the output tests read our files back with: libjpeg's
// decoder, libwmf's player, emf2svg-conv, and Qt's decoders for BMP and PNG.

#include "output/ImageFile.h"
#include "tests/OutputTestUtil.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstring>
#include <optional>
#include <string>

#include <jpeglib.h>
#include <libwmf/api.h>
#include <libwmf/ipa.h>

// ------------------------------------------------------------ libwmf player

// What libwmf's own player hands a device for the one bitmap record.
struct TWmfPlayback {
    // Number of bmp_draw calls; ReadBack accepts a file only when this is 1.
    int BitmapRecords = 0;
    QImage Picture;
    // X and Y stay -1 when no bitmap was drawn. The drawn size is the pixel size times the cropped
    // pixel count.
    double X = -1, Y = -1, DrawnWidth = 0, DrawnHeight = 0;
    // Filled by wmf_scan and handed back to wmf_play.
    wmfD_Rect Box{};
    // The size wmf_size reports for the metafile.
    float SizeWidth = 0, SizeHeight = 0;
};
// The callback receives only the API and the draw record, so the result is reached through this
// pointer. It is set only while PlayWmf runs and is null otherwise.
inline TWmfPlayback* CurrentPlayback = nullptr;

// Each call counts one record and replaces Picture with the cropped part of the bitmap, read pixel
// by pixel.
inline void WmfBitmapDraw(wmfAPI* api, wmfBMP_Draw_t* draw)
{
    TWmfPlayback& pb = *CurrentPlayback;
    ++pb.BitmapRecords;
    pb.X = draw->pt.x;
    pb.Y = draw->pt.y;
    // Example: pixel_width 0.5 with crop.w 100 gives a drawn width of 50.
    pb.DrawnWidth = draw->pixel_width * draw->crop.w;
    pb.DrawnHeight = draw->pixel_height * draw->crop.h;
    QImage img(draw->crop.w, draw->crop.h, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            wmfRGB rgb{};
            // libwmf counts bitmap rows from the bottom.
            wmf_ipa_bmp_color(api, &draw->bmp, &rgb, unsigned(draw->crop.x + x),
                              unsigned(draw->crop.y + draw->crop.h - 1 - y));
            img.setPixel(x, y, qRgb(rgb.r, rgb.g, rgb.b));
        }
    pb.Picture = img;
}

// Builds libwmf's device table. Every drawing handler does nothing except the bitmap one, so a
// play records only bitmap draws.
inline void WmfRecordingDevice(wmfAPI* api)
{
    auto* fr = static_cast<wmfFunctionReference*>(wmf_malloc(api, sizeof(wmfFunctionReference)));
    // Zeroing first leaves any entry not set below null instead of garbage.
    std::memset(fr, 0, sizeof *fr);
    api->function_reference = fr;
    api->device_data = nullptr;
    fr->device_open = [](wmfAPI*) {};
    fr->device_close = [](wmfAPI*) {};
    fr->device_begin = [](wmfAPI*) {};
    fr->device_end = [](wmfAPI*) {};
    fr->flood_interior = [](wmfAPI*, wmfFlood_t*) {};
    fr->flood_exterior = [](wmfAPI*, wmfFlood_t*) {};
    fr->draw_pixel = [](wmfAPI*, wmfDrawPixel_t*) {};
    fr->draw_pie = [](wmfAPI*, wmfDrawArc_t*) {};
    fr->draw_chord = [](wmfAPI*, wmfDrawArc_t*) {};
    fr->draw_arc = [](wmfAPI*, wmfDrawArc_t*) {};
    fr->draw_ellipse = [](wmfAPI*, wmfDrawArc_t*) {};
    fr->draw_line = [](wmfAPI*, wmfDrawLine_t*) {};
    fr->poly_line = [](wmfAPI*, wmfPolyLine_t*) {};
    fr->draw_polygon = [](wmfAPI*, wmfPolyLine_t*) {};
    fr->draw_polypolygon = [](wmfAPI*, wmfPolyPoly_t*) {};
    fr->draw_rectangle = [](wmfAPI*, wmfDrawRectangle_t*) {};
    fr->rop_draw = [](wmfAPI*, wmfROP_Draw_t*) {};
    fr->bmp_draw = WmfBitmapDraw;
    // libwmf's own bitmap read and free give bmp_draw a bitmap that wmf_ipa_bmp_color can read.
    fr->bmp_read = wmf_ipa_bmp_read;
    fr->bmp_free = wmf_ipa_bmp_free;
    fr->draw_text = [](wmfAPI*, wmfDrawText_t*) {};
    fr->udata_init = [](wmfAPI*, wmfUserData_t*) {};
    fr->udata_copy = [](wmfAPI*, wmfUserData_t*) {};
    fr->udata_set = [](wmfAPI*, wmfUserData_t*) {};
    fr->udata_free = [](wmfAPI*, wmfUserData_t*) {};
    fr->region_frame = [](wmfAPI*, wmfPolyRectangle_t*) {};
    fr->region_paint = [](wmfAPI*, wmfPolyRectangle_t*) {};
    fr->region_clip = [](wmfAPI*, wmfPolyRectangle_t*) {};
}

// Plays the file through libwmf; false when libwmf rejects it.
inline bool PlayWmf(const QString& path, TWmfPlayback& out)
{
    wmfAPI_Options options{};
    options.function = WmfRecordingDevice;
    wmfAPI* api = nullptr;
    // On failure the function returns before CurrentPlayback is touched.
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_NO_DEBUG, &options) != wmf_E_None)
        return false;
    CurrentPlayback = &out;
    const QByteArray name = QFile::encodeName(path);
    bool ok = wmf_file_open(api, name.constData()) == wmf_E_None;
    // Each step runs only if the one before it succeeded. Scan fills Box, which play then uses.
    ok = ok && wmf_scan(api, 0, &out.Box) == wmf_E_None;
    ok = ok && wmf_size(api, &out.SizeWidth, &out.SizeHeight) == wmf_E_None;
    ok = ok && wmf_play(api, 0, &out.Box) == wmf_E_None;
    // The file and API are released and the pointer is cleared whether or not the play succeeded.
    wmf_file_close(api);
    wmf_api_destroy(api);
    CurrentPlayback = nullptr;
    return ok;
}

// ------------------------------------------------------------ libjpeg decoder

struct TJpegInfo {
    int Width = 0, Height = 0, Components = 0;
    // Header facts for tests to check, taken before decompression starts.
    bool Progressive = true, Jfif = false, Ycc = false;
    int FirstLumaQuant = 0;
    QImage Picture;
};

inline TJpegInfo DecodeJpeg(const QByteArray& bytes)
{
    TJpegInfo info;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    info.Width = int(cinfo.image_width);
    info.Height = int(cinfo.image_height);
    info.Components = cinfo.num_components;
    info.Progressive = cinfo.progressive_mode;
    info.Jfif = cinfo.saw_JFIF_marker;
    info.Ycc = cinfo.jpeg_color_space == JCS_YCbCr;
    // The first entry of quantisation table 0, left at 0 when the file has no such table.
    if (cinfo.quant_tbl_ptrs[0])
        info.FirstLumaQuant = cinfo.quant_tbl_ptrs[0]->quantval[0];
    // Asking for RGB output makes each decoded row three bytes per pixel, matching a Format_RGB888
    // scan line.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    QImage img(info.Width, info.Height, QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        // libjpeg writes each row straight into the image. output_scanline advances with each
        // call, ending the loop.
        JSAMPROW row = img.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    info.Picture = img;
    return info;
}

// A vector picture drawn at its own size by an outside renderer: rsvg-convert
// at the size that the SVG states, pdftoppm at a pixel per point.
inline std::optional<QImage> Rasterise(TImageFormat format, const QString& path, std::string& why)
{
    // The folder and the drawn file are removed when the function returns, after the picture is
    // loaded into memory.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("drawn.png"));
    // Both tools are asked to write drawn.png. pdftoppm with -singlefile and the root "drawn"
    // produces that same name.
    TToolRun run;
    if (format == TImageFormat::Svg) {
        // At the size that the file states, as any other reader takes it.
        run = RunTool(QStringLiteral("rsvg-convert"), {path, QStringLiteral("-o"), png});
    } else {
        // A point of the page per pixel of the plot.
        run = RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("drawn"))});
    }
    // Found is false only when the tool is not on PATH.
    if (!run.Found) {
        why = "rsvg-convert or pdftoppm is missing: install the project's test dependencies (tools/install-deps.sh)";
        return std::nullopt;
    }
    const QImage img(png);
    // A tool that exits with success but writes no readable PNG is refused too.
    if (!run.Ok || img.isNull()) {
        why = "the renderer gave no picture: " + run.Output.toStdString();
        return std::nullopt;
    }
    return img;
}

// The picture in a file, as the outside reader for its type sees it; empty
// with the reason when the reader is missing or refuses the file.
inline std::optional<QImage> ReadBack(TImageFormat format, const QString& path, std::string& why)
{
    switch (format) {
    case TImageFormat::Bmp:
    case TImageFormat::Png: {
        QImage img(path);
        if (img.isNull())
            why = "Qt cannot read the file";
        return img.isNull() ? std::nullopt : std::optional<QImage>(img);
    }
    // For JPEG, the result is whatever libjpeg decoded from the file's bytes.
    case TImageFormat::Jpeg: return DecodeJpeg(ReadAll(path)).Picture;
    case TImageFormat::Wmf: {
        TWmfPlayback pb;
        // A metafile that plays but draws no bitmap, or more than one, is refused.
        if (!PlayWmf(path, pb) || pb.BitmapRecords != 1) {
            why = "libwmf did not play one bitmap";
            return std::nullopt;
        }
        return pb.Picture;
    }
    case TImageFormat::Emf: {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("read.svg"));
        const TToolRun run
            = RunTool(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), path, QStringLiteral("-o"), svg});
        if (!run.Found) {
            why = "emf2svg-conv is missing: install the project's test dependencies (tools/install-deps.sh)";
            return std::nullopt;
        }
        // The SVG is searched only after a successful run. SvgEmbeddedImage needs exactly one
        // image element holding PNG data.
        const auto image = run.Ok ? SvgEmbeddedImage(ReadAll(svg)) : std::nullopt;
        if (!image) {
            why = "emf2svg-conv gave no picture: " + run.Output.toStdString();
            return std::nullopt;
        }
        return image->Picture;
    }
    case TImageFormat::Svg:
    case TImageFormat::Pdf: return Rasterise(format, path, why);
    }
    // Reached only for a format value outside the cases above.
    return std::nullopt;
}
