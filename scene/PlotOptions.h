#pragma once
// The plot options record. The options dialog edits the current scene's in
// place; the drawing reads the fill and label modes straight from a scene's.

#include "base/Color.h"
#include "plot/Surface.h"

#include <QString>

#include <cstdint>

struct TPlotOptions {
    QString Title;
    QString XCaption;
    QString YCaption;
    TColor TitleColor = 0;
    TColor AxisColor = 0;
    TColor BackColor = 0;
    TColor PlotColor = 0;
    TFont Font;
    bool ShowTitle = false;
    bool HideGrid = false;
    bool FullColor = false;
    bool GamutOnly = false;
    std::uint8_t LabelMode = 0; // 0 hidden, 1 list, 2 attached
    // Overlays drawn over the diagram after its fill; all off by default.
    bool PlanckianLocus = false;
    bool DaylightLocus = false;
    bool WavelengthLabels = false;
    bool operator==(const TPlotOptions&) const = default;
};

// The defaults: "CIE 1931 Plot", "CIE X", "CIE Y", white title, red axis and
// plot, black background, Arial 8 pt bold red, labels as a list, no loci or
// wavelength labels over the diagram. The program's start model
// (StartModel) has them.
void SetDefault(TPlotOptions& o);
