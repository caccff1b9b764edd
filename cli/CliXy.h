#pragma once
// The lines that lumicor-cli xy prints.

#include "cie/AnsiBins.h"
#include "cie/Colorimetry.h"
#include "cie/Observers.h"

#include <QByteArray>
#include <QString>

// The name's own bytes, with tab, CR, LF and backslash escaped so that each
// line keeps its tab-separated fields.
QByteArray EscapedName(const QString& file);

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

// xy --all: the header row, with its line end.
QByteArray XyAllHeader();
// xy --all: one row, with its line end: the escaped name, then x, y, u', v'
// (6 decimals) of the context's observer, CCT in K (1), Duv (5), dominant
// wavelength in nm (1) and purity (4) of the 1931 chromaticity, the
// observer's key and the ANSI bin's nominal CCT; tab-separated with '.'
// whatever the locale, an empty field where a value is not defined.
QByteArray XyAllRow(const QString& name, TChromaticity xy, TChromaticity cie1931, const TXyAllContext& context);
