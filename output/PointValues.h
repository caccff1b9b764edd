#pragma once
// The table of every point's colorimetric values that the "Point Values"
// window shows, copies and saves.

#include "cie/Colorimetry.h"
#include "scene/CiePoints.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Label, x, y, u', v', CCT (K), Duv, dominant wavelength (nm), purity.
QStringList PointValuesHeader();
// One row per point, in list order, as ValueTexts writes the numbers; an empty
// cell where a value is not defined.
std::vector<QStringList> PointValuesRows(const TCiePoints& points, const TColorimetry& colorimetry, TWhitePoint white,
                                         const QString& decimalSeparator);
// The header and the rows, tab-separated, each line ending in '\n'. A tab or
// line end within a cell becomes a blank, so that every line keeps its cells.
QString TabSeparated(const QStringList& header, const std::vector<QStringList>& rows);
// The table as CSV (RFC 4180, UTF-8, CRLF): header
// "label,x,y,u',v',cct_K,duv,dominant_nm,purity" and the numbers as
// lumicor-cli xy --all writes them ('.' decimal point, 6 decimals for x, y,
// u', v', 1 for CCT, 5 for Duv, 1 for the wavelength, 4 for purity).
QByteArray PointValuesCsv(const TCiePoints& points, const TColorimetry& colorimetry, TWhitePoint white);
// Writes the CSV so that a failed write leaves no partial file and keeps the
// old one; raises EInOutError with the system's reason.
void SavePointValuesCsv(const QString& fileName, const TCiePoints& points, const TColorimetry& colorimetry,
                        TWhitePoint white);
