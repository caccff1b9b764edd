#include "draw/Loci.h"

#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "draw/GamutFill.h"
#include "plot/PlotLayer.h"
#include "scene/Scene.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

// Wavelengths with a tick, and those of them with a label.
constexpr int FirstTick = 460;
constexpr int LastTick = 620;
constexpr int TickStep = 10;
constexpr int LabelStep = 20;

// The curves are drawn through points evenly spaced in mired (1e6 / T), in
// which the loci are about evenly curved: the Planckian from 1000 K (1000
// mired) to infinity (0 mired), the daylight locus from 250 to 40 mired.
constexpr int CurvePoints = 200;
constexpr int DaylightPoints = 105;

// What every overlay needs: the scene, where the frame lies, and the size of
// things relative to a 400-pixel plot.
struct TOverlay {
    const TScene& Scene;
    TViewport View;
    double Scale; // plot width / 400
    TCanvas& Canvas;

    QPointF Pixel(TChromaticity p) const { return QPointF(ChromaticityPixel(Scene, View, p)); }
    int Pixels(double atFourHundred) const { return std::max(1, int(std::lround(atFourHundred * Scale))); }
};

void Line(TCanvas& canvas, QPointF a, QPointF b)
{
    DrawLine(canvas, int(std::lround(a.x())), int(std::lround(a.y())), int(std::lround(b.x())),
             int(std::lround(b.y())));
}

// The display colour of a chromaticity under the scene's standard, as the
// locus outline and the markers show it.
TColor DisplayColor(const TScene& scene, TChromaticity p)
{
    const float x = float(p.X), y = float(p.Y);
    float R, G, B;
    XYZtoRGB(scene.Standard, x, y, float(1.0 - x - y), R, G, B);
    std::uint8_t r, g, b;
    ScreenRGB(R, G, B, r, g, b);
    return RGBColor(r, g, b);
}

struct TSegment {
    TChromaticity From, To;
    int Width;
};

// Lines in the locus colour: each in the display colour of its chromaticity,
// as the spectral locus shows on the plain diagram. Over a fill, where that
// colour is the fill's own, a dark edge in LocusColor keeps them apart; the
// edges go first, so that no edge cuts into a neighbour's line.
void LocusLines(const TOverlay& o, const std::vector<TSegment>& segments)
{
    TCanvas& c = o.Canvas;
    c.Pen.Style = TPenStyle::Solid;
    if (o.Scene.Options.FullColor || o.Scene.Options.GamutOnly) {
        c.Pen.Color = LocusColor;
        for (const TSegment& s : segments) {
            c.Pen.Width = s.Width + 2;
            Line(c, o.Pixel(s.From), o.Pixel(s.To));
        }
    }
    for (const TSegment& s : segments) {
        c.Pen.Color = DisplayColor(o.Scene, {(s.From.X + s.To.X) / 2, (s.From.Y + s.To.Y) / 2});
        c.Pen.Width = s.Width;
        Line(c, o.Pixel(s.From), o.Pixel(s.To));
    }
}

// Where labels may go: inside the frame, clear of its edges and the axes'
// pen, and clear of each other.
class TLabelPlacer {
public:
    explicit TLabelPlacer(const TOverlay& o)
        : O_(o)
    {
        const double margin = o.Scene.Width / 400 + o.Scene.Drawing.AxisLine.Width + 1;
        Area_ = QRectF(QPointF(o.View.PixLeft + margin, o.View.PixTop + margin),
                       QPointF(o.View.PixRight - margin, o.View.PixBottom - margin));
    }

    bool Inside(QPointF p) const { return Area_.contains(p); }

    // Writes the text beside the point `from` in the first direction (unit
    // vectors in pixels) whose box has room: the box's side that faces the
    // direction touches the point. False when none has.
    bool Write(const QString& text, std::initializer_list<std::pair<QPointF, QPointF>> fromAndTowards)
    {
        TCanvas& c = O_.Canvas;
        const double w = c.TextWidth(text), h = c.TextHeight(text);
        for (const auto& [from, n] : fromAndTowards) {
            const double half = (std::fabs(n.x()) * w + std::fabs(n.y()) * h) / 2.0;
            const QPointF centre = from + n * half;
            const QPointF corner(std::round(centre.x() - w / 2.0), std::round(centre.y() - h / 2.0));
            const QRectF box(corner, QSizeF(w, h));
            if (!Area_.contains(box) || std::any_of(Placed_.begin(), Placed_.end(), [&](const TOverlayLabel& l) {
                    return l.Box.intersects(box);
                }))
                continue;
            c.TextOut(int(corner.x()), int(corner.y()), text);
            Placed_.push_back({text, box});
            return true;
        }
        return false;
    }
    const std::vector<TOverlayLabel>& Placed() const { return Placed_; }

private:
    const TOverlay& O_;
    QRectF Area_;
    std::vector<TOverlayLabel> Placed_;
};

QPointF Unit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0.0 ? v / length : QPointF();
}

// The isotemperature lines as drawn: within the spectral locus, since beyond
// it lie no colours (above the locus at low temperatures).
std::vector<std::pair<TChromaticity, TChromaticity>> Isotherms(const TCmfSamples& cmf, const TLocusSamples& locus)
{
    std::vector<std::pair<TChromaticity, TChromaticity>> lines;
    for (const double kelvin : IsotemperatureKelvins) {
        const auto ends = IsotemperatureLine(cmf, kelvin, IsotemperatureReach);
        const std::optional<TChromaticity> on = PlanckianXY(cmf, kelvin);
        if (!ends || !on)
            return {};
        auto within = [&](TChromaticity end) {
            // Purity from the Planckian point: beyond 1 lies outside.
            const std::optional<double> purity = DominantWavelength(locus, *on, end).Purity;
            if (!purity || *purity <= 1.0)
                return end;
            return TChromaticity{on->X + (end.X - on->X) / *purity, on->Y + (end.Y - on->Y) / *purity};
        };
        lines.push_back({within(ends->first), within(ends->second)});
    }
    return lines;
}

void DrawPlanckian(const TOverlay& o, const TCmfSamples& cmf,
                   const std::vector<std::pair<TChromaticity, TChromaticity>>& isotherms)
{
    const int width = o.Scene.Width / 400 + o.Scene.Drawing.PlotLine.Width;
    std::vector<TSegment> segments;
    std::optional<TChromaticity> last;
    for (int i = 0; i <= CurvePoints; ++i) {
        const double mired = 1e6 / CctLowest * (CurvePoints - i) / CurvePoints;
        const std::optional<TChromaticity> p = PlanckianXY(cmf, i < CurvePoints ? 1e6 / mired : INFINITY);
        if (!p)
            return;
        if (last)
            segments.push_back({*last, *p, width});
        last = p;
    }
    for (const auto& [below, above] : isotherms)
        segments.push_back({below, above, std::max(1, width - 1)});
    LocusLines(o, segments);
}

// Each line's temperature beyond its upper end, where the lines fan out, or
// beside it; else beyond its lower end.
void LabelIsotherms(const TOverlay& o, TLabelPlacer& placer,
                    const std::vector<std::pair<TChromaticity, TChromaticity>>& isotherms)
{
    const double gap = o.Pixels(3);
    for (std::size_t i = 0; i < isotherms.size(); ++i) {
        const QPointF low = o.Pixel(isotherms[i].first), high = o.Pixel(isotherms[i].second);
        const QPointF up = Unit(high - low);
        const QPointF side(up.x() >= 0.0 ? 1.0 : -1.0, 0.0);
        placer.Write(QStringLiteral("%1 K").arg(IsotemperatureKelvins[i], 0, 'f', 0),
                     {{high + up * gap, up}, {high + side * gap, side}, {low - up * gap, -up}});
    }
}

void DrawDaylight(const TOverlay& o)
{
    std::vector<QPointF> points;
    const double first = 1e6 / DaylightLowest, last = 1e6 / DaylightHighest;
    for (int i = 0; i <= DaylightPoints; ++i) {
        const double kelvin = 1e6 / (first + (last - first) * i / DaylightPoints);
        if (const std::optional<TChromaticity> p = DaylightXY(kelvin))
            points.push_back(o.Pixel(*p));
    }

    // Dashed, so that it stays apart from the Planckian locus a pixel or two away.
    TCanvas& c = o.Canvas;
    c.Pen.Color = o.Scene.Drawing.PlotLine.Color;
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Width = std::max(1, o.Scene.Width / 400 + o.Scene.Drawing.PlotLine.Width - 1);
    const double dash = o.Pixels(6), space = o.Pixels(4);
    double into = 0.0; // how far along the current dash or space
    bool drawing = true;
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPointF from = points[i - 1];
        const QPointF to = points[i];
        double left = QLineF(from, to).length();
        while (left > 0.0) {
            const double step = std::min(left, (drawing ? dash : space) - into);
            const QPointF next = from + (to - from) * (step / left);
            if (drawing)
                Line(c, from, next);
            from = next;
            left -= step;
            into += step;
            if (into >= (drawing ? dash : space)) {
                into = 0.0;
                drawing = !drawing;
            }
        }
    }
}

// Chromaticity of one wavelength: a record's own where the observer has one,
// between its neighbours' values elsewhere in its range; none outside it or
// where the values sum to zero.
std::optional<TChromaticity> LocusXY(const TObserver& observer, int nm)
{
    if (!observer.Covers(nm))
        return std::nullopt;
    TCmfRecord r{nm, 0.0, 0.0, 0.0};
    if (const TCmfRecord* own = observer.At(nm)) {
        r = *own;
    } else {
        const TCmfValues v = observer.Interpolated(nm);
        r = {nm, v.XBar, v.YBar, v.ZBar};
    }
    if (!(r.XBar + r.YBar + r.ZBar > 0.0))
        return std::nullopt;
    float x, y;
    LocusXYOf(r, x, y);
    return TChromaticity{x, y};
}

void DrawWavelengths(const TOverlay& o, TLabelPlacer& placer)
{
    TCanvas& c = o.Canvas;
    c.Pen.Color = o.Scene.Drawing.AxisLine.Color;
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Width = o.Scene.Width / 400 + o.Scene.Drawing.AxisLine.Width;
    const double edge = (o.Scene.Width / 400 + o.Scene.Drawing.PlotLine.Width) / 2.0;
    const double length = o.Pixels(5);
    const double gap = o.Pixels(2);
    const QPointF white = o.Pixel(WhitePointXY(TWhitePoint::E));

    const TObserver& observer = *o.Scene.Observer;
    for (int nm = FirstTick; nm <= LastTick; nm += TickStep) {
        const std::optional<TChromaticity> at = LocusXY(observer, nm);
        const std::optional<TChromaticity> near = LocusXY(observer, nm - 2), far = LocusXY(observer, nm + 2);
        if (!at || !near || !far)
            continue;
        const QPointF p = o.Pixel(*at);
        // Outward: across the tangent, which comes from the neighbours'
        // chromaticities turned into pixels, away from the white point.
        const TPlanePoint before = o.Scene.Plane.ToWorld(*near);
        const TPlanePoint after = o.Scene.Plane.ToWorld(*far);
        QPointF n = Unit(QPointF((before.Y - after.Y) * o.View.YScale, (before.X - after.X) * o.View.XScale));
        if (QPointF::dotProduct(n, p - white) < 0.0)
            n = -n;
        // A tick that would cross the axes is left out, and its label goes inside.
        const QPointF tip = p + n * (edge + length);
        const bool tick = placer.Inside(tip);
        if (tick)
            Line(c, p + n * edge, tip);
        if ((nm - FirstTick) % LabelStep != 0)
            continue;
        const QPointF inside = p - n * (edge + gap);
        if (tick)
            placer.Write(QString::number(nm), {{tip + n * gap, n}, {inside, -n}});
        else
            placer.Write(QString::number(nm), {{inside, -n}});
    }

    // The ends, where the locus turns too sharply for a tick: beside the point,
    // on the first side with room.
    const double s = 1.0 / std::sqrt(2.0);
    const double away = edge + gap;
    // Beside the end's point, away along the first direction that has room.
    const auto end = [&](int nm, QPointF a, QPointF b, QPointF third) {
        const std::optional<TChromaticity> xy = LocusXY(observer, nm);
        if (!xy)
            return;
        const QPointF at = o.Pixel(*xy);
        placer.Write(QString::number(nm), {{at + a * away, a}, {at + b * away, b}, {at + third * away, third}});
    };
    // The violet end at 380 nm, or the observer's first wavelength above it.
    end(std::max(380, observer.First()), QPointF(-1, 0), QPointF(-s, -s), QPointF(0, -1));
    end(700, QPointF(1, 0), QPointF(s, -s), QPointF(s, s));
    end(observer.Last(), QPointF(1, 0), QPointF(s, s), QPointF(0, 1));
}

} // namespace

std::optional<TChromaticity> DaylightXY(double kelvin)
{
    if (!(kelvin >= DaylightLowest && kelvin <= DaylightHighest))
        return std::nullopt;
    const double t = kelvin, t2 = t * t, t3 = t2 * t;
    const double x = kelvin <= 7000.0 ? -4.6070e9 / t3 + 2.9678e6 / t2 + 0.09911e3 / t + 0.244063
                                      : -2.0064e9 / t3 + 1.9018e6 / t2 + 0.24748e3 / t + 0.237040;
    return TChromaticity{x, -3.000 * x * x + 2.870 * x - 0.275};
}

std::optional<std::pair<TChromaticity, TChromaticity>> IsotemperatureLine(const TCmfSamples& cmf, double kelvin,
                                                                          double duv)
{
    const std::optional<TChromaticity> below = XyFromCctDuv(cmf, kelvin, -duv);
    const std::optional<TChromaticity> above = XyFromCctDuv(cmf, kelvin, duv);
    if (!below || !above)
        return std::nullopt;
    return std::pair{*below, *above};
}

std::vector<TOverlayLabel> DrawLoci(const TScene& scene, TBitmap& bitmap)
{
    const TPlotOptions& options = scene.Options;
    if (!options.PlanckianLocus && !options.DaylightLocus && !options.WavelengthLabels)
        return {};
    if (scene.Width <= 0 || scene.Height <= 0)
        return {};
    TCanvas& canvas = bitmap.Canvas();
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    const TFont font = canvas.Font;

    const TOverlay o{scene, SceneViewport(scene), scene.Width / 400.0, canvas};
    // Labels in the axes' font, over whatever lies beneath.
    canvas.Font = scene.Drawing.PlotFont;
    canvas.Font.Size = scene.Drawing.PlotFont.Size * scene.Width / 400;
    canvas.Brush.Style = TBrushStyle::Clear;
    TLabelPlacer placer(o);

    const TObserver& observer = RequireObserver(scene.Observer);
    const TCmfSamples cmf = CmfSamples(observer);
    std::vector<std::pair<TChromaticity, TChromaticity>> isotherms;
    if (options.PlanckianLocus)
        isotherms = Isotherms(cmf, LocusSamples(observer));
    if (options.DaylightLocus)
        DrawDaylight(o);
    if (options.PlanckianLocus)
        DrawPlanckian(o, cmf, isotherms);
    // The wavelengths first: they have fewer places to go.
    if (options.WavelengthLabels)
        DrawWavelengths(o, placer);
    if (options.PlanckianLocus)
        LabelIsotherms(o, placer, isotherms);

    canvas.Pen = pen;
    canvas.Brush = brush;
    canvas.Font = font;
    return placer.Placed();
}
