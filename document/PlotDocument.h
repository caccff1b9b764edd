#pragma once
// Plot documents (.lumicor): a scene and the export size as JSON. Reading
// checks every value as the dialogs would have it and refuses the whole file
// at the first fault, naming the key, so a half-read document never reaches
// a plot. docs/FILE-FORMAT.md describes the keys.

#include "base/Errors.h"
#include "output/Export.h"
#include "scene/Scene.h"
#include "scene/SpectrumPoint.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <span>
#include <vector>

inline const QString DocumentFormat = QStringLiteral("lumicor-plot");
constexpr int DocumentVersion = 1;
// Without the dot, as the export table keeps its extensions.
inline const QString DocumentExtension = QStringLiteral("lumicor");
// Room for a hundred spectra of a few thousand rows each beside the points;
// a larger file is no plot document.
constexpr qint64 MaxDocumentBytes = 64 * 1024 * 1024;

// A document that cannot be read. Key is the faulty value's place
// ("points[2].size"), empty when the text is no JSON object at all; Line is
// known only where the text is no JSON, FileName only from ReadDocumentFile.
class EDocumentError : public EFileError {
public:
    EDocumentError(const QString& key, const QString& detail, int line = 0);
    QString Key;
};

struct TPlotDocument {
    // The start state with the document's options (applied to the drawing
    // state), standard and points; its size is 0 x 0 until a caller gives one.
    TScene Scene;
    int ExportWidth = StartExportSide;
    int ExportHeight = StartExportSide;
    // The spectrum that point i came from at Spectra[i - 1], one for each
    // point; empty for a typed point and for every point of an older file.
    std::vector<TSpectrumRef> Spectra;
};

// Everything that a save writes; two scenes that give equal objects save the
// same document. The scene's size is not part of it. spectra[i - 1] is the
// spectrum that point i came from (rows and all); a point past its end or
// with an empty one is a typed point.
QJsonObject DocumentObject(const TScene& scene, int exportWidth, int exportHeight,
                           std::span<const TSpectrumRef> spectra = {});
// The document's text: "format" and "version" first, then the rest, indented
// (a spectrum's row on one line).
QByteArray DocumentJson(const TScene& scene, int exportWidth, int exportHeight,
                        std::span<const TSpectrumRef> spectra = {});
// Raises EDocumentError.
TPlotDocument ReadDocumentJson(const QByteArray& json);

// Written atomically, like an export.
void WriteDocumentFile(const QString& fileName, const TScene& scene, int exportWidth, int exportHeight,
                       std::span<const TSpectrumRef> spectra = {});
// Raises EInOutError when the file cannot be read, EDocumentError when it is
// no document that this program can take.
TPlotDocument ReadDocumentFile(const QString& fileName);

// Appends ".lumicor" unless the name already ends with it, in any letter case
// (as an export appends its extension).
void FixDocumentExtension(QString& fileName);
