#pragma once
// Export of the plot to an image file at a size of its own. Each export renders
// the plot once, at ExportWidth x ExportHeight, and puts PlotWidth and
// PlotHeight back on every path.

#include "output/ImageFile.h"

#include <QImage>
#include <QString>

#include <optional>

// The export size in pixels; the image size dialog keeps them in 200..2200.
extern int ExportWidth;
extern int ExportHeight;

constexpr int StartExportSide = 400;
constexpr int MinExportSide = 200;
constexpr int MaxExportSide = 2200;
// The command-line tool's limit.
constexpr int MaxRenderSide = 10000;

// File types of the save dialog, counted from 1 as the dialog counts them.
constexpr int BmpFilterIndex = 1;
constexpr int JpegFilterIndex = 2;
constexpr int WmfFilterIndex = 3;
constexpr int EmfFilterIndex = 4;
constexpr int StartExportFilterIndex = JpegFilterIndex;

// Description and pattern of each type, in the save dialog's order.
inline const QString ExportFilter = QStringLiteral(
    "Bitmap file (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg|Windows Metafile (*.wmf)|*.wmf|"
    "Enhanced Windows Metafile (*.emf)|*.emf");

// ".bmp", ".jpg", ".wmf" or ".emf"; empty for any other index.
QString FilterExtension(int filterIndex);

// Appends the type's extension unless the name already ends with it (in any
// letter case). A different extension is kept and extended: plot.png -> plot.png.bmp.
void FixImageExtension(int filterIndex, QString& fileName);

void ExportBitmapPlot(const QString& fileName);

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

// Renders the plot at the export size into the JPEG image.
void CreateJpegPlot(TJpegImage& jpeg);
void ExportJpegPlot(const QString& fileName);

// A metafile holding one raster picture at (0, 0); enhanced (EMF) or Windows
// (placeable WMF) when saved.
class TMetafile {
public:
    bool Enhanced = true;
    int Width = 0;  // pixels of the 96 dpi reference device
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
// Renders the plot at the drawing size (PlotWidth x PlotHeight) into the metafile.
void CreateMetaPlot(TMetafile& metafile);
void ExportMetaPlot(const QString& fileName);

// The writer for a save dialog type; raises "Unsupported file type" for any other index.
void ExportPlotFile(int filterIndex, const QString& fileName);

// For the command-line tool: the type that a file name asks for (.bmp, .jpg,
// .jpeg, .wmf, .emf, .png, any letter case), and the plot rendered once at
// width x height (1..MaxRenderSide) and written to the file in that type.
std::optional<TImageFormat> ImageFormatFromFileName(const QString& fileName);
void RenderPlotToFile(const QString& fileName, TImageFormat format, int width, int height);
