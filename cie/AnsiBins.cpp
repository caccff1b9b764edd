#include "cie/AnsiBins.h"

#include <cmath>

namespace {

// ANSI C78.377-2017, table 1: target CCT and tolerance of each nominal CCT.
constexpr TAnsiBin Bins[] = {
    {2700, 2725, 145}, {3000, 3045, 175}, {3500, 3465, 245}, {4000, 3985, 275},
    {4500, 4503, 243}, {5000, 5028, 283}, {5700, 5665, 355}, {6500, 6530, 510},
};

double Cross(TChromaticity a, TChromaticity b, TChromaticity p)
{
    return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
}

// Inside a convex quadrangle or on its edge: p lies on the same side of every
// edge, or on one.
bool Inside(const TAnsiQuadrangle& q, TChromaticity p)
{
    bool left = false, right = false;
    for (std::size_t i = 0; i < q.Corners.size(); ++i) {
        const double c = Cross(q.Corners[i], q.Corners[(i + 1) % q.Corners.size()], p);
        left = left || c > 0.0;
        right = right || c < 0.0;
    }
    return !(left && right);
}

} // namespace

std::span<const TAnsiBin> AnsiBins()
{
    return Bins;
}

double AnsiTargetDuv(double kelvin)
{
    const double duv = 57700.0 / (kelvin * kelvin) - 44.6 / kelvin + 0.0085;
    return std::nearbyint(duv * 1000.0) / 1000.0 + 0.0; // no -0 for 2700 K
}

std::vector<TAnsiQuadrangle> AnsiQuadrangles(const TCmfSamples& cie1931)
{
    std::vector<TAnsiQuadrangle> out;
    for (const TAnsiBin& bin : Bins) {
        const double duv = AnsiTargetDuv(bin.TargetKelvin);
        const double low = bin.TargetKelvin - bin.ToleranceKelvin, high = bin.TargetKelvin + bin.ToleranceKelvin;
        const std::optional<TChromaticity> points[] = {
            XyFromCctDuv(cie1931, bin.TargetKelvin, duv),
            XyFromCctDuv(cie1931, low, duv - AnsiDuvTolerance),
            XyFromCctDuv(cie1931, low, duv + AnsiDuvTolerance),
            XyFromCctDuv(cie1931, high, duv + AnsiDuvTolerance),
            XyFromCctDuv(cie1931, high, duv - AnsiDuvTolerance),
        };
        TAnsiQuadrangle q;
        q.Nominal = bin.Nominal;
        for (std::size_t i = 0; i < std::size(points); ++i) {
            if (!points[i])
                return {};
            (i == 0 ? q.Centre : q.Corners[i - 1]) = *points[i];
        }
        out.push_back(q);
    }
    return out;
}

std::optional<int> AnsiBinOf(std::span<const TAnsiQuadrangle> quadrangles, TChromaticity xy)
{
    // In rising order, so the first that holds it is the lower of two.
    for (const TAnsiQuadrangle& q : quadrangles)
        if (Inside(q, xy))
            return q.Nominal;
    return std::nullopt;
}
