#pragma once
// Plot documents (.lumicor): a scene and the export size as JSON. Reading
// checks every value as the dialogs would have it and refuses the whole file
// at the first fault, naming the key, so a half-read document never reaches
// a plot. docs/FILE-FORMAT.md describes the keys.

#include "base/Errors.h"
#include "output/Export.h"
#include "scene/Scene.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

inline const QString DocumentFormat = QStringLiteral("lumicor-plot");
constexpr int DocumentVersion = 1;
// Without the dot, as the export table keeps its extensions.
inline const QString DocumentExtension = QStringLiteral("lumicor");
// Far beyond ten points with long labels; a larger file is no plot document.
constexpr qint64 MaxDocumentBytes = 4 * 1024 * 1024;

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
};

// Everything that a save writes; two scenes that give equal objects save the
// same document. The scene's size is not part of it.
QJsonObject DocumentObject(const TScene& scene, int exportWidth, int exportHeight);
// The document's text: "format" and "version" first, then the rest, indented.
QByteArray DocumentJson(const TScene& scene, int exportWidth, int exportHeight);
// Raises EDocumentError.
TPlotDocument ReadDocumentJson(const QByteArray& json);

// Written atomically, like an export.
void WriteDocumentFile(const QString& fileName, const TScene& scene, int exportWidth, int exportHeight);
// Raises EInOutError when the file cannot be read, EDocumentError when it is
// no document that this program can take.
TPlotDocument ReadDocumentFile(const QString& fileName);

// Appends ".lumicor" unless the name already ends with it, in any letter case
// (as an export appends its extension).
void FixDocumentExtension(QString& fileName);
