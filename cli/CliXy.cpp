#include "cli/CliXy.h"

#include "spectrum/FileNames.h"

#include <iterator>
#include <optional>

namespace {

// QByteArray::number writes '.' whatever the locale. A value that rounds to
// zero is written without its sign.
QByteArray Fixed(std::optional<double> v, int decimals)
{
    if (!v)
        return {};
    QByteArray text = QByteArray::number(*v, 'f', decimals);
    if (text.startsWith('-') && text.count('0') == text.size() - 2)
        text.remove(0, 1);
    return text;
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
