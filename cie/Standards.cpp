#include "cie/Standards.h"

#include <cmath>

namespace {

const TNamedStandard Named[] = {
    {TStandardId::EBU, "EBU", "ebu", &EBUStd},
    {TStandardId::NTSC, "NTSC", "ntsc", &NTSCStd},
    {TStandardId::PalSecam, "PAL-SECAM", "pal-secam", &PalSecamStd},
    {TStandardId::SMPTE, "SMPTE", "smpte", &SMPTEStd},
    {TStandardId::Rec709, "Rec.709 / sRGB", "rec709", &Rec709Std},
    {TStandardId::DciP3, "DCI-P3", "dci-p3", &DciP3Std},
    {TStandardId::DisplayP3, "Display P3", "display-p3", &DisplayP3Std},
    {TStandardId::Rec2020, "Rec.2020", "rec2020", &Rec2020Std},
    {TStandardId::AdobeRgb, "Adobe RGB", "adobe-rgb", &AdobeRgbStd},
};

// Below this twice the triangle's area is what rounding the corners to floats
// can leave of three points on one line.
constexpr double CollinearLimit = 1e-7;
// The white point's share of each primary must clear rounding as well.
constexpr double ShareLimit = 1e-7;

// Twice the signed area of the primaries' triangle.
double DoubledArea(const TColorStd& s)
{
    const double xR = s.RedX, yR = s.RedY, xG = s.GreenX, yG = s.GreenY, xB = s.BlueX, yB = s.BlueY;
    return xR * (yG - yB) - xG * (yR - yB) + xB * (yR - yG);
}

// How much of each primary mixes to the white point, summing to 1: the white
// point's barycentric coordinates in the triangle.
std::array<double, 3> WhiteShares(const TColorStd& s, double area)
{
    const double xR = s.RedX, yR = s.RedY, xG = s.GreenX, yG = s.GreenY, xB = s.BlueX, yB = s.BlueY;
    const double xW = s.WhiteX, yW = s.WhiteY;
    return {(xW * (yG - yB) - xG * (yW - yB) + xB * (yW - yG)) / area,
            (xR * (yW - yB) - xW * (yR - yB) + xB * (yR - yW)) / area,
            (xR * (yG - yW) - xG * (yR - yW) + xW * (yR - yG)) / area};
}

} // namespace

std::span<const TNamedStandard> NamedStandards()
{
    return Named;
}

std::optional<TNamedStandard> NamedStandard(TStandardId id)
{
    for (const TNamedStandard& n : Named)
        if (n.Id == id)
            return n;
    return std::nullopt;
}

std::optional<TStandardId> StandardOfKey(const QString& key)
{
    for (const TNamedStandard& n : Named)
        if (key == QLatin1String(n.Key))
            return n.Id;
    if (key == QLatin1String("custom"))
        return TStandardId::Custom;
    return std::nullopt;
}

void CheckGamut(const TColorStd& s)
{
    const double area = DoubledArea(s);
    if (!(std::fabs(area) >= CollinearLimit)) // NaN too
        throw EGamutError(QStringLiteral("The three primaries lie on one line"));
    for (double share : WhiteShares(s, area))
        if (!(share >= ShareLimit))
            throw EGamutError(QStringLiteral("The white point must lie inside the triangle of the primaries"));
    if (!(s.WhiteY > 0.0f))
        throw EGamutError(QStringLiteral("The white point's y must be above 0"));
}

TMatrix3 RgbToXyzMatrix(const TColorStd& s)
{
    CheckGamut(s);
    const std::array<double, 3> share = WhiteShares(s, DoubledArea(s));
    const double x[3] = {s.RedX, s.GreenX, s.BlueX};
    const double y[3] = {s.RedY, s.GreenY, s.BlueY};
    TMatrix3 m{};
    for (int i = 0; i < 3; ++i) {
        // Each primary scaled so that the three add up to the white point at Y = 1.
        const double scale = share[std::size_t(i)] / double(s.WhiteY);
        m[0][std::size_t(i)] = scale * x[i];
        m[1][std::size_t(i)] = scale * y[i];
        m[2][std::size_t(i)] = scale * (1.0 - x[i] - y[i]);
    }
    return m;
}
