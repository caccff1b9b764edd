/*
 * Builds the point table three ways from the same values for each point: rows of display texts in
 * a given decimal separator, those rows as tab-separated text, and CSV with fixed decimals, which
 * SavePointValuesCsv writes through WriteFileAtomically. Points are read from List[1] to
 * List[Count].
 */
#include "output/PointValues.h"

#include "base/CsvField.h"
#include "base/Errors.h"
#include "cie/ColorimetryText.h"
#include "output/ImageFile.h"

namespace {

// The point's float x and y are widened to double before DescribeChromaticity works out every
// value relative to white.
TChromaticityValues ValuesOf(const TCieData& p, const TColorimetry& c, TWhitePoint white)
{
    return DescribeChromaticity(c, double(p.X), double(p.Y), white);
}

} // namespace

QStringList PointValuesHeader()
{
    return {QStringLiteral("Label"),   QStringLiteral("x"),
            QStringLiteral("y"),       QStringLiteral("u\u2032"),
            QStringLiteral("v\u2032"), QStringLiteral("CCT (K)"),
            QStringLiteral("Duv"),     QStringLiteral("Dominant wavelength (nm)"),
            QStringLiteral("Purity")};
}

std::vector<QStringList> PointValuesRows(const TCiePoints& points, const TColorimetry& colorimetry, TWhitePoint white,
                                         const QString& decimalSeparator)
{
    std::vector<QStringList> rows;
    // The list is read from 1 to Count inclusive; a Count of 0 gives no rows.
    for (int i = 1; i <= points.Count; ++i) {
        const TCieData& p = points.List[i];
        const TValueTexts t = ValueTexts(ValuesOf(p, colorimetry, white), decimalSeparator);
        // Nine cells, in the order of PointValuesHeader.
        rows.push_back({p.Label, t.X, t.Y, t.U, t.V, t.Cct, t.Duv, t.Dominant, t.Purity});
    }
    return rows;
}

QString TabSeparated(const QStringList& header, const std::vector<QStringList>& rows)
{
    // The cells come by value, so blanking a tab, CR or LF changes only the copy: "tab\there"
    // becomes "tab here" and the line keeps its nine cells.
    auto line = [](QStringList cells) {
        for (QString& cell : cells) {
            cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
            cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
            cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        // Every line ends in '\n', the last one too.
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QString text = line(header);
    for (const QStringList& row : rows)
        text += line(row);
    return text;
}

QByteArray PointValuesCsv(const TCiePoints& points, const TColorimetry& colorimetry, TWhitePoint white)
{
    QByteArray csv = "label,x,y,u',v',cct_K,duv,dominant_nm,purity\r\n";
    for (int i = 1; i <= points.Count; ++i) {
        const TCieData& p = points.List[i];
        const TChromaticityValues v = ValuesOf(p, colorimetry, white);
        // These stay unset when UvPrime has no value, so FixedText is given no number for u' or
        // v'.
        std::optional<double> u, vp;
        if (v.UvPrime) {
            u = v.UvPrime->U;
            vp = v.UvPrime->V;
        }
        const QString fields[] = {FixedText(v.X, 6),
                                  FixedText(v.Y, 6),
                                  FixedText(u, 6),
                                  FixedText(vp, 6),
                                  FixedText(v.Cct.Kelvin, 1),
                                  FixedText(v.Cct.Duv, 5),
                                  FixedText(v.Dominant.Wavelength, 1),
                                  FixedText(v.Dominant.Purity, 4)};
        // The label goes through CsvField as UTF-8, which quotes it when it holds a comma or a
        // quote; the numbers are appended after ',' as Latin-1.
        csv += CsvField(p.Label.toUtf8());
        for (const QString& f : fields)
            csv += ',' + f.toLatin1();
        csv += "\r\n";
    }
    return csv;
}

void SavePointValuesCsv(const QString& fileName, const TCiePoints& points, const TColorimetry& colorimetry,
                        TWhitePoint white)
{
    // The whole text is built before the file is touched, so the write callback only copies bytes.
    const QByteArray csv = PointValuesCsv(points, colorimetry, white);
    WriteFileAtomically(fileName, [&](QIODevice& out) { WriteBytes(out, csv); });
}
