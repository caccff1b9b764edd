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
inline const QString CmfFileName = QStringLiteral("cmf1931.dat");

extern std::array<TCmfRecord, CmfTableSize> CmfTable;

// A table value that is not finite, or negative beyond rounding. Message
// names the file; Detail is the same text without it.
class ECmfValueError : public ELumicorError {
public:
    ECmfValueError(const QString& path, const QString& detail);
    QString Detail;
};

// Where "cmf1931.dat" is looked for, in order: the working folder, the
// program's folder, the data folder of the install that holds the program
// (share/lumicor beside its bin).
QStringList CmfSearchFolders();
// The first "cmf1931.dat" of those folders; empty when there is none.
QString FindCmfFile();

// Fills CmfTable from the first "cmf1931.dat" found. Raises EInOutError
// ("File not found: cmf1931.dat (looked in ...)" when there is none).
void LoadCmf();
// Raises EInOutError (the texts of RaiseIoError; a pipe or FIFO is read to
// its end) or ECmfValueError; a file that fails leaves the table as it was.
// The name may hold the escapes of DecodeFileName.
void LoadCmfFrom(const QString& path);
// Back to all zero, as before the first load.
void ClearCmf();

// Copies the first entry of that wavelength; leaves rec as it was when none matches.
void GetCmf(int wavelength, TCmfRecord& rec);
// Chromaticity of light of one wavelength. Raises EInvalidOp when the entry sums to zero.
void GetLocusXY(int wavelength, float& x, float& y);
// The same from a record at hand.
void LocusXYOf(const TCmfRecord& r, float& x, float& y);
