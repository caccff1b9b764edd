#pragma once
// Loading the CIE 1931 2-degree colour-matching functions from cmf1931.dat:
// 471 little-endian records (int32 wavelength, float x̄ ȳ z̄) at 360 to 830 nm.

#include "base/Errors.h"
#include "cie/Observer.h"

#include <QString>
#include <QStringList>

// The shape of cmf1931.dat.
constexpr int CmfTableSize = 471;
constexpr int CmfFirstWavelength = 360;
inline const QString CmfFileName = QStringLiteral("cmf1931.dat");
// The name of the observer it holds.
inline const QString Cie1931Name = QStringLiteral("CIE 1931 2°");

// A table that is not 471 records at 360, 361 ... 830 nm, or a value that is
// not finite, negative beyond rounding or above 2.5. Message names the file;
// Detail is the same text without it. A table of records has no lines.
class ECmfValueError : public EFileError {
public:
    ECmfValueError(const QString& path, const QString& detail);
};

// Where "cmf1931.dat" is looked for, in order: the working folder, the
// program's folder, the data folder of the install that holds the program
// (share/lumicor beside its bin).
QStringList CmfSearchFolders();
// The first "cmf1931.dat" of those folders; empty when there is none.
QString FindCmfFile();

// True for a table in the working folder, when that folder is neither the
// program's nor the installed data folder: one that stands in for the
// installed table, unasked, and is named wherever the table is used.
bool IsWorkingFolderTable(const QString& path);

// The observer of the first "cmf1931.dat" found. Raises EInOutError ("File
// not found: cmf1931.dat (looked in ...)" when there is none).
TObserverPtr LoadCmf();
// The observer of that file, its path as named. Raises EInOutError (the texts
// of RaiseIoError; a pipe or FIFO is read to its end) or ECmfValueError. The
// values are the file's 32-bit ones, widened exactly. The name may hold the
// escapes of DecodeFileName.
TObserverPtr LoadCmfFrom(const QString& path);
