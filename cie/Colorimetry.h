#pragma once
// The numbers that lighting engineers read beside x and y: the uniform
// chromaticity scales, correlated colour temperature with Duv, and dominant
// wavelength with excitation purity. Pure functions of their arguments; what
// they need of the colour-matching table is read once into a TColorimetry.

#include "cie/Locus.h"
#include "cie/Observer.h"

#include <optional>
#include <span>
#include <vector>

struct TUv {
    double U = 0.0;
    double V = 0.0;
};

// CIE 1976 UCS (CIE 15:2004): u' = 4x / (-2x + 12y + 3),
// v' = 9y / (-2x + 12y + 3). None where the denominator is zero.
std::optional<TUv> UvPrimeFromXy(double x, double y);
// CIE 1960 UCS (CIE 15:2004): u = u', v = 2/3 v'. The scale on which
// CCT and Duv are defined.
std::optional<TUv> Uv1960FromXy(double x, double y);
// The inverse of the 1960 scale: x = 3u / (2u - 8v + 4), y = 2v / (2u - 8v + 4).
std::optional<TChromaticity> XyFromUv1960(TUv uv);

// Second radiation constant c2 (ITS-90, as CIE 15:2004 uses it), m K.
constexpr double PlanckC2 = 1.4388e-2;

// CCT is given from 1000 K to 100 000 K and within 0.05 of the Planckian
// locus (ANSI C78.377 and Ohno 2014 use the same bound).
constexpr double CctLowest = 1000.0;
constexpr double CctHighest = 100000.0;
constexpr double DuvLimit = 0.05;

// The colour-matching values of the observer's records, in order.
struct TCmfSamples {
    std::vector<double> Wavelength; // nm
    std::vector<double> XBar, YBar, ZBar;
};
TCmfSamples CmfSamples(const TObserver& observer);

// Chromaticity of a Planckian radiator, M(lambda, T) = lambda^-5 / (exp(c2 /
// (lambda T)) - 1), weighted with the samples at their equal steps. An
// infinite T gives the limit, lambda^-4. None when the sums vanish (an empty
// table).
std::optional<TChromaticity> PlanckianXY(const TCmfSamples& cmf, double kelvin);

// The Planckian locus on the 1960 scale at temperatures spaced by a constant
// ratio, a little beyond 1000 K to 100 000 K so that both ends have neighbours.
struct TPlanckianTable {
    std::vector<double> Kelvin;
    std::vector<double> U;
    std::vector<double> V;
};
TPlanckianTable BuildPlanckianTable(const TCmfSamples& cmf);

struct TCct {
    // The temperature of the closest point of the Planckian locus; none when it
    // lies outside 1000 to 100 000 K or when |Duv| exceeds 0.05.
    std::optional<double> Kelvin;
    // Signed distance from the locus on the 1960 scale, positive above it (on
    // the green side); none when the closest point lies outside 1000 to
    // 100 000 K.
    std::optional<double> Duv;
};

// CCT and Duv by Ohno's combined method (Y. Ohno, "Practical use and
// calculation of CCT and Duv", LEUKOS 10(1), 2014, 47-55): the nearest table
// entry m, then the triangular solution through entries m-1 and m+1 for
// |Duv| < 0.002, else the parabolic one through m-1, m, m+1. The table is
// fine enough (0.1 % steps) to need no correction factor.
TCct CctFromUv(const TPlanckianTable& table, TUv uv);
TCct CctFromXy(const TPlanckianTable& table, double x, double y);

// The chromaticity at a temperature and Duv, the inverse of CctFromUv: the
// Planckian point at T moved by duv along the locus's normal on the 1960
// scale, positive to the green side. The normal is taken between T and
// 1.0001 T. None for an empty table.
std::optional<TChromaticity> XyFromCctDuv(const TCmfSamples& cmf, double kelvin, double duv);

// The white points that dominant wavelength and purity are measured from.
enum class TWhitePoint { E, D65 };
// E: (1/3, 1/3). D65: (0.31272, 0.32903), the 2-degree values of CIE 15:2004.
TChromaticity WhitePointXY(TWhitePoint white);

// The spectral locus of the observer's range in double precision; a record
// that sums to zero is left out.
struct TLocusSamples {
    std::vector<double> Wavelength;
    std::vector<TChromaticity> Xy;
};
TLocusSamples LocusSamples(const TObserver& observer);

struct TDominant {
    // nm; negative for the complementary wavelength of a colour on the purple
    // side. None for the white point itself or a white outside the locus.
    std::optional<double> Wavelength;
    // Distance white to colour over distance white to the locus (or to the
    // purple line on the purple side).
    std::optional<double> Purity;
};

// CIE 15:2004: the line from the white point through the colour meets
// the spectral locus (straight between the 1 nm samples) at the dominant
// wavelength; when it meets the purple line instead, the line's other
// direction gives the complementary wavelength.
// A colour on the locus from about 699 nm to the observer's end (830 nm for
// the 1931 table), where it is one point,
// has the first of them, purity 1, never a complementary wavelength.
TDominant DominantWavelength(const TLocusSamples& locus, TChromaticity white, TChromaticity colour);

// Below this purity DescribeChromaticity gives no dominant wavelength and no
// purity: the white itself, within the precision of its published values.
constexpr double LeastPurity = 5e-4;

// What one loaded table gives: built once, then used for any number of points.
struct TColorimetry {
    TCmfSamples Cmf;
    TPlanckianTable Planckian;
    TLocusSamples Locus;
};
TColorimetry BuildColorimetry(const TObserver& observer);

// Every number of one chromaticity.
struct TChromaticityValues {
    double X = 0.0;
    double Y = 0.0;
    std::optional<TUv> UvPrime;
    TCct Cct;
    // No light has a chromaticity outside the locus: it has no dominant
    // wavelength and no purity (the line from the white would give one above 1).
    bool OutsideLocus = false;
    TDominant Dominant;
};
TChromaticityValues DescribeChromaticity(const TColorimetry& c, double x, double y, TWhitePoint white);
