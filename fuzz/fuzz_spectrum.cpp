// Arbitrary bytes as a spectrum file: the reader front with every reader
// behind it, the line reader, the crunching and the calculation must neither
// crash nor hang, and what they return must hold together.

#include "base/Errors.h"
#include "cie/CIERoutines.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "spectrum/SpectrumChromaticity.h"
#include "spectrum/SpectrumPointText.h"

#include <QBuffer>
#include <QSet>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

const TObserverPtr& Observer()
{
    static const TObserverPtr observer = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
    return observer;
}

} // namespace

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Every shape: what the front reads holds together, and a device gives the same.
void CheckFront(std::string_view text, const QString& name)
{
    TSpectrumSet set;
    QString refusal;
    try {
        set = ReadSpectra(text, name);
    } catch (const ESpectrumFileError& e) {
        Check(!e.Detail.isEmpty() && e.Line >= 0 && e.FileName == name);
        refusal = e.Message;
    }
    QByteArray bytes = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
    QBuffer in(&bytes);
    Check(in.open(QIODevice::ReadOnly));
    try {
        const TSpectrumSet again = ReadSpectra(in, name);
        Check(refusal.isEmpty() && again.Spectra.size() == set.Spectra.size());
    } catch (const ESpectrumFileError& e) {
        Check(e.Message == refusal);
    }
    if (!refusal.isEmpty())
        return;

    Check(!set.Spectra.empty());
    QSet<QString> names;
    for (std::size_t i = 0; i < set.Spectra.size(); ++i) {
        const TSpectrum& s = set.Spectra[i];
        Check(!s.Rows.empty() && s.Rows.size() <= std::size_t(MaxSpecRows));
        for (const TRawPoint& r : s.Rows)
            Check(std::isfinite(r.X) && std::isfinite(r.Y));
        names.insert(s.Name);
        try {
            const auto [x, y] = SpectrumXY(Observer(), set, i);
            Check(std::isfinite(x) && std::isfinite(y));
        } catch (const EMathError&) {
            // sums of zero or beyond a float
        } catch (const ESpectrumFileError& e) {
            // No rows that count, or rows that count but hold no light.
            Check(!e.Detail.isEmpty() && (!RowsInRange(*Observer(), s.Rows) || e.Detail == NoLightDetail(*Observer())));
        }
    }
    Check(names.size() == qsizetype(set.Spectra.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Observer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const QString name = QStringLiteral("fuzz.txt");

    CheckFront(text, name);

    const TSpectrumText t = ReadSpectrumText(text, name);
    Check(t.Rows.size() <= std::size_t(MaxSpecRows));
    Check(t.Stopped == !t.Message.isEmpty());
    Check(!t.TooManyRows || (t.Stopped && t.Rows.empty()));
    for (const TRawPoint& r : t.Rows)
        Check(std::isfinite(r.X) && std::isfinite(r.Y));

    // A file is read from a device in pieces; it must agree.
    QByteArray bytes = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
    QBuffer in(&bytes);
    Check(in.open(QIODevice::ReadOnly));
    const TSpectrumText s = ReadSpectrumText(in, name);
    Check(s.Rows.size() == t.Rows.size() && s.Message == t.Message && s.Stopped == t.Stopped);

    const std::vector<TSpecPoint> rows = CrunchRows(t.Rows);
    Check(rows.size() <= t.Rows.size());
    for (std::size_t i = 1; i < rows.size(); ++i)
        Check(rows[i].Wavelength != rows[i - 1].Wavelength);
    try {
        const auto [x, y] = SpectrumChromaticity(*Observer(), rows);
        Check(std::isfinite(x) && std::isfinite(y));
        Check(!FormatChromaticity(x, QStringLiteral(",")).isEmpty());
        SpectrumPointColor(x, y, false, false);
    } catch (const EMathError&) {
        // sums of zero or beyond a float: reported, never a NaN
    }

    // The whole input as one line.
    double x = 0.0, y = 0.0;
    const int code = GetXYData(text, x, y);
    Check(code >= 0 && code <= DataRangeError);
    if (code == 0)
        Check(std::isfinite(x) && std::isfinite(y));
    AlphabetInString(text);
    SpectrumLabel(QString::fromLatin1(text.data(), qsizetype(text.size())));
    return 0;
}
