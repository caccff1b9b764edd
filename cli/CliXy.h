#pragma once
// The lines that lumicor-cli xy prints.

#include "cie/Colorimetry.h"

#include <QByteArray>
#include <QString>

// The name's own bytes, with tab, CR, LF and backslash escaped so that each
// line keeps its tab-separated fields.
QByteArray EscapedName(const QString& file);

// xy --all: the header row, with its line end.
QByteArray XyAllHeader();
// xy --all: one row, with its line end: the escaped name, then x, y, u', v'
// (6 decimals), CCT in K (1), Duv (5), dominant wavelength in nm (1) and
// purity (4), tab-separated with '.' whatever the locale; an empty field where
// a value is not defined.
QByteArray XyAllRow(const QString& name, double x, double y, const TColorimetry& colorimetry, TWhitePoint white);
