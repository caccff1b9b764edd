/*
 * Builds the header and rows that xy prints. XyColumns gives the columns, and XyCells gives the
 * three plain cells. XyAllCells gives the eleven --all cells from a context that MakeXyAllContext
 * builds once from the 1931 table and every row reuses. The cell count must match XyColumns(true),
 * since TTableWriter::Row asserts it.
 */
#include "cli/CliXy.h"

#include "cie/ColorimetryText.h"

#include <optional>

std::vector<TTableColumn> XyColumns(bool all)
{
    // Only file and observer are text columns; the rest are numbers, so JSON writes them bare and
    // writes empty cells as null.
    std::vector<TTableColumn> columns{{QStringLiteral("file"), false}, {QStringLiteral("x"), true},
                                      {QStringLiteral("y"), true}};
    if (all) {
        for (const char* name : {"u'", "v'", "cct_K", "duv", "dominant_nm", "purity"})
            columns.push_back({QLatin1String(name), true});
        columns.push_back({QStringLiteral("observer"), false});
        columns.push_back({QStringLiteral("ansi_bin"), true});
    }
    return columns;
}

QStringList XyCells(const QString& name, double x, double y)
{
    // FixedText writes '.', whatever the locale.
    return {name, FixedText(x, 6), FixedText(y, 6)};
}

TXyAllContext MakeXyAllContext(const TObserver& cie1931, TObserverId observer, TWhitePoint white)
{
    TXyAllContext c;
    c.Observer = observer;
    c.Cie1931 = BuildColorimetry(cie1931);
    c.AnsiBins = AnsiQuadrangles(c.Cie1931.Cmf);
    c.White = white;
    return c;
}

QStringList XyAllCells(const QString& name, TChromaticity xy, TChromaticity cie1931, const TXyAllContext& context)
{
    // CCT, Duv, dominant wavelength and purity come from the 1931 chromaticity; u' and v' come
    // from xy of the context's observer.
    const TChromaticityValues v = DescribeChromaticity(context.Cie1931, cie1931.X, cie1931.Y, context.White);
    // u'v' may be undefined, as at x 1.5, y 0. Then both cells are left empty, as the tests show.
    const std::optional<TUv> uv = UvPrimeFromXy(xy.X, xy.Y);
    std::optional<double> u, vp;
    if (uv) {
        u = uv->U;
        vp = uv->V;
    }
    // The bin cell is empty when no quadrangle holds the point; otherwise it is the bin's number.
    const std::optional<int> bin = AnsiBinOf(context.AnsiBins, cie1931);
    return {
        name,
        FixedText(xy.X, 6),
        FixedText(xy.Y, 6),
        FixedText(u, 6),
        FixedText(vp, 6),
        FixedText(v.Cct.Kelvin, 1),
        FixedText(v.Cct.Duv, 5),
        FixedText(v.Dominant.Wavelength, 1),
        FixedText(v.Dominant.Purity, 4),
        ObserverKey(context.Observer),
        bin ? QString::number(*bin) : QString(),
    };
}
