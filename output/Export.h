#pragma once
// Export of a scene to an image file at a size of its own: each export draws
// a copy of the scene at that size, so the scene on screen never changes.

#include "base/ExportTypes.h"
#include "output/ImageFile.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TScene;
struct TSpectrumView;

// File types of the save dialog, counted from 1 as the dialog counts them.
constexpr int BmpFilterIndex = 1;
constexpr int JpegFilterIndex = 2;
constexpr int WmfFilterIndex = 3;
constexpr int EmfFilterIndex = 4;
constexpr int SvgFilterIndex = 5;
constexpr int PdfFilterIndex = 6;
constexpr int PngFilterIndex = 7;
constexpr int StartExportFilterIndex = JpegFilterIndex;

// Description and pattern of each save dialog type, in its order:
// "Bitmap file (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg|...".
QString ExportFilter();

// ".bmp", ".jpg", ".wmf", ".emf", ".svg", ".pdf" or ".png"; empty for any other index.
QString FilterExtension(int filterIndex);

// The type that the name's extension names among the save dialog's types (in
// any letter case), else the filter index as given: a typed "x.png" is a PNG
// file whichever type the dialog showed.
int FilterIndexOfName(int filterIndex, const QString& fileName);

// Appends the type's extension unless the name already ends with one of the
// type's extensions (in any letter case: plot.jpeg stays). A different extension is kept and extended: plot.png -> plot.png.bmp.
void FixImageExtension(int filterIndex, QString& fileName);
// The same rule for any extension, given with its dot.
void FixExtension(const QString& extension, QString& fileName);

void ExportBitmapPlot(const TScene& scene, TExportSize size, const QString& fileName);

// A JPEG image: the picture it was given, encoded when it is saved.
class TJpegImage {
public:
    int CompressionQuality = JpegQuality;
    // Takes the picture without copying its pixels.
    void Assign(const QImage& picture) { Picture_ = picture; }
    const QImage& Picture() const { return Picture_; }
    void SaveToFile(const QString& fileName) const;

private:
    QImage Picture_;
};

// Renders the scene at the export size into the JPEG image.
void CreateJpegPlot(const TScene& scene, TExportSize size, TJpegImage& jpeg);
void ExportJpegPlot(const TScene& scene, TExportSize size, const QString& fileName);

// A metafile holding one raster picture at (0, 0); enhanced (EMF) or Windows
// (placeable WMF) when saved.
class TMetafile {
public:
    bool Enhanced = true;
    int Width = 0; // pixels of the 96 dpi reference device
    int Height = 0;
    // Copies the picture's top-left Width x Height pixels to (0, 0).
    void CopyPicture(const QImage& picture);
    const QImage& Picture() const { return Picture_; }
    void SaveToFile(const QString& fileName) const;

private:
    QImage Picture_;
};

// True when the name's extension begins with "E" or "e".
bool IsEnhancedMetafileName(const QString& fileName);
// Renders the scene at its own size into the metafile.
void CreateMetaPlot(const TScene& scene, TMetafile& metafile);
void ExportMetaPlot(const TScene& scene, TExportSize size, const QString& fileName);

// The format that the save dialog's type writes to the file: the metafile
// types by the name's extension (EMF when it begins with "e"). Raises
// EUnsupportedFileType for an index outside the dialog's.
TImageFormat ExportFormat(int filterIndex, const QString& fileName);
// The save dialog's type at the export size; raises "Unsupported file type"
// for any other index.
void ExportPlotFile(const TScene& scene, TExportSize size, int filterIndex, const QString& fileName);

// The one way a scene becomes a picture: drawn once at width x height
// (1..MaxRenderSide) and written in the format.
void WriteRenderedScene(const TScene& scene, int width, int height, TImageFormat format, QIODevice& out);
// The same into a file, written atomically (WriteFileAtomically).
void RenderSceneToFile(const TScene& scene, int width, int height, TImageFormat format, const QString& fileName);

// The spectrum panel's picture at its size in any format, SVG and PDF as vectors.
void WriteSpectrumPicture(const TSpectrumView& view, TImageFormat format, QIODevice& out);
void SpectrumPictureToFile(const TSpectrumView& view, TImageFormat format, const QString& fileName);
