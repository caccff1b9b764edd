#pragma once
// A scene: everything that decides one picture of the plot, as one value. It
// can be copied (export and print draw a copy at their own size), compared and
// drawn anywhere; drawing reads nothing else.

#include "base/Color.h"
#include "cie/ChromaticityPlane.h"
#include "cie/ColorStd.h"
#include "cie/Observer.h"
#include "cie/Observers.h"
#include "cie/Standards.h"
#include "plot/PlotLayer.h"
#include "plot/Surface.h"
#include "scene/CiePoints.h"
#include "scene/PlotOptions.h"

struct TLineStyle {
    int Width = 0;
    TPenStyle Style = TPenStyle::Solid;
    TColor Color = 0;
    bool operator==(const TLineStyle&) const = default;
};

// What every drawing reads besides the options: two line styles, the
// background, the font and the marker style.
struct TDrawingState {
    TLineStyle AxisLine;
    TLineStyle PlotLine;
    TColor PlotBackColor = 0;
    TFont PlotFont;
    TSymbolStyle PrimaryMarker;
    bool operator==(const TDrawingState&) const = default;
};

struct TScene {
    int Width = 0; // the size being drawn, in pixels
    int Height = 0;
    TDrawingState Drawing;
    TPlotOptions Options; // all zero until the options get their defaults
    TColorStd Standard = NTSCStd; // the primaries in force: all that the drawing reads of the standard
    TStandardId StandardId = TStandardId::NTSC; // which one the user chose
    TCustomGamut CustomGamut; // the user's own, kept while another one is in force
    TChromaticityPlane Plane; // where each chromaticity lies on the plot
    TPlotFrame Frame;
    TCiePoints Points;
    // The colour-matching functions of the locus, fill, loci and sums: none
    // until a table is loaded, and drawing refuses to start without one.
    // Shared and immutable: scenes holding the same one compare equal.
    TObserverPtr Observer;
    // Which standard observer Observer is: x, y, the locus and the sums are
    // that observer's, and the axis captions say so.
    TObserverId ObserverId = TObserverId::Cie1931_2;
    bool operator==(const TScene&) const = default;
};

// The start values that the main window's creation sets, in its order: colour
// standard NTSC, axes and captions, drawing state, frame, font and marker.
// Size, options and points are left as they are.
void SetStartState(TScene& scene);
// Puts a standard in force: a named one's primaries, or the scene's own gamut
// for Custom.
void SelectStandard(TScene& scene, TStandardId id);
// Keeps the gamut as the scene's own and puts it in force; raises EGamutError
// for one that CheckGamut refuses, and then changes nothing.
void SelectCustomGamut(TScene& scene, const TCustomGamut& gamut);
// Copies the options into the drawing state and the axis captions (which
// gain the observer's mark, ObserverCaptionSuffix).
void SetPlotOptions(TScene& scene);
// Puts an observer in force: its table (the loaded 1931 one for 1931 2°) and
// its axis captions. The points stay where they are: the plot model moves
// those that came from spectra.
void SelectObserver(TScene& scene, TObserverId id, const TObserverPtr& cie1931);
// The observer that CCT, Duv and dominant wavelength of the scene's points are
// computed with: its own when that is the 1931 2°; none under another, whose
// chromaticities have no 1931 values.
TObserverPtr ColorimetryObserver(const TScene& scene);

// The scene as the program has it right after start-up with the options'
// defaults: start state, default options applied, no points.
TScene DefaultScene(int width, int height);

// The same scene at another size.
TScene SceneAtSize(const TScene& scene, int width, int height);

// Where the scene's frame lands at the scene's size.
TViewport SceneViewport(const TScene& scene);

// Where a chromaticity lies on the scene's picture: the scene's plane, then the view.
QPoint ChromaticityPixel(const TScene& scene, const TViewport& view, TChromaticity c);
