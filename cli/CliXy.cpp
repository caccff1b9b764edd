#include "cli/CliXy.h"

#include "cie/ColorimetryText.h"

#include <optional>

std::vector<TTableColumn> XyColumns(bool all)
{
    std::vector<TTableColumn> columns{{QStringLiteral("file"), false}, {QStringLiteral("x"), true},
                                      {QStringLiteral("y"), true}};
    if (all)
        for (const char* name : {"u'", "v'", "cct_K", "duv", "dominant_nm", "purity"})
            columns.push_back({QLatin1String(name), true});
    return columns;
}

QStringList XyCells(const QString& name, double x, double y)
{
    // FixedText writes '.', whatever the locale.
    return {name, FixedText(x, 6), FixedText(y, 6)};
}

QStringList XyAllCells(const QString& name, double x, double y, const TColorimetry& colorimetry, TWhitePoint white)
{
    const TChromaticityValues v = DescribeChromaticity(colorimetry, x, y, white);
    std::optional<double> u, vp;
    if (v.UvPrime) {
        u = v.UvPrime->U;
        vp = v.UvPrime->V;
    }
    return {
        name,
        FixedText(x, 6),
        FixedText(y, 6),
        FixedText(u, 6),
        FixedText(vp, 6),
        FixedText(v.Cct.Kelvin, 1),
        FixedText(v.Cct.Duv, 5),
        FixedText(v.Dominant.Wavelength, 1),
        FixedText(v.Dominant.Purity, 4),
    };
}
