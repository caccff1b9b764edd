#include "output/Export.h"

#include "app/DrawingState.h"
#include "app/Render.h"
#include "plot/Errors.h"
#include "plot/Surface.h"

#include <QFileInfo>

int ExportWidth = StartExportSide;
int ExportHeight = StartExportSide;

namespace {

void CheckRenderSize(int width, int height)
{
    if (width < 1 || height < 1 || width > MaxRenderSide || height > MaxRenderSide)
        throw ELumicorError(QStringLiteral("The image size must be 1 to %1 pixels a side").arg(MaxRenderSide));
}

void CreateJpegPlotAt(TJpegImage& jpeg, int width, int height)
{
    const TPlotSizeScope size(width, height);
    TBitmap bitmap;
    CreateBitmapPlot(bitmap);
    jpeg.Assign(bitmap.Image()); // shared: the bitmap's pixels outlive the bitmap, uncopied
}

void ExportMetaPlotAt(const QString& fileName, bool enhanced, int width, int height)
{
    TMetafile metafile;
    metafile.Enhanced = enhanced;
    {
        const TPlotSizeScope size(width, height);
        CreateMetaPlot(metafile);
    }
    metafile.SaveToFile(fileName);
}

} // namespace

QString FilterExtension(int filterIndex)
{
    switch (filterIndex) {
    case BmpFilterIndex: return QStringLiteral(".bmp");
    case JpegFilterIndex: return QStringLiteral(".jpg");
    case WmfFilterIndex: return QStringLiteral(".wmf");
    case EmfFilterIndex: return QStringLiteral(".emf");
    default: return {};
    }
}

void FixImageExtension(int filterIndex, QString& fileName)
{
    const QString wanted = FilterExtension(filterIndex);
    if (wanted.isEmpty())
        return;
    // A dot in a folder's name is no extension.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > slash ? fileName.mid(dot) : QString();
    if (extension.isEmpty() || QString::compare(extension, wanted, Qt::CaseInsensitive) != 0)
        fileName += wanted;
}

void ExportBitmapPlot(const QString& fileName)
{
    RenderPlotToFile(fileName, TImageFormat::Bmp, ExportWidth, ExportHeight);
}

void TJpegImage::SaveToFile(const QString& fileName) const
{
    WriteFileAtomically(fileName, [&](QIODevice& out) { WriteJpeg(Picture_, out, CompressionQuality); });
}

void CreateJpegPlot(TJpegImage& jpeg)
{
    CreateJpegPlotAt(jpeg, ExportWidth, ExportHeight);
}

void ExportJpegPlot(const QString& fileName)
{
    TJpegImage jpeg;
    CreateJpegPlot(jpeg);
    jpeg.SaveToFile(fileName);
}

void TMetafile::CopyPicture(const QImage& picture)
{
    Picture_ = picture.size() == QSize(Width, Height) ? picture : picture.copy(0, 0, Width, Height);
}

void TMetafile::SaveToFile(const QString& fileName) const
{
    WriteImageFile(Picture_, Enhanced ? TImageFormat::Emf : TImageFormat::Wmf, fileName);
}

bool IsEnhancedMetafileName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.startsWith(QLatin1Char('E'), Qt::CaseInsensitive);
}

void CreateMetaPlot(TMetafile& metafile)
{
    metafile.Width = PlotWidth;
    metafile.Height = PlotHeight;
    TBitmap bitmap(metafile.Width, metafile.Height);
    DrawPlot(bitmap);
    metafile.CopyPicture(bitmap.Image());
}

void ExportMetaPlot(const QString& fileName)
{
    ExportMetaPlotAt(fileName, IsEnhancedMetafileName(fileName), ExportWidth, ExportHeight);
}

void ExportPlotFile(int filterIndex, const QString& fileName)
{
    switch (filterIndex) {
    case BmpFilterIndex: ExportBitmapPlot(fileName); return;
    case JpegFilterIndex: ExportJpegPlot(fileName); return;
    case WmfFilterIndex:
    case EmfFilterIndex: ExportMetaPlot(fileName); return;
    default: throw ELumicorError(QStringLiteral("Unsupported file type"));
    }
}

std::optional<TImageFormat> ImageFormatFromFileName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return TImageFormat::Bmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return TImageFormat::Jpeg;
    if (suffix == QLatin1String("wmf"))
        return TImageFormat::Wmf;
    if (suffix == QLatin1String("emf"))
        return TImageFormat::Emf;
    if (suffix == QLatin1String("png"))
        return TImageFormat::Png;
    return std::nullopt;
}

void RenderPlotToFile(const QString& fileName, TImageFormat format, int width, int height)
{
    CheckRenderSize(width, height);
    switch (format) {
    case TImageFormat::Jpeg: {
        TJpegImage jpeg;
        CreateJpegPlotAt(jpeg, width, height);
        jpeg.SaveToFile(fileName);
        return;
    }
    case TImageFormat::Wmf:
    case TImageFormat::Emf:
        ExportMetaPlotAt(fileName, format == TImageFormat::Emf, width, height);
        return;
    case TImageFormat::Bmp:
    case TImageFormat::Png: {
        TBitmap bitmap;
        {
            const TPlotSizeScope size(width, height);
            CreateBitmapPlot(bitmap);
        }
        WriteImageFile(bitmap.Image(), format, fileName);
        return;
    }
    }
    throw ELumicorError(QStringLiteral("Unsupported file type"));
}
