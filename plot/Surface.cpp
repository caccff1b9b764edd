#include "plot/Surface.h"

#include "base/Errors.h"
#include "plot/VectorTwin.h"

#include <QFontMetrics>
#include <QPen>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <span>
#include <utility>

#include <sys/mman.h>

namespace {

// A large bitmap in memory of its own that the kernel may back with 2 MiB
// pages: a 2200 x 2200 plot then costs a handful of page faults where 4 KiB
// pages cost thousands, more than the drawing of its background. Null where
// that memory cannot be had; the caller then takes Qt's own.
struct TMapping {
    void* Base;
    std::size_t Length;
};

void Unmap(void* info)
{
    const auto* m = static_cast<TMapping*>(info);
    munmap(m->Base, m->Length);
    delete m;
}

QImage LargePageImage(int width, int height)
{
    constexpr std::size_t page = std::size_t(2) << 20;
    const qsizetype bytesPerLine = (3 * qsizetype(width) + 3) & ~qsizetype(3); // as QImage pads its rows
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    if (bytes < 2 * page)
        return {};
    const std::size_t length = bytes + page; // room to start on a page boundary
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return {};
    auto* start = reinterpret_cast<uchar*>((reinterpret_cast<std::uintptr_t>(base) + page - 1) & ~(page - 1));
    madvise(start, bytes, MADV_HUGEPAGE); // a hint: without it the pages are small
    auto* mapping = new TMapping{base, length};
    QImage img(start, width, height, bytesPerLine, QImage::Format_BGR888, Unmap, mapping);
    if (img.isNull())
        Unmap(mapping);
    return img;
}
// What a font of size 0 gets, as the Windows font mapper would give its default.
constexpr int DefaultFontPixels = 16;

// Only the start of a line may need more than 64 bits: its first visible step
// can lie far along a line with far-off ends.
__extension__ typedef __int128 TWide;

// floor(a / b) for b > 0.
TWide FloorDiv(TWide a, TWide b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Runs on, off, on, ... of a dashed one-pixel pen; none for a solid one.
std::span<const int> DashRuns(TPenStyle style)
{
    static constexpr int dash[] = {4, 2};
    static constexpr int dot[] = {1, 2};
    static constexpr int dashDot[] = {4, 2, 1, 2};
    static constexpr int dashDotDot[] = {4, 2, 1, 2, 1, 2};
    switch (style) {
    case TPenStyle::Dash: return dash;
    case TPenStyle::Dot: return dot;
    case TPenStyle::DashDot: return dashDot;
    case TPenStyle::DashDotDot: return dashDotDot;
    default: return {};
    }
}

bool DashOn(std::span<const int> runs, std::int64_t step)
{
    if (runs.empty())
        return true;
    int period = 0;
    for (int r : runs)
        period += r;
    int at = int(step % period);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (at < runs[k])
            return k % 2 == 0;
        at -= runs[k];
    }
    return true;
}
} // namespace

int FontPixelHeight(int points)
{
    if (points <= 0)
        return DefaultFontPixels;
    // MulDiv(points, 96, 72): rounds halves away from zero.
    return int(std::lround(points * 96.0 / 72.0));
}

QFont ToQFont(const TFont& font)
{
    QFont q(font.Name);
    q.setPixelSize(FontPixelHeight(font.Size));
    q.setBold(font.Bold);
    q.setItalic(font.Italic);
    q.setUnderline(font.Underline);
    q.setStrikeOut(font.StrikeOut);
    return q;
}

TFont FromQFont(const QFont& q, TColor color)
{
    TFont f;
    f.Name = q.family();
    f.Size = q.pointSize() > 0 ? q.pointSize() : int(std::lround(q.pixelSize() * 72.0 / 96.0));
    f.Bold = q.bold();
    f.Italic = q.italic();
    f.Underline = q.underline();
    f.StrikeOut = q.strikeOut();
    f.Color = color;
    return f;
}

namespace {

// Work for a thread of Qt's pool: its error is kept for the caller, who waits.
class THandedWork {
public:
    explicit THandedWork(std::function<void()> work)
        : Work_(std::move(work))
    {
    }

    // What the pool runs.
    std::function<void()> Task()
    {
        return [this] {
            try {
                Work_();
            } catch (...) {
                Error_ = std::current_exception();
            }
            Done_.release();
        };
    }

    void Wait() { Done_.acquire(); }
    void RethrowError() const
    {
        if (Error_)
            std::rethrow_exception(Error_);
    }

private:
    std::function<void()> Work_;
    std::exception_ptr Error_;
    QSemaphore Done_;
};

} // namespace

namespace {

// Text taller than this many pixels Qt's raster engine fills from the
// letters' outlines; smaller text it draws from ready-made letters
// (QPaintEngineEx::shouldDrawCachedGlyphs, QT_MAX_CACHED_GLYPH_SIZE).
int CachedGlyphLimit()
{
    // Read once, as Qt reads it.
    static const int limit = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return set != 0 ? set : 64;
    }();
    return limit;
}

// Whether Qt fills this text from outlines: its test, on the transform the
// text is drawn with.
bool FilledFromOutlines(const QFont& font, int x, int y, int escapement)
{
    QTransform m;
    if (escapement != 0) {
        m.translate(x, y);
        m.rotate(-escapement / 10.0);
    }
    const double pixels = font.pixelSize();
    const double limit = CachedGlyphLimit();
    return pixels * pixels * std::fabs(m.determinant()) > limit * limit;
}

// Runs draw on a thread that draws nothing but text filled from outlines,
// and waits for it. FreeType keeps one face per font file and thread, shared
// by every size; Qt loads a ready-made letter into it with the letter's
// sub-pixel offset as the face's transform, and an outline without setting
// the transform, so an outline lands where the last letter loaded on the
// thread (any size, any earlier text) left the offset: a few levels apart on
// its smoothed edges. Letters come from Qt's caches once drawn, so which
// letter was loaded last depends on all that the thread drew before. On this
// thread no letter is loaded with an offset, and every outline lands alike.
void OnOutlineTextThread(const std::function<void()>& draw)
{
    // Never destroyed: its thread may hold fonts until after Qt's font data is gone.
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    THandedWork work(draw);
    pool->start(work.Task());
    work.Wait();
    work.RethrowError();
}

} // namespace

void DrawUndivided(const std::function<void()>& draw)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        draw();
        return;
    }
    THandedWork work(draw);
    // A thread of its own, however many the pool has busy: the previous
    // drawing's thread may not yet count as free when the next one starts.
    pool->reserveThread();
    pool->startOnReservedThread(work.Task());
    work.Wait();
    work.RethrowError();
}

void InTwoParts(bool split, const std::function<void(int part, int parts)>& job)
{
    if (!split) {
        job(0, 1);
        return;
    }
    THandedWork other([&] { job(1, 2); });
    if (!QThreadPool::globalInstance()->tryStart(other.Task())) {
        job(0, 1);
        return;
    }
    try {
        job(0, 2);
    } catch (...) {
        other.Wait();
        throw;
    }
    other.Wait();
    other.RethrowError();
}

namespace {

void SetQtPen(QPainter& p, const TPen& pen)
{
    if (pen.Style == TPenStyle::Clear) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen q(ToQColor(pen.Color));
    const int w = pen.Width < 1 ? 1 : pen.Width;
    q.setWidth(w);
    // A one-pixel line leaves out its end point with a flat cap; wide pens end round.
    q.setCapStyle(w == 1 ? Qt::FlatCap : Qt::RoundCap);
    q.setJoinStyle(w == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    switch (pen.Style) {
    case TPenStyle::Dash: q.setStyle(Qt::DashLine); break;
    case TPenStyle::Dot: q.setStyle(Qt::DotLine); break;
    case TPenStyle::DashDot: q.setStyle(Qt::DashDotLine); break;
    case TPenStyle::DashDotDot: q.setStyle(Qt::DashDotDotLine); break;
    default: q.setStyle(Qt::SolidLine); break;
    }
    p.setPen(q);
}

} // namespace

// ---------------------------------------------------------------- TCanvas

TCanvas::TCanvas(TBitmap& owner)
    : Owner_(owner)
{
}

TCanvas::~TCanvas()
{
    Flush();
}

void TCanvas::Flush()
{
    if (Painter_) {
        Painter_->end();
        Painter_.reset();
    }
}

QPainter& TCanvas::Painter()
{
    if (!Painter_) {
        if (Owner_.Image_.isNull())
            throw ELumicorError(QStringLiteral("Cannot draw on an empty bitmap"));
        Painter_ = std::make_unique<QPainter>(&Owner_.Image_);
        Painter_->setRenderHint(QPainter::Antialiasing, false);
        Painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *Painter_;
}

void TCanvas::ApplyPen(QPainter& p) const
{
    SetQtPen(p, Pen);
}

void TCanvas::ApplyBrush(QPainter& p) const
{
    if (Brush.Style == TBrushStyle::Solid)
        p.setBrush(ToQColor(Brush.Color));
    else
        p.setBrush(Qt::NoBrush);
}

void TCanvas::Touch(QRect box, bool withPen)
{
    if (!Touched_)
        return;
    const int margin = withPen ? std::max(Pen.Width, 1) / 2 + 2 : 0;
    box = box.normalized().adjusted(-margin, -margin, margin, margin);
    Touched_->push_back(box & QRect(0, 0, Owner_.Width(), Owner_.Height()));
}

void TCanvas::MoveTo(int x, int y)
{
    PenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    Touch(QRect(PenPos, QPoint(x, y)), true);
    if (Twin_)
        Twin_->Line(Pen, PenPos, QPoint(x, y));
    if (ThinPen()) {
        ThinLine(PenPos, QPoint(x, y));
    } else if (Pen.Style != TPenStyle::Clear && QPoint(x, y) != PenPos) {
        QPainter& p = Painter();
        ApplyPen(p);
        p.drawLine(QPointF(PenPos) + QPointF(0.5, 0.5), QPointF(x, y) + QPointF(0.5, 0.5));
    }
    PenPos = QPoint(x, y);
}

TPaintedRows::TPaintedRows(int height, std::vector<QPoint> pixels)
    : Starts_(std::size_t(std::max(height, 0)) + 1, 0)
{
    std::sort(pixels.begin(), pixels.end(),
              [](QPoint a, QPoint b) { return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()); });
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        Starts_[std::size_t(y)] = Spans_.size();
        while (i < pixels.size() && pixels[i].y() < y)
            ++i;
        while (i < pixels.size() && pixels[i].y() == y) {
            const int x = pixels[i++].x();
            if (!Spans_.empty() && Spans_.size() > Starts_[std::size_t(y)] && x <= Spans_.back().Last + 1)
                Spans_.back().Last = std::max(Spans_.back().Last, x);
            else
                Spans_.push_back({x, x});
        }
    }
    Starts_.back() = Spans_.size();
}

TPaintedRows::TPaintedRows(const QImage& mask, int top, int bottom, int left, int right)
    : Starts_(std::size_t(std::max(mask.height(), 0)) + 1, 0)
{
    for (int y = 0; y < mask.height(); ++y) {
        Starts_[std::size_t(y)] = Spans_.size();
        if (y < top || y > bottom)
            continue;
        const uchar* row = mask.constScanLine(y);
        for (int x = left; x <= right; ++x) {
            // Most of the box is empty: eight bytes at a time past it.
            std::uint64_t eight = 0;
            while (x + 8 <= right + 1 && (std::memcpy(&eight, row + x, 8), eight == 0))
                x += 8;
            if (x > right)
                break;
            if (!row[x])
                continue;
            const int first = x;
            while (x < right && row[x + 1])
                ++x;
            Spans_.push_back({first, x});
        }
    }
    Starts_.back() = Spans_.size();
}

TPaintedRows TCanvas::WidePainted(const std::vector<QLine>& lines, bool together) const
{
    const int w = Owner_.Width(), h = Owner_.Height();
    // The lines' box, widened by more than half the pen: nothing is painted beyond it.
    QRect box;
    for (const QLine& l : lines)
        box = box.united(QRect(l.p1(), l.p2()).normalized());
    const int margin = std::max(Pen.Width, 1) / 2 + 2;
    box = box.adjusted(-margin, -margin, margin, margin) & QRect(0, 0, w, h);
    QImage mask(w, h, QImage::Format_Grayscale8);
    if (mask.isNull())
        throw ELumicorError(QStringLiteral("Not enough memory for a bitmap of %1 x %2 pixels").arg(w).arg(h));
    if (box.isEmpty())
        return TPaintedRows(mask, 0, -1, 0, -1);
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::memset(mask.scanLine(y) + box.left(), 0, std::size_t(box.width()));
    {
        // The same strokes as on the bitmap: the rasteriser picks pixels by
        // the shape alone, whatever the image's format.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        TPen white = Pen;
        white.Color = clWhite;
        SetQtPen(p, white);
        QVector<QLineF> strokes;
        for (const QLine& l : lines)
            if (l.p1() != l.p2()) // LineTo draws nothing for these
                strokes.append(QLineF(QPointF(l.p1()) + QPointF(0.5, 0.5), QPointF(l.p2()) + QPointF(0.5, 0.5)));
        if (together)
            p.drawLines(strokes);
        else
            for (const QLineF& l : strokes)
                p.drawLine(l);
    }
    return TPaintedRows(mask, box.top(), box.bottom(), box.left(), box.right());
}

void TCanvas::Lines(const std::vector<QLine>& lines, TPaintedRows* painted)
{
    if (lines.empty()) {
        if (painted)
            *painted = TPaintedRows(Owner_.Height(), {});
        return;
    }
    if (painted) {
        if (ThinPen()) {
            std::vector<QPoint> pixels;
            for (const QLine& l : lines) {
                Touch(QRect(l.p1(), l.p2()), true);
                if (Twin_)
                    Twin_->Line(Pen, l.p1(), l.p2());
                ThinLine(l.p1(), l.p2(), &pixels);
            }
            PenPos = lines.back().p2();
            *painted = TPaintedRows(Owner_.Height(), std::move(pixels));
            return;
        }
        const bool together = Pen.Style == TPenStyle::Solid && !Twin_;
        *painted = Pen.Style == TPenStyle::Clear ? TPaintedRows(Owner_.Height(), {}) : WidePainted(lines, together);
        if (together) {
            // The stroke once, on the mask; its pixels in the pen's colour are
            // what QPainter paints on the bitmap with a solid pen.
            for (const QLine& l : lines)
                Touch(QRect(l.p1(), l.p2()), true);
            Flush();
            const std::uint8_t b = std::uint8_t(BlueOf(Pen.Color));
            const std::uint8_t g = std::uint8_t(GreenOf(Pen.Color));
            const std::uint8_t r = std::uint8_t(RedOf(Pen.Color));
            for (int y = 0; y < painted->Height(); ++y)
                for (const TSpan& run : painted->Row(y)) {
                    std::uint8_t* p = Owner_.Image_.scanLine(y) + 3 * std::size_t(run.First);
                    for (int x = run.First; x <= run.Last; ++x, p += 3) {
                        p[0] = b;
                        p[1] = g;
                        p[2] = r;
                    }
                }
            PenPos = lines.back().p2();
            return;
        }
    }
    for (const QLine& l : lines)
        Touch(QRect(l.p1(), l.p2()), true);
    if (Pen.Style == TPenStyle::Solid && !ThinPen() && !Twin_) {
        // A solid wide pen paints the pixels whose centres lie within any of
        // the lines' strokes, whether it strokes them one by one or all at once.
        QVector<QLineF> wide;
        wide.reserve(qsizetype(lines.size()));
        for (const QLine& l : lines)
            if (l.p1() != l.p2()) // LineTo draws nothing for these
                wide.append(QLineF(QPointF(l.p1()) + QPointF(0.5, 0.5), QPointF(l.p2()) + QPointF(0.5, 0.5)));
        if (!wide.isEmpty()) {
            QPainter& p = Painter();
            ApplyPen(p);
            p.drawLines(wide);
        }
        PenPos = lines.back().p2();
        return;
    }
    for (const QLine& l : lines) {
        MoveTo(l.x1(), l.y1());
        LineTo(l.x2(), l.y2());
    }
}

void TCanvas::ThinLine(QPoint from, QPoint to, std::vector<QPoint>* painted)
{
    // Bresenham: one pixel per step along the longer axis, the one nearest the
    // ideal line; a tie goes to the lower coordinate, so a line and its reverse
    // share every pixel but their ends.
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (n == 0)
        return;
    const std::int64_t major0 = xMajor ? from.x() : from.y();
    const std::int64_t minor0 = xMajor ? from.y() : from.x();
    const std::int64_t majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t dMinor = xMajor ? dy : dx;
    const std::int64_t a = std::llabs(dMinor);
    const bool minorUp = dMinor > 0;
    const std::int64_t majorSize = xMajor ? Owner_.Width() : Owner_.Height();
    const std::int64_t minorSize = xMajor ? Owner_.Height() : Owner_.Width();

    // Steps 0 .. n - 1 (the end point is left out), only those on the bitmap.
    std::int64_t first = majorStep > 0 ? -major0 : major0 - (majorSize - 1);
    std::int64_t last = majorStep > 0 ? majorSize - 1 - major0 : major0;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, n - 1);
    if (first > last)
        return;

    // k: how far the minor coordinate has moved at step i; e = 2·i·a − 2·k·n
    // stays within one pixel's width of zero.
    const TWide twiceAlong = TWide(2) * first * a;
    std::int64_t k = minorUp ? std::int64_t(-FloorDiv(n - twiceAlong, TWide(2) * n))
                             : std::int64_t(FloorDiv(twiceAlong + n, TWide(2) * n));
    std::int64_t e = std::int64_t(twiceAlong - TWide(2) * k * n);

    Flush();
    const std::span<const int> runs = DashRuns(Pen.Style);
    const std::uint8_t b = std::uint8_t(BlueOf(Pen.Color));
    const std::uint8_t g = std::uint8_t(GreenOf(Pen.Color));
    const std::uint8_t r = std::uint8_t(RedOf(Pen.Color));
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t minor = minorUp ? minor0 + k : minor0 - k;
        if (minor >= 0 && minor < minorSize && DashOn(runs, i)) {
            const std::int64_t major = major0 + majorStep * i;
            const int px = int(xMajor ? major : minor);
            const int py = int(xMajor ? minor : major);
            std::uint8_t* p = Owner_.Image_.scanLine(py) + 3 * px;
            p[0] = b;
            p[1] = g;
            p[2] = r;
            if (painted)
                painted->emplace_back(px, py);
        }
        e += 2 * a;
        if (minorUp ? e > n : e >= n) {
            ++k;
            e -= 2 * n;
        }
    }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (Twin_)
        Twin_->Rectangle(Pen, Brush, left, top, right, bottom);
    if (right <= left || bottom <= top)
        return;
    Touch(QRect(QPoint(left, top), QPoint(right, bottom)), true);
    QPainter& p = Painter();
    const bool thinPen = Pen.Style != TPenStyle::Clear && Pen.Width <= 1;
    if (thinPen && (right - left <= 2 || bottom - top <= 2)) {
        // Nothing but outline: Qt skips rectangles this thin.
        p.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Pen.Color));
        return;
    }
    ApplyPen(p);
    ApplyBrush(p);
    if (Pen.Style == TPenStyle::Clear)
        p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    else if (thinPen)
        p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    else
        p.drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (Twin_)
        Twin_->Ellipse(Pen, Brush, left, top, right, bottom);
    if (right <= left || bottom <= top)
        return;
    Touch(QRect(QPoint(left, top), QPoint(right, bottom)), true);
    QPainter& p = Painter();
    const bool thinPen = Pen.Style != TPenStyle::Clear && Pen.Width <= 1;
    if (thinPen && (right - left <= 2 || bottom - top <= 2)) {
        p.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Pen.Color));
        return;
    }
    ApplyPen(p);
    ApplyBrush(p);
    if (thinPen || Pen.Style == TPenStyle::Clear)
        p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    else
        p.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

void TCanvas::Polygon(const std::vector<QPoint>& points)
{
    if (Twin_)
        Twin_->Polygon(Pen, Brush, points);
    if (points.empty())
        return;
    QRect box(points.front(), points.front());
    for (const QPoint& pt : points)
        box = box.united(QRect(pt, pt));
    Touch(box, true);
    QPainter& p = Painter();
    if (!ThinPen()) {
        ApplyPen(p);
        ApplyBrush(p);
        p.drawPolygon(points.data(), int(points.size()));
        return;
    }
    // The inside: the pixels whose own point lies in the polygon (QPainter
    // samples pixel centres). The outline: each side as a line, so every
    // corner is painted as the start of the side that leaves it.
    if (Brush.Style == TBrushStyle::Solid) {
        QPolygonF inside;
        for (const QPoint& pt : points)
            inside << QPointF(pt) + QPointF(0.5, 0.5);
        p.setPen(Qt::NoPen);
        ApplyBrush(p);
        p.drawPolygon(inside);
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        ThinLine(points[i], points[(i + 1) % points.size()]);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= Owner_.Width() || y >= Owner_.Height())
        return;
    Touch(QRect(x, y, 1, 1), false);
    if (Twin_)
        Twin_->Pixel(x, y, color);
    Painter().fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

TColor TCanvas::Pixel(int x, int y)
{
    Flush();
    if (x < 0 || y < 0 || x >= Owner_.Width() || y >= Owner_.Height())
        return 0xFFFFFFFF;
    const std::uint8_t* px = Owner_.Image_.constScanLine(y) + 3 * x;
    return RGBColor(px[2], px[1], px[0]);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    if (Twin_)
        Twin_->Text(Font, Brush, x, y, text);
    const QFont qf = ToQFont(Font);
    const QFontMetrics fm(qf);
    if (Touched_) {
        // The opaque box and the ink, which can reach past it, and room for the
        // smoothed edges; turned with the text.
        const QRect ink = fm.boundingRect(text).translated(0, fm.ascent());
        const QRect box
            = QRect(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()).united(ink).adjusted(-2, -2, 2, 2);
        QTransform turn;
        turn.translate(x, y);
        turn.rotate(-Font.Escapement / 10.0);
        Touch(turn.mapRect(QRectF(box)).toAlignedRect().adjusted(-1, -1, 1, 1), false);
    }
    const int ascent = fm.ascent();
    const TFont font = Font;
    const TBrush brush = Brush;
    const auto paint = [&](QPainter& p, const QFont& f) {
        p.setFont(f);
        p.setPen(ToQColor(font.Color));
        if (brush.Style == TBrushStyle::Solid) {
            p.setBackgroundMode(Qt::OpaqueMode);
            p.setBackground(ToQColor(brush.Color));
        } else {
            p.setBackgroundMode(Qt::TransparentMode);
        }
        if (font.Escapement != 0) {
            p.save();
            p.translate(x, y);
            p.rotate(-font.Escapement / 10.0);
            p.drawText(QPoint(0, ascent), text);
            p.restore();
        } else {
            p.drawText(QPoint(x, y + ascent), text);
        }
        p.setBackgroundMode(Qt::TransparentMode);
    };
    if (!FilledFromOutlines(qf, x, y, Font.Escapement)) {
        paint(Painter(), qf);
        return;
    }
    if (Owner_.Image_.isNull())
        throw ELumicorError(QStringLiteral("Cannot draw on an empty bitmap"));
    Flush();
    OnOutlineTextThread([&] {
        QPainter p(&Owner_.Image_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        paint(p, ToQFont(font)); // a font of this thread's own
    });
}

int TCanvas::TextWidth(const QString& text)
{
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&)
{
    const QFontMetrics fm(ToQFont(Font));
    return fm.ascent() + fm.descent();
}

// ---------------------------------------------------------------- TBitmap

TBitmap::TBitmap()
    : Canvas_(std::make_unique<TCanvas>(*this))
{
}

TBitmap::TBitmap(int width, int height)
    : TBitmap()
{
    SetSize(width, height);
}

TBitmap::~TBitmap()
{
    Canvas_->Flush();
}

void TBitmap::SetSize(int width, int height)
{
    Canvas_->Flush();
    if (width <= 0 || height <= 0) {
        Image_ = QImage();
        return;
    }
    QImage img = LargePageImage(width, height);
    if (img.isNull())
        img = QImage(width, height, QImage::Format_BGR888);
    if (img.isNull())
        throw ELumicorError(QStringLiteral("Not enough memory for a bitmap of %1 x %2 pixels").arg(width).arg(height));
    Image_ = std::move(img);
}

std::uint8_t* TBitmap::ScanLine(int row)
{
    Canvas_->Flush();
    return Image_.scanLine(row);
}

const QImage& TBitmap::Image()
{
    Canvas_->Flush();
    return Image_;
}
