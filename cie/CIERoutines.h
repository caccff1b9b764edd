#pragma once
// The CIE 1931 2-degree colour-matching functions, 360 to 830 nm at 1 nm, and
// the chromaticity of single wavelengths.

#include <QString>

#include <array>
#include <cstdint>

struct TCmfRecord {
    std::int32_t Wavelength = 0;
    float XBar = 0.0f;
    float YBar = 0.0f;
    float ZBar = 0.0f;
};
static_assert(sizeof(TCmfRecord) == 16);

constexpr int CmfTableSize = 471;
inline const QString CmfFileName = QStringLiteral("cmf1931.dat");

extern std::array<TCmfRecord, CmfTableSize> CmfTable;

// Fills CmfTable from "cmf1931.dat" in the working directory. Raises
// EInOutError ("File not found", "File access denied", "I/O error %d").
void LoadCmf();
void LoadCmfFrom(const QString& path);
// Back to all zero, as before the first load.
void ClearCmf();

// Copies the first entry of that wavelength; leaves rec as it was when none matches.
void GetCmf(int wavelength, TCmfRecord& rec);
// Chromaticity of light of one wavelength. Raises EInvalidOp when the entry sums to zero.
void GetLocusXY(int wavelength, float& x, float& y);
