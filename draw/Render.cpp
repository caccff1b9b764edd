#include "draw/Render.h"

#include "cie/ColorStd.h"
#include "draw/Diagram.h"
#include "draw/Loci.h"
#include "draw/PointDrawing.h"
#include "scene/Scene.h"

#include <cmath>
#include <cstring>

void CreateBitmapPlot(const TScene& scene, TBitmap& bitmap)
{
    // Without a table every locus point is 0 / 0: say that, not the arithmetic.
    RequireObserver(scene.Observer);
    // Every pixel is drawn anew, so a bitmap that has the size already keeps its memory.
    if (bitmap.Width() != scene.Width || bitmap.Height() != scene.Height || scene.Width <= 0 || scene.Height <= 0)
        bitmap.SetSize(scene.Width, scene.Height);
    DrawPlot(scene, bitmap);
}

void DrawPlot(const TScene& scene, TBitmap& bitmap)
{
    DrawUndivided([&] {
        DrawDiagram(scene, bitmap);
        DrawPoints(scene, bitmap);
        bitmap.Canvas().Flush();
    });
}

void DrawDiagram(const TScene& scene, TBitmap& bitmap)
{
    DrawBlankFill(scene, bitmap);
    DrawOverFill(scene, bitmap);
    DrawLoci(scene, bitmap);
}

void DrawPlotAboveFill(const TScene& scene, TBitmap& bitmap)
{
    DrawOverFill(scene, bitmap);
    DrawLoci(scene, bitmap);
    DrawPoints(scene, bitmap);
}

void DrawPoints(const TScene& scene, TBitmap& bitmap)
{
    for (int p = 1; p <= scene.Points.Count; ++p)
        PlotCiePoint(bitmap.Canvas(), scene, scene.Points.List[p], p);
}

namespace {

void CopyBox(const TBitmap& from, TBitmap& to, const QRect& box)
{
    const std::size_t bytes = 3 * std::size_t(box.width());
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::memcpy(to.ScanLine(y) + 3 * box.left(), from.ConstScanLine(y) + 3 * box.left(), bytes);
}

} // namespace

const QImage& TPlotCache::Plot(const TScene& scene)
{
    TScene key = scene;
    key.Points = TCiePoints{};
    // The key holds the observer too, so another table draws anew.
    if (!Key_ || !(*Key_ == key)) {
        Key_.reset();
        CreateBitmapPlot(key, Diagram_);
        TCanvas& c = Diagram_.Canvas();
        Pen_ = c.Pen;
        Brush_ = c.Brush;
        Font_ = c.Font;
        PenPos_ = c.PenPos;
        Key_ = key;
        ++DiagramsDrawn_;
        if (Shown_.Width() != Diagram_.Width() || Shown_.Height() != Diagram_.Height())
            Shown_.SetSize(Diagram_.Width(), Diagram_.Height());
        if (Diagram_.Height() > 0)
            CopyBox(Diagram_, Shown_, QRect(0, 0, Diagram_.Width(), Diagram_.Height()));
    } else {
        // Only the last points' pixels differ from the diagram.
        for (const QRect& box : Touched_)
            if (!box.isEmpty())
                CopyBox(Diagram_, Shown_, box);
    }
    Touched_.clear();
    // The points go on as they would after the diagram itself.
    TCanvas& c = Shown_.Canvas();
    c.Pen = Pen_;
    c.Brush = Brush_;
    c.Font = Font_;
    c.PenPos = PenPos_;
    if (scene.Points.Count > 0) {
        c.TrackTouched(&Touched_);
        try {
            DrawUndivided([&] {
                DrawPoints(scene, Shown_);
                c.Flush();
            });
        } catch (...) {
            c.TrackTouched(nullptr);
            Key_.reset(); // what the points left half drawn is not known
            throw;
        }
        c.TrackTouched(nullptr);
    }
    return Shown_.Image();
}

namespace {

// The scene at the physical size of a screen with this ratio; at ratio 1, none.
std::optional<TScene> ShownScene(const TScene& scene, qreal& ratio)
{
    ratio = std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
    if (ratio == 1.0)
        return std::nullopt;
    return SceneAtSize(scene, int(std::lround(scene.Width * ratio)), int(std::lround(scene.Height * ratio)));
}

} // namespace

QImage RenderShownPlot(const TScene& scene, qreal devicePixelRatio)
{
    qreal ratio = devicePixelRatio;
    const std::optional<TScene> shown = ShownScene(scene, ratio);
    TBitmap bitmap;
    CreateBitmapPlot(shown ? *shown : scene, bitmap);
    QImage image = bitmap.Image();
    if (shown)
        image.setDevicePixelRatio(ratio);
    return image;
}

QImage RenderShownPlot(const TScene& scene, qreal devicePixelRatio, TPlotCache& cache)
{
    qreal ratio = devicePixelRatio;
    const std::optional<TScene> shown = ShownScene(scene, ratio);
    // Shares the cache's pixels, unless the ratio's mark makes it a copy.
    QImage image = cache.Plot(shown ? *shown : scene);
    if (shown)
        image.setDevicePixelRatio(ratio);
    return image;
}
