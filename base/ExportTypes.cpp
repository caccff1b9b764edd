/*
 * Keeps the one table of writable types, built once on first use, and looks a file's suffix up in
 * it. The suffix is compared case-insensitively with each row's extensions in table order. So
 * "Photo.JPEG" gives Jpeg, and a name without a known suffix gives nothing.
 */
#include "base/ExportTypes.h"

#include <QFileInfo>

const std::vector<TExportType>& ExportTypes()
{
    static const std::vector<TExportType> types = {
        {TImageFormat::Bmp, QStringLiteral("Bitmap file"), {QStringLiteral("bmp")}, true},
        {TImageFormat::Jpeg, QStringLiteral("JPEG file"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}, true},
        {TImageFormat::Wmf, QStringLiteral("Windows Metafile"), {QStringLiteral("wmf")}, true},
        {TImageFormat::Emf, QStringLiteral("Enhanced Windows Metafile"), {QStringLiteral("emf")}, true},
        {TImageFormat::Svg, QStringLiteral("Scalable Vector Graphics"), {QStringLiteral("svg")}, true},
        {TImageFormat::Pdf, QStringLiteral("PDF document"), {QStringLiteral("pdf")}, true},
        {TImageFormat::Png, QStringLiteral("PNG file"), {QStringLiteral("png")}, true},
    };
    return types;
}

std::optional<TImageFormat> ImageFormatFromFileName(const QString& fileName)
{
    // QFileInfo::suffix is the text after the last dot, so "a.tar.svg" gives "svg".
    const QString suffix = QFileInfo(fileName).suffix();
    for (const TExportType& t : ExportTypes())
        if (t.Extensions.contains(suffix, Qt::CaseInsensitive))
            return t.Format;
    return std::nullopt;
}
