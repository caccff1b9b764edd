/*
 * Turns a scene, or the spectrum view, into image files, and maps the save dialog's 1-based filter
 * indexes to export types, extensions and formats. Each scene export ends in RenderSceneToFile,
 * which hands WriteRenderedScene to WriteFileAtomically. WriteRenderedScene checks the size and
 * then draws a copy made by SceneAtSize: as vectors for vector formats, as a bitmap for the rest.
 * The filter helpers all go through SaveDialogType, so an index of 0 or past the last type yields
 * no type: an empty extension, an unchanged name, or EUnsupportedFileType from ExportFormat. The
 * JPEG and metafile classes each hold one raster picture and encode it only when saved.
 */
#include "output/Export.h"

#include "output/VectorFile.h"

#include "base/Errors.h"
#include "draw/Render.h"
#include "draw/SpectrumPlot.h"
#include "plot/Surface.h"
#include "scene/Scene.h"

#include <QFileInfo>

namespace {

// Zero and negative sides fail as well as oversized ones, and the error is raised before any
// drawing starts.
void CheckRenderSize(int width, int height)
{
    if (width < 1 || height < 1 || width > MaxRenderSide || height > MaxRenderSide)
        throw ELumicorError(QStringLiteral("The image size must be 1 to %1 pixels a side").arg(MaxRenderSide));
}

// The save dialog's types, in its order.
std::vector<const TExportType*> SaveDialogTypes()
{
    // The pointers refer to the entries of ExportTypes in their order, skipping those with
    // InSaveDialog false, so position i holds filter index i + 1.
    std::vector<const TExportType*> out;
    for (const TExportType& t : ExportTypes())
        if (t.InSaveDialog)
            out.push_back(&t);
    return out;
}

const TExportType* SaveDialogType(int filterIndex)
{
    const auto types = SaveDialogTypes();
    // The check filterIndex < 1 comes first, so the cast to size_t never sees a negative: index 1
    // gives types[0], while 0, negatives and indexes past the count give null.
    if (filterIndex < 1 || std::size_t(filterIndex) > types.size())
        return nullptr;
    return types[std::size_t(filterIndex - 1)];
}

// The picture keeps the bitmap's pixels, uncopied.
QImage DrawAtSize(const TScene& scene, int width, int height)
{
    // The size is checked before SceneAtSize, so an invalid size never reaches the renderer.
    CheckRenderSize(width, height);
    TBitmap bitmap;
    CreateBitmapPlot(SceneAtSize(scene, width, height), bitmap);
    return bitmap.Image();
}

} // namespace

// Each type adds two parts, a label and its pattern, built only from the type's first extension;
// all parts are joined with '|'.
QString ExportFilter()
{
    QStringList parts;
    for (const TExportType* t : SaveDialogTypes()) {
        const QString pattern = QStringLiteral("*.") + t->Extensions.front();
        parts << QStringLiteral("%1 (%2)").arg(t->Description, pattern) << pattern;
    }
    return parts.join(QLatin1Char('|'));
}

QString FilterExtension(int filterIndex)
{
    const TExportType* t = SaveDialogType(filterIndex);
    return t ? QStringLiteral(".") + t->Extensions.front() : QString();
}

// Only an extension that ImageFormatFromFileName recognises can change the index, and the first
// dialog type with that format wins. With BmpFilterIndex shown and the name "x.png", the PNG type
// is found and its 1-based position is returned.
int FilterIndexOfName(int filterIndex, const QString& fileName)
{
    const std::optional<TImageFormat> named = ImageFormatFromFileName(fileName);
    const auto types = SaveDialogTypes();
    for (std::size_t i = 0; named && i < types.size(); ++i)
        if (types[i]->Format == *named)
            return int(i) + 1;
    return filterIndex;
}

void FixImageExtension(int filterIndex, QString& fileName)
{
    // "plot.jpeg" is a JPEG file already: any extension of the type will do.
    const TExportType* t = SaveDialogType(filterIndex);
    if (t && ImageFormatFromFileName(fileName) == t->Format)
        return;
    // For an unknown index FilterExtension is empty, so FixExtension leaves the name alone.
    FixExtension(FilterExtension(filterIndex), fileName);
}

void FixExtension(const QString& wanted, QString& fileName)
{
    if (wanted.isEmpty())
        return;
    // A dot in a folder's name is no extension.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // lastIndexOf gives -1 when the character is absent, so a name with neither a dot nor a slash
    // has no extension. "out.d/plot" has its dot at 3, before the slash at 5, so it has no
    // extension either and gets one appended.
    const QString extension = dot > slash ? fileName.mid(dot) : QString();
    // A trailing dot counts as the extension ".", which never matches, so "plot." becomes
    // "plot..emf".
    if (extension.isEmpty() || QString::compare(extension, wanted, Qt::CaseInsensitive) != 0)
        fileName += wanted;
}

void ExportBitmapPlot(const TScene& scene, TExportSize size, const QString& fileName)
{
    RenderSceneToFile(scene, size.Width, size.Height, TImageFormat::Bmp, fileName);
}

void TJpegImage::SaveToFile(const QString& fileName) const
{
    WriteFileAtomically(fileName, [&](QIODevice& out) { WriteJpeg(Picture_, out, CompressionQuality); });
}

void CreateJpegPlot(const TScene& scene, TExportSize size, TJpegImage& jpeg)
{
    jpeg.Assign(DrawAtSize(scene, size.Width, size.Height));
}

void ExportJpegPlot(const TScene& scene, TExportSize size, const QString& fileName)
{
    RenderSceneToFile(scene, size.Width, size.Height, TImageFormat::Jpeg, fileName);
}

void TMetafile::CopyPicture(const QImage& picture)
{
    // A picture that is already Width x Height is kept as it is; any other is cut or padded by
    // QImage::copy to the rectangle from (0, 0) of that size.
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

// Unlike the exports, this draws at the scene's own Width and Height with DrawPlot, without
// SceneAtSize or CheckRenderSize.
void CreateMetaPlot(const TScene& scene, TMetafile& metafile)
{
    metafile.Width = scene.Width;
    metafile.Height = scene.Height;
    TBitmap bitmap(metafile.Width, metafile.Height);
    DrawPlot(scene, bitmap);
    metafile.CopyPicture(bitmap.Image());
}

void ExportMetaPlot(const TScene& scene, TExportSize size, const QString& fileName)
{
    RenderSceneToFile(scene, size.Width, size.Height,
                      IsEnhancedMetafileName(fileName) ? TImageFormat::Emf : TImageFormat::Wmf, fileName);
}

TImageFormat ExportFormat(int filterIndex, const QString& fileName)
{
    const TExportType* t = SaveDialogType(filterIndex);
    if (!t)
        throw EUnsupportedFileType();
    // Both metafile types choose EMF or WMF by the name alone: the WMF type with "plot.emf" writes
    // EMF.
    if (t->Format == TImageFormat::Wmf || t->Format == TImageFormat::Emf)
        return IsEnhancedMetafileName(fileName) ? TImageFormat::Emf : TImageFormat::Wmf;
    return t->Format;
}

void ExportPlotFile(const TScene& scene, TExportSize size, int filterIndex, const QString& fileName)
{
    RenderSceneToFile(scene, size.Width, size.Height, ExportFormat(filterIndex, fileName), fileName);
}

void WriteSpectrumPicture(const TSpectrumView& view, TImageFormat format, QIODevice& out)
{
    // Vector formats check the size here because they bypass DrawAtSize; raster output comes from
    // SpectrumImage at the view's size, with no check in this function.
    if (IsVectorFormat(format)) {
        CheckRenderSize(view.Width, view.Height);
        WriteVectorPicture(
            view.Width, view.Height, format, [&](QPainter& p) { DrawSpectrumView(view, p); }, out);
        return;
    }
    WriteImage(SpectrumImage(view), format, out);
}

void SpectrumPictureToFile(const TSpectrumView& view, TImageFormat format, const QString& fileName)
{
    WriteFileAtomically(fileName, [&](QIODevice& out) { WriteSpectrumPicture(view, format, out); });
}

void WriteRenderedScene(const TScene& scene, int width, int height, TImageFormat format, QIODevice& out)
{
    if (IsVectorFormat(format)) {
        CheckRenderSize(width, height);
        WriteVectorPlot(SceneAtSize(scene, width, height), format, out);
        return;
    }
    WriteImage(DrawAtSize(scene, width, height), format, out);
}

void RenderSceneToFile(const TScene& scene, int width, int height, TImageFormat format, const QString& fileName)
{
    // The target is checked before the drawing starts.
    WriteFileAtomically(fileName, [&](QIODevice& out) { WriteRenderedScene(scene, width, height, format, out); });
}
