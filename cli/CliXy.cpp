#include "cli/CliXy.h"

#include "base/FileNames.h"
#include "cie/ColorimetryText.h"

#include <iterator>
#include <optional>

namespace {

// '.' whatever the locale.
QByteArray Fixed(std::optional<double> v, int decimals)
{
    return FixedText(v, decimals).toLatin1();
}

} // namespace

QByteArray EscapedName(const QString& file)
{
    QByteArray out;
    for (const char c : EncodeFileName(file)) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

QByteArray XyAllHeader()
{
    return "file\tx\ty\tu'\tv'\tcct_K\tduv\tdominant_nm\tpurity\n";
}

QByteArray XyAllRow(const QString& name, double x, double y, const TColorimetry& colorimetry, TWhitePoint white)
{
    const TChromaticityValues v = DescribeChromaticity(colorimetry, x, y, white);
    std::optional<double> u, vp;
    if (v.UvPrime) {
        u = v.UvPrime->U;
        vp = v.UvPrime->V;
    }
    const QByteArray fields[] = {
        EscapedName(name),
        Fixed(x, 6),
        Fixed(y, 6),
        Fixed(u, 6),
        Fixed(vp, 6),
        Fixed(v.Cct.Kelvin, 1),
        Fixed(v.Cct.Duv, 5),
        Fixed(v.Dominant.Wavelength, 1),
        Fixed(v.Dominant.Purity, 4),
    };
    QByteArray row = fields[0];
    for (std::size_t i = 1; i < std::size(fields); ++i)
        row += '\t' + fields[i];
    return row + '\n';
}
