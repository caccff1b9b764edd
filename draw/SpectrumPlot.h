#pragma once
// Drawing of the spectrum panel's picture (scene/SpectrumView.h): white
// ground, axes in nm and relative power, the visible spectrum's colours under
// the wavelength axis, a line for each spectrum in its point's colour.

#include "scene/SpectrumView.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

// Where the curves lie on the picture: the area inside the axes, and the
// wavelengths and power at its edges.
struct TSpectrumFrame {
    QRectF Area;
    double First = 360.0;
    double Last = 830.0;
    double Top = 1.0; // power at the top edge; the bottom is 0
    double FontPixels = 12.0;

    double Wavelength(double px) const { return First + (px - Area.left()) * (Last - First) / Area.width(); }
    double Px(double nm) const { return Area.left() + (nm - First) * Area.width() / (Last - First); }
    double Py(double power) const { return Area.bottom() - power * Area.height() / Top; }
};

TSpectrumFrame SpectrumFrameOf(const TSpectrumView& view);

// Draws the view on a painter whose units are the view's pixels (a raster
// image, SVG or PDF).
void DrawSpectrumView(const TSpectrumView& view, QPainter& painter);

// The view as an image of its size in the drawing surface's format (24-bit).
// Raises ELumicorError for a size outside 1..MaxRenderSide.
QImage SpectrumImage(const TSpectrumView& view);

// The colour of light of one wavelength on a screen (sRGB primaries), brightest
// where the observer sees it best; black outside the observer's range.
TColor WavelengthColor(const TObserver& observer, double nm);
