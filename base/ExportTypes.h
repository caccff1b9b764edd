#pragma once
// The file types the programs write, apart from the writers themselves, so
// that lumicor-cli reads its options without QtGui.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The sides of an export, in pixels.
constexpr int StartExportSide = 400;
constexpr int MinExportSide = 200;
constexpr int MaxExportSide = 2200;

// The export size in pixels; the image size dialog keeps it in 200..2200.
struct TExportSize {
    int Width = StartExportSide;
    int Height = StartExportSide;
    bool operator==(const TExportSize&) const = default;
};
// The limit of every render to a file; the save dialog's sizes lie within it.
constexpr int MaxRenderSide = 10000;

// Svg and Pdf are vector pictures of a scene (output/VectorFile.h), never of an image.
enum class TImageFormat { Bmp, Jpeg, Wmf, Emf, Png, Svg, Pdf };

// Every file type that the program writes, in one table: the save dialog's
// filter and extensions, the command-line tool's output types and the writer.
struct TExportType {
    TImageFormat Format;
    QString Description; // "Bitmap file"
    QStringList Extensions; // without the dot; the first is the one that an export appends and the save dialog shows
    bool InSaveDialog; // the desktop program offers it
};
const std::vector<TExportType>& ExportTypes();

// The type that a file name asks for (any type of the table, any letter case).
std::optional<TImageFormat> ImageFormatFromFileName(const QString& fileName);
