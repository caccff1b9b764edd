/*
 * Exposes the compiled-in tables through accessors that return references to objects defined in
 * the included data file. Because that file is included inside an anonymous namespace, only these
 * accessors reach the tables. AtNm maps a whole wavelength onto a row of a spectral table.
 */
#include "PublishedTables.h"

namespace {
#include "PublishedTables.inc"
} // namespace

double TDataTable::AtNm(int nm, int column) const
{
    // Plain tables have StepNm 0 and get 0 here instead of a division by zero. Example with
    // FirstNm 360 and StepNm 5: 372 leaves remainder 2 and gives 0, while 375 reads row 3.
    if (StepNm <= 0 || nm < FirstNm || nm > LastNm() || (nm - FirstNm) % StepNm != 0)
        return 0.0;
    return At((nm - FirstNm) / StepNm, column);
}

namespace PublishedTables {
const TDataTable& Cie1964Observer10() { return Cie1964Observer10Table; }
const TDataTable& Cie2015Observer2() { return Cie2015Observer2Table; }
const TDataTable& Cie2015Observer10() { return Cie2015Observer10Table; }
const TDataTable& Cie133TestSamples() { return Cie133TestSamplesTable; }
const TDataTable& Ces99At1nm() { return Ces99At1nmTable; }
const TDataTable& Ces99At5nm() { return Ces99At5nmTable; }
const TDataTable& DaylightBasis() { return DaylightBasisTable; }
const TDataTable& AlphaOpicActionSpectra() { return AlphaOpicActionSpectraTable; }
const TDataTable& FluorescentF1ToF12() { return FluorescentF1ToF12Table; }
const TDataTable& D65() { return D65Table; }
const TDataTable& Cie224ExampleLed() { return Cie224ExampleLedTable; }
const TDataTable& MacAdamEllipses() { return MacAdamEllipsesTable; }
} // namespace PublishedTables
