/*
 * Keeps up to MaxCiePoints chromaticity points in globals, with a 1-based count and the current
 * point, and draws one point with its label. The point editor fills NewCie, AppendNewCie copies it
 * to the next free position, and RemoveMarkedCie compacts the list after the delete dialog's
 * marks. PlotCiePoint sets the canvas from the axis line and plot font, maps shape and fill to a
 * symbol kind, then places the label by the label mode.
 */
#include "points/ciedata.h"

#include "app/DrawingState.h"
#include "options/plotoptions.h"
#include "plot/Errors.h"
#include "plot/MyPlot.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Start values of the next point to add; ResetCieData restores them along with the empty list.
TCieData StartCie()
{
    TCieData d;
    d.X = 0.31f;
    d.Y = 0.68f;
    d.Label = QStringLiteral("Sample");
    d.Shape = 1;
    d.Color = clRed;
    d.Size = 2;
    d.Filled = true;
    return d;
}

std::size_t Index(int position)
{
    // Positions are 1-based, and the range is checked before the subtraction, so even INT_MIN
    // never reaches position - 1.
    if (position < 1 || position > MaxCiePoints)
        throw std::out_of_range("point position " + std::to_string(position) + " is outside 1.."
                                + std::to_string(MaxCiePoints));
    return std::size_t(position - 1);
}

} // namespace

TCieList CieList;
int CieCount = 0;
int CurrentCie = 0;
bool ModifyMode = false;
TCieData NewCie = StartCie();

TCieData& TCieList::operator[](int position) { return Items_[Index(position)]; }

const TCieData& TCieList::operator[](int position) const { return Items_[Index(position)]; }

void ResetCieData()
{
    CieList = TCieList{};
    CieCount = 0;
    CurrentCie = 0;
    ModifyMode = false;
    NewCie = StartCie();
}

bool CieListFull() { return CieCount >= MaxCiePoints; }

void AppendNewCie()
{
    if (CieListFull())
        throw ELumicorError(QStringLiteral("The point list is full: at most %1 points").arg(MaxCiePoints));
    // The count rises first because positions start at 1: with 3 points the new one goes to
    // position 4, which also becomes current.
    ++CieCount;
    CieList[CieCount] = NewCie;
    CurrentCie = CieCount;
}

void ClearCie() { CieCount = 0; }

void RemoveMarkedCie(const std::vector<bool>& marks)
{
    // Kept points go to a scratch list first, so the order survives any marking.
    TCieList kept;
    int k = 0;
    for (int i = 1; i <= CieCount; ++i) {
        // A mark vector shorter than the list keeps every unmarked point past its end; marks[0] is
        // never read here.
        const bool marked = std::size_t(i) < marks.size() && marks[std::size_t(i)];
        if (!marked)
            kept[++k] = CieList[i];
    }
    for (int i = 1; i <= k; ++i)
        CieList[i] = kept[i];
    CieCount = k;
    // Current is clamped to the new count: current 5 with 3 kept becomes 3, and 0 when every point
    // goes.
    if (CurrentCie > CieCount)
        CurrentCie = CieCount;
}

int CieSymbolKind(int shape, bool filled)
{
    // Shapes 1 to 3 give 1, 3, 5 when filled and one more when open; shapes 4, 5 and 6 give 7, 8
    // and 9 either way, e.g. shape 4 filled is 4+2+1 and open is 4+2+1.
    int kind = shape;
    if (shape == 2)
        kind += 1;
    if (shape >= 3)
        kind += 2;
    if (!filled)
        kind += 1;
    if (filled && shape > 3)
        kind += 1;
    return kind;
}

void PlotCiePoint(TCanvas& canvas, const TCieData& point, int p)
{
    // Integer division: a width under 400 gives 0, so the pen is just the axis width and the font
    // size 0; 800 pixels doubles the font.
    const int k = PlotWidth / 400;
    canvas.Brush.Color = PlotBackColor;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = AxisLine.Color;
    canvas.Pen.Width = k + AxisLine.Width;
    canvas.Pen.Style = AxisLine.Style;
    canvas.Font = PlotFont;
    canvas.Font.Size = PlotFont.Size * k;

    const int kind = CieSymbolKind(point.Shape, point.Filled);
    PlotSymbol(canvas, TSymbolStyle{kind, point.Size, point.Color}, point.X, point.Y);

    switch (CurrentOptions.LabelMode) {
    case 0: return;
    case 1: {
        // Listed labels go in rows at 0.89 - 0.04p: p = 1 gives 0.85, p = 3 gives 0.77, each with
        // a size-2 symbol at x 0.55 and the text from 0.57, raised by d pixels.
        const double rowY = 0.89 - 0.04 * p;
        PlotSymbol(canvas, TSymbolStyle{kind, 2, point.Color}, 0.55, rowY);
        if (point.Label.isEmpty())
            return;
        const int d = int(std::nearbyint(0.018 * YScale));
        canvas.TextOut(WorldToPixelX(0.57), WorldToPixelY(rowY) - d, point.Label);
        return;
    }
    // Any mode other than 0 and 1 writes the label 4 sizes right of and above the point: size 2
    // gives 8 pixels each way.
    default:
        if (point.Label.isEmpty())
            return;
        canvas.TextOut(WorldToPixelX(point.X) + 4 * point.Size, WorldToPixelY(point.Y) - 4 * point.Size,
                       point.Label);
        return;
    }
}
