#pragma once
// Writers that put a rendered plot image into a file. Each one writes through
// WriteFileAtomically (base/FileAccess.h), so a failed or interrupted write
// leaves no partial file and never destroys the file that was there. Failures
// raise EInOutError, with the system's reason. A target that exists but is not
// a regular file (a folder, a FIFO, a device) is refused untouched; a link to
// a regular file is written through.
//
// The image is expected in the drawing surface's format (24-bit BGR888); any
// other format is converted first, at the cost of a copy.

#include "base/ExportTypes.h"
#include "base/FileAccess.h"

#include <QIODevice>
#include <QImage>
#include <QString>

#include <functional>

// The creator text that follows "Lumicor Plot" in a metafile's description.
inline const QString MetafileCreator = QStringLiteral("Lumicor 0.1");
inline const QString MetafileTitle = QStringLiteral("Lumicor Plot");

// Metafiles describe the picture at a reference device of this resolution.
constexpr int MetafileDpi = 96;

constexpr int JpegQuality = 90;

// Uncompressed BMP, 24 bits per pixel, rows bottom first.
void WriteBmp(const QImage& image, QIODevice& out);
// Baseline JFIF: the library's defaults, the given quality with baseline
// tables, three components from RGB rows, not progressive.
void WriteJpeg(const QImage& image, QIODevice& out, int quality = JpegQuality);
// Enhanced metafile holding the image as one raster record at (0, 0).
void WriteEmf(const QImage& image, QIODevice& out);
// Placeable Windows metafile, anisotropic mapping, the image as one DIB record.
void WriteWmf(const QImage& image, QIODevice& out);
// 8-bit RGB by EncodePng (output/PngEncoder.h), encoded in memory and written in one piece.
void WritePng(const QImage& image, QIODevice& out);

void WriteImage(const QImage& image, TImageFormat format, QIODevice& out);
// All of the bytes, or EInOutError with the reason, as every writer here does.
void WriteBytes(QIODevice& out, const QByteArray& bytes);
// Writes the file atomically (see above).
void WriteImageFile(const QImage& image, TImageFormat format, const QString& fileName);

// The frame of a metafile of this many pixels, in 0.01 mm at the reference device.
int MetafileFrame(int pixels);
