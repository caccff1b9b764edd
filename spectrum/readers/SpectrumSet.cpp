#include "spectrum/readers/SpectrumSet.h"

#include "cie/CIERoutines.h"
#include "spectrum/Resample.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A reader accepts a file with rows where cmf1931.dat has values; the
// observer in use may count fewer (SpectrumXY says so).
constexpr int FirstNm = CmfFirstWavelength;
constexpr int LastNm = CmfFirstWavelength + CmfTableSize - 1;

// As CrunchRows rounds: half up.
double WholeNm(float wavelength)
{
    return std::trunc(double(wavelength) + 0.5);
}

} // namespace

void RefuseSpectrumFile(const QString& fileName, int line, const QString& detail)
{
    // Joined, not arg(): a name may hold "%1".
    QString message = fileName;
    if (line > 0)
        message += u':' + QString::number(line);
    message += QStringLiteral(": ") + detail;
    throw ESpectrumFileError(message, fileName, line, detail);
}

QString RowLimitDetail()
{
    return QStringLiteral("more than %1 data rows, the limit of a spectrum file").arg(MaxSpecRows);
}

QString SpectrumLimitDetail()
{
    return QStringLiteral("more than %1 spectra, the limit of a spectrum file").arg(MaxSpectra);
}

QString NoRowsInRangeDetail()
{
    return QStringLiteral("no data rows between %1 and %2 nm").arg(FirstNm).arg(LastNm);
}

QString NoRowsInRangeDetail(const TObserver& observer)
{
    return QStringLiteral("no data rows between %1 and %2 nm").arg(observer.First()).arg(observer.Last());
}

bool OnWholeNanometreGrid(std::span<const TRawPoint> rows)
{
    if (rows.empty())
        return false;
    for (const TRawPoint& r : rows)
        if (r.X != std::trunc(r.X))
            return false;
    // A row repeating the wavelength before it is dropped by CrunchRows.
    double step = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double d = double(rows[i].X) - double(rows[i - 1].X);
        if (d == 0)
            continue;
        if (step == 0)
            step = d;
        else if (d != step)
            return false;
    }
    return true;
}

bool RowsInRange(std::span<const TRawPoint> rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const TRawPoint& r) {
        const double w = WholeNm(r.X);
        return w >= FirstNm && w <= LastNm;
    });
}

bool RowsInRange(const TObserver& observer, std::span<const TRawPoint> rows)
{
    return std::any_of(rows.begin(), rows.end(), [&](const TRawPoint& r) { return observer.Covers(WholeNm(r.X)); });
}

namespace {

// The step of rows on a whole-nanometre grid; 0 for a lone wavelength.
double WholeNanometreStep(std::span<const TRawPoint> rows)
{
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].X != rows[i - 1].X)
            return std::fabs(double(rows[i].X) - double(rows[i - 1].X));
    return 0;
}

// Each row stands for the band from halfway to its neighbours: rows closer
// than 1 nm, where this is nearly exact and interpolation adds nothing.
std::pair<float, float> BandChromaticity(const TObserver& observer, const std::vector<TRawPoint>& r)
{
    // Each record stands for the band of one step around it.
    const double first = observer.First() - observer.Step() / 2.0, last = observer.Last() + observer.Step() / 2.0;
    const std::size_t n = r.size();
    double sx = 0, sy = 0, sz = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = r[i].X;
        const double wn = WholeNm(r[i].X);
        if (!observer.Covers(wn))
            continue;
        // A lone row stands for one nanometre; an end row reaches as far out as in.
        const double before = i > 0 ? (w - r[i - 1].X) / 2 : n > 1 ? (r[1].X - w) / 2 : 0.5;
        const double after = i + 1 < n ? (r[i + 1].X - w) / 2 : n > 1 ? (w - r[n - 2].X) / 2 : 0.5;
        const double width = std::min(w + after, last) - std::max(w - before, first);
        if (!(width > 0))
            continue;
        const double weight = double(r[i].Y) * width;
        const TCmfValues c = observer.Interpolated(w);
        sx += weight * c.XBar;
        sy += weight * c.YBar;
        sz += weight * c.ZBar;
    }
    return ChromaticityOfSums(observer, sx, sy, sz);
}

// The rows interpolated to every whole nanometre between the first and the
// last, then summed against the table there.
std::pair<float, float> ResampledChromaticity(const TObserver& observer, const std::vector<TRawPoint>& r)
{
    std::vector<double> x, v;
    x.reserve(r.size());
    v.reserve(r.size());
    for (const TRawPoint& p : r) {
        x.push_back(p.X);
        v.push_back(p.Y);
    }
    const TNanometreSamples s = ResampleTo1Nm(x, v, observer.First(), observer.Last());
    double sx = 0, sy = 0, sz = 0;
    for (std::size_t k = 0; k < s.Values.size(); ++k) {
        // At the observer's own wavelengths: every one of a 1 nm table, every
        // fifth nanometre of a 5 nm one.
        const TCmfRecord* c = observer.At(s.First + int(k));
        if (!c)
            continue;
        sx += s.Values[k] * c->XBar;
        sy += s.Values[k] * c->YBar;
        sz += s.Values[k] * c->ZBar;
    }
    return ChromaticityOfSums(observer, sx, sy, sz);
}

} // namespace

TSpectrumWeighting SpectrumWeighting(std::span<const TRawPoint> rows)
{
    if (OnWholeNanometreGrid(rows)) {
        const double step = WholeNanometreStep(rows);
        if (step == 0 || step == 1 || step == 5)
            return TSpectrumWeighting::EachRow;
    }
    std::vector<double> x;
    x.reserve(rows.size());
    for (const TRawPoint& p : rows)
        x.push_back(p.X);
    std::sort(x.begin(), x.end());
    x.erase(std::unique(x.begin(), x.end()), x.end());
    double widest = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        widest = std::max(widest, x[i] - x[i - 1]);
    // 1 nm written as 380.1, 381.1 ... in floats is a step a little over 1.
    if (widest <= 1.001)
        return TSpectrumWeighting::Bands;
    switch (ResampleRuleFor(x)) {
    case TResampleRule::Sprague: return TSpectrumWeighting::Sprague;
    case TResampleRule::Spline: return TSpectrumWeighting::Spline;
    case TResampleRule::Linear: break;
    }
    return TSpectrumWeighting::Linear;
}

std::pair<float, float> RowsChromaticity(const TObserver& observer, std::span<const TRawPoint> rows)
{
    const TSpectrumWeighting weighting = SpectrumWeighting(rows);
    if (weighting == TSpectrumWeighting::EachRow)
        return SpectrumChromaticity(observer, CrunchRows(rows));

    std::vector<TRawPoint> r(rows.begin(), rows.end());
    std::stable_sort(r.begin(), r.end(), [](const TRawPoint& a, const TRawPoint& b) { return a.X < b.X; });
    // Of rows at one wavelength the first counts, as it would in a plain file.
    r.erase(std::unique(r.begin(), r.end(), [](const TRawPoint& a, const TRawPoint& b) { return a.X == b.X; }),
            r.end());

    if (weighting == TSpectrumWeighting::Bands)
        return BandChromaticity(observer, r);
    return ResampledChromaticity(observer, r);
}

void FinishSpectrumSet(TSpectrumSet& set)
{
    std::erase_if(set.Spectra, [](const TSpectrum& s) { return s.Rows.empty(); });
    // The second "LED" is "LED (2)", so that each can be named.
    QSet<QString> taken;
    for (TSpectrum& s : set.Spectra) {
        QString name = s.Name;
        for (int k = 2; taken.contains(name); ++k)
            name = QStringLiteral("%1 (%2)").arg(s.Name).arg(k);
        taken.insert(name);
        s.Name = name;
    }
    const bool anyInRange
        = std::any_of(set.Spectra.begin(), set.Spectra.end(), [](const TSpectrum& s) { return RowsInRange(s.Rows); });
    if (!anyInRange)
        RefuseSpectrumFile(set.FileName, set.LastLine, NoRowsInRangeDetail());
}
