#pragma once
// The CIE 1931 2-degree colour-matching functions, 360 to 830 nm at 1 nm, and
// the chromaticity of single wavelengths.

#include "plot/Errors.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct TCmfRecord {
    std::int32_t Wavelength = 0;
    float XBar = 0.0f;
    float YBar = 0.0f;
    float ZBar = 0.0f;
    bool operator==(const TCmfRecord&) const = default;
};
static_assert(sizeof(TCmfRecord) == 16);

constexpr int CmfTableSize = 471;
constexpr int CmfFirstWavelength = 360;
inline const QString CmfFileName = QStringLiteral("cmf1931.dat");

extern std::array<TCmfRecord, CmfTableSize> CmfTable;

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

// The file the table was last loaded from, as it was named; empty while none is.
QString LoadedCmfPath();
// True for a table in the working folder, when that folder is neither the
// program's nor the installed data folder: one that stands in for the
// installed table, unasked, and is named wherever the table is used.
bool IsWorkingFolderTable(const QString& path);

// Fills CmfTable from the first "cmf1931.dat" found. Raises EInOutError
// ("File not found: cmf1931.dat (looked in ...)" when there is none).
void LoadCmf();
// Raises EInOutError (the texts of RaiseIoError; a pipe or FIFO is read to
// its end) or ECmfValueError; a file that fails leaves the table as it was.
// The name may hold the escapes of DecodeFileName.
void LoadCmfFrom(const QString& path);
// Back to all zero, as before the first load, and no path.
void ClearCmf();

// Raises ELumicorError ("No colour-matching table is loaded (cmf1931.dat):
// ...") while the table is all zero, as before the first load: every
// chromaticity would be 0 / 0.
void RequireCmfTable();

// Copies the first entry of that wavelength; leaves rec as it was when none matches.
void GetCmf(int wavelength, TCmfRecord& rec);
// Chromaticity of light of one wavelength. Raises EInvalidOp when the entry sums to zero.
void GetLocusXY(int wavelength, float& x, float& y);
// The same from a record at hand.
void LocusXYOf(const TCmfRecord& r, float& x, float& y);
