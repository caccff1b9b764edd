#pragma once
// The rows that lumicor-cli xy prints, as cells for the table writer.

#include "cie/Colorimetry.h"
#include "cli/CliTable.h"

#include <QString>
#include <QStringList>

#include <vector>

// The columns of xy: file, x and y; with --all also u', v', cct_K, duv,
// dominant_nm and purity.
std::vector<TTableColumn> XyColumns(bool all);

// One spectrum's cells: its name, then x and y with 6 decimals, '.' whatever the locale.
QStringList XyCells(const QString& name, double x, double y);
// xy --all: the name, then x, y, u', v' (6 decimals), CCT in K (1), Duv (5),
// dominant wavelength in nm (1) and purity (4); an empty cell where a value is
// not defined.
QStringList XyAllCells(const QString& name, double x, double y, const TColorimetry& colorimetry, TWhitePoint white);
