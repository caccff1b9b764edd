/*
 * Writes every field of a plot options record to its start-up default, so a record in any earlier
 * state comes out the same.
 */
#include "scene/PlotOptions.h"

void SetDefault(TPlotOptions& o)
{
    o.Title = QStringLiteral("CIE 1931 Plot");
    o.XCaption = QStringLiteral("CIE X");
    o.YCaption = QStringLiteral("CIE Y");
    o.TitleColor = clWhite;
    o.AxisColor = clRed;
    o.BackColor = clBlack;
    o.PlotColor = clRed;
    // The font is reset first, so fields not named below take TFont's own defaults instead of
    // keeping old values.
    o.Font = TFont{};
    o.Font.Name = QStringLiteral("Arial");
    o.Font.Size = 8;
    o.Font.Bold = true;
    o.Font.Color = clRed;
    o.Font.Charset = 1;
    o.ShowTitle = false;
    o.HideGrid = false;
    o.FullColor = false;
    o.GamutOnly = false;
    o.LabelMode = 1;
    o.PlanckianLocus = false;
    o.DaylightLocus = false;
    o.WavelengthLabels = false;
}
