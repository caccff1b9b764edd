#pragma once
// Helpers for the output tests: pictures, the outside readers, file checks.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

// Many distinct colours, an odd width (rows need padding) and no symmetry, so a
// flipped, shifted or channel-swapped read-back cannot pass.
inline QImage TestPattern(int w, int h)
{
    QImage img(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x & 0xFF, (3 * y) & 0xFF, (x * 7 + y * 13) & 0xFF));
    return img;
}

inline QImage NoisePicture(int w, int h)
{
    QImage img(w, h, QImage::Format_BGR888);
    QRandomGenerator gen(42);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, gen.generate() | 0xFF000000u);
    return img;
}

// What a plot looks like to an encoder: flat areas, a filled shape, thin lines.
inline QImage PlotLikePicture(int w, int h)
{
    QImage img(w, h, QImage::Format_BGR888);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setBrush(QColor(40, 160, 90));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(w / 5, h - h / 6), QPoint(w / 2, h / 8), QPoint(w - w / 6, h - h / 5)}));
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.drawLine(w / 10, h - h / 10, w - w / 10, h - h / 10);
    p.drawLine(w / 10, h / 10, w / 10, h - h / 10);
    p.end();
    return img;
}

// Number of pixels that differ, and the largest difference of one channel.
struct TPixelDiff {
    long Pixels = 0;
    int MaxChannel = 0;
    double MeanChannel = 0;
};

inline TPixelDiff ComparePixels(const QImage& expected, const QImage& actual)
{
    TPixelDiff d;
    const QImage a = expected.convertToFormat(QImage::Format_RGB32);
    const QImage b = actual.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q));
            const int dg = std::abs(qGreen(p) - qGreen(q));
            const int db = std::abs(qBlue(p) - qBlue(q));
            if (dr || dg || db)
                ++d.Pixels;
            d.MaxChannel = std::max({d.MaxChannel, dr, dg, db});
            sum += dr + dg + db;
        }
    d.MeanChannel = sum / (3.0 * a.width() * a.height());
    return d;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool WriteAllTo(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline std::uint32_t Le32(const QByteArray& b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8
        | std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
inline std::uint16_t Le16(const QByteArray& b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Runs an outside reader found on PATH; empty when it is missing or fails.
struct TToolRun {
    bool Found = false;
    bool Ok = false;
    QString Output;
};

inline TToolRun RunTool(const QString& tool, const QStringList& args)
{
    TToolRun r;
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        return r;
    r.Found = true;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    r.Ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    r.Output = QString::fromLocal8Bit(p.readAll());
    return r;
}

// The picture that emf2svg-conv embeds for the metafile's raster record, with
// the place and size of its <image> element.
struct TSvgImage {
    QImage Picture;
    double X = -1, Y = -1, Width = 0, Height = 0;
};

inline std::optional<TSvgImage> SvgEmbeddedImage(const QByteArray& svg)
{
    const qsizetype tag = svg.indexOf("<image");
    if (tag < 0 || svg.indexOf("<image", tag + 1) >= 0)
        return std::nullopt; // exactly one raster image expected
    const qsizetype end = svg.indexOf('>', tag);
    const QByteArray element = svg.mid(tag, end - tag);
    auto attr = [&](const char* name) -> QByteArray {
        const QByteArray key = QByteArray(" ") + name + "=\"";
        const qsizetype at = element.indexOf(key);
        if (at < 0)
            return {};
        const qsizetype from = at + key.size();
        return element.mid(from, element.indexOf('"', from) - from);
    };
    TSvgImage out;
    out.X = attr("x").toDouble();
    out.Y = attr("y").toDouble();
    out.Width = attr("width").toDouble();
    out.Height = attr("height").toDouble();
    const QByteArray href = attr("xlink:href");
    const QByteArray prefix = "data:image/png;base64,";
    if (!href.startsWith(prefix))
        return std::nullopt;
    out.Picture.loadFromData(QByteArray::fromBase64(href.mid(prefix.size())), "PNG");
    return out;
}
