#pragma once
// The rows that lumicor-cli xy prints, as cells for the table writer.

#include "cie/AnsiBins.h"
#include "cie/Colorimetry.h"
#include "cie/Observers.h"
#include "cli/CliTable.h"

#include <QString>
#include <QStringList>

#include <vector>

// The columns of xy: file, x and y; with --all also u', v', cct_K, duv,
// dominant_nm, purity, observer and ansi_bin.
std::vector<TTableColumn> XyColumns(bool all);

// One spectrum's cells: its name, then x and y with 6 decimals, '.' whatever the locale.
QStringList XyCells(const QString& name, double x, double y);
// What xy --all weighs each chromaticity with besides the spectrum: CCT,
// Duv, dominant wavelength, purity and the ANSI bin are those of the CIE 1931
// 2° chromaticity whatever the observer of x and y.
struct TXyAllContext {
    TObserverId Observer = TObserverId::Cie1931_2; // of x, y, u', v'
    TColorimetry Cie1931;
    std::vector<TAnsiQuadrangle> AnsiBins;
    TWhitePoint White = TWhitePoint::E;
};
TXyAllContext MakeXyAllContext(const TObserver& cie1931, TObserverId observer, TWhitePoint white);

// xy --all: the name, then x, y, u', v' (6 decimals) of the context's
// observer, CCT in K (1), Duv (5), dominant wavelength in nm (1) and purity
// (4) of the 1931 chromaticity, the observer's key and the ANSI bin's nominal
// CCT; an empty cell where a value is not defined.
QStringList XyAllCells(const QString& name, TChromaticity xy, TChromaticity cie1931, const TXyAllContext& context);
