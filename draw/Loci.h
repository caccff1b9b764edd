#pragma once
// Overlays over the finished diagram, each behind its own option: the
// Planckian locus with labelled isotemperature lines, the daylight locus, and
// ticks and labels along the spectral locus. They are drawn after the fill,
// so the fill never sees them, and before the points.

#include "cie/Colorimetry.h"
#include "plot/Surface.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct TScene;

// The isotemperature lines drawn, in kelvin.
inline constexpr double IsotemperatureKelvins[] = {2000, 2500, 3000, 4000, 5000, 6500, 10000};
// How far they reach on either side of the Planckian locus, in Duv.
constexpr double IsotemperatureReach = 0.05;
// The daylight locus as drawn.
constexpr double DaylightLowest = 4000.0;
constexpr double DaylightHighest = 25000.0;

// CIE 15:2004, the chromaticity of daylight at a correlated colour
// temperature T: x_D = -4.6070e9 / T^3 + 2.9678e6 / T^2 + 0.09911e3 / T +
// 0.244063 from 4000 K to 7000 K, x_D = -2.0064e9 / T^3 + 1.9018e6 / T^2 +
// 0.24748e3 / T + 0.237040 from 7000 K to 25 000 K, and y_D = -3.000 x_D^2 +
// 2.870 x_D - 0.275. None outside 4000 K to 25 000 K.
std::optional<TChromaticity> DaylightXY(double kelvin);

// The ends of the isotemperature line at T: the Planckian point moved by -duv
// and +duv along the locus's normal on the 1960 scale (the line is straight in
// x, y too). First the end below the locus. None for an empty table.
std::optional<std::pair<TChromaticity, TChromaticity>> IsotemperatureLine(const TCmfSamples& cmf, double kelvin,
                                                                          double duv);

// One label of the overlays as drawn: its text and its text box in pixels.
struct TOverlayLabel {
    QString Text;
    QRectF Box;
};

// Draws the overlays that the scene's options ask for and returns the labels
// it wrote. A label is left out when it would leave the plot frame (so it
// never touches the axes) or cover another. The isotemperature lines end at
// the spectral locus where +-0.05 Duv would reach beyond it. The canvas's
// pen, brush and font are as they were afterwards.
std::vector<TOverlayLabel> DrawLoci(const TScene& scene, TBitmap& bitmap);
