#pragma once
// The published tables the colour science uses, compiled in from data/*.csv
// (see data/SOURCES.md for each table's publisher and licence).
#include <span>
#include <string_view>

struct TDataTable {
    std::string_view File; // the CSV file in data/ it was made from
    int FirstNm;           // spectral tables: the first row's wavelength; plain tables: 0
    int StepNm;            // spectral tables: the spacing of rows; plain tables: 0
    int Rows;
    int Columns; // spectral tables: the functions, the wavelength column left out
    const double* Values; // Rows × Columns, row after row
    const std::string_view* ColumnNames;

    double At(int row, int column) const { return Values[row * Columns + column]; }
    int Wavelength(int row) const { return FirstNm + row * StepNm; }
    int LastNm() const { return Wavelength(Rows - 1); }
    // The value at a whole wavelength; 0 outside the table or between its rows.
    double AtNm(int nm, int column) const;
    std::span<const std::string_view> Names() const { return {ColumnNames, std::size_t(Columns)}; }
};

namespace PublishedTables {
// Colour-matching functions x̄ ȳ z̄: CIE 1964 10° (360–830 nm, ISO/CIE 11664-1) and the
// CIE 2015 cone-fundamental-based 2° and 10° observers (390–830 nm, CIE 170-2:2015), 1 nm.
const TDataTable& Cie1964Observer10();
const TDataTable& Cie2015Observer2();
const TDataTable& Cie2015Observer10();
// The 14 test-colour samples TCS01…TCS14 of CIE 13.3-1995, 360–830 nm at 5 nm.
const TDataTable& Cie133TestSamples();
// The 99 colour evaluation samples CES01…CES99 of CIE 224:2017 and ANSI/IES TM-30-18 and later,
// 360–830 nm at 1 nm and at 5 nm.
const TDataTable& Ces99At1nm();
const TDataTable& Ces99At5nm();
// The daylight basis S0, S1, S2 of CIE 15:2018, 300–830 nm at 5 nm.
const TDataTable& DaylightBasis();
// The α-opic action spectra s_sc, s_mc, s_lc, s_rh, s_mel of CIE S 026/E:2018, 380–780 nm at 1 nm.
const TDataTable& AlphaOpicActionSpectra();
// Illuminants: F1…F12 (CIE 15:2018, 380–780 nm at 5 nm), D65 (ISO/CIE 11664-2, 360–830 nm at
// 1 nm) and the example white LED of CIE 224:2017's calculator (380–780 nm at 5 nm).
const TDataTable& FluorescentF1ToF12();
const TDataTable& D65();
const TDataTable& Cie224ExampleLed();
// MacAdam (1942), JOSA 32, 247: the 25 ellipses, one row each: x0, y0, then the observed
// and the calculated semi-axes (×1000, one step) and angle of a from the x axis in degrees.
const TDataTable& MacAdamEllipses();
} // namespace PublishedTables
