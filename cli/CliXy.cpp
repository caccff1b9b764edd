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

TXyAllContext MakeXyAllContext(const TObserver& cie1931, TObserverId observer, TWhitePoint white)
{
    TXyAllContext c;
    c.Observer = observer;
    c.Cie1931 = BuildColorimetry(cie1931);
    c.AnsiBins = AnsiQuadrangles(c.Cie1931.Cmf);
    c.White = white;
    return c;
}

QByteArray XyAllHeader()
{
    return "file\tx\ty\tu'\tv'\tcct_K\tduv\tdominant_nm\tpurity\tobserver\tansi_bin\n";
}

QByteArray XyAllRow(const QString& name, TChromaticity xy, TChromaticity cie1931, const TXyAllContext& context)
{
    const TChromaticityValues v = DescribeChromaticity(context.Cie1931, cie1931.X, cie1931.Y, context.White);
    const std::optional<TUv> uv = UvPrimeFromXy(xy.X, xy.Y);
    std::optional<double> u, vp;
    if (uv) {
        u = uv->U;
        vp = uv->V;
    }
    const std::optional<int> bin = AnsiBinOf(context.AnsiBins, cie1931);
    const QByteArray fields[] = {
        EscapedName(name),
        Fixed(xy.X, 6),
        Fixed(xy.Y, 6),
        Fixed(u, 6),
        Fixed(vp, 6),
        Fixed(v.Cct.Kelvin, 1),
        Fixed(v.Cct.Duv, 5),
        Fixed(v.Dominant.Wavelength, 1),
        Fixed(v.Dominant.Purity, 4),
        ObserverKey(context.Observer).toLatin1(),
        bin ? QByteArray::number(*bin) : QByteArray(),
    };
    QByteArray row = fields[0];
    for (std::size_t i = 1; i < std::size(fields); ++i)
        row += '\t' + fields[i];
    return row + '\n';
}
