// Digests of a fixed table of plots, recorded from the program as it draws
// them, so a change to how the state reaches the drawing cannot move a pixel.

#include "cie/CIERoutines.h"
#include "draw/Render.h"
#include "scene/Scene.h"
#include "tests/LocaleUtil.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QPainter>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <future>

namespace {

struct TDigestCase {
    int Width, Height;
    int Fill; // 0 none, 1 full colour, 2 gamut only
    int Standard; // 0 EBU, 1 NTSC, 2 PAL-SECAM, 3 SMPTE
    int Labels; // 0 hidden, 1 list, 2 attached
    const char* Digest;
};

const TDigestCase DigestCases[] = {
#include "draw/SceneDigests.inc"
};

const TColorStd& StandardOf(int i)
{
    static const TColorStd* const all[] = {&EBUStd, &NTSCStd, &PalSecamStd, &SMPTEStd};
    return *all[i];
}

void AddPoints(TScene& scene)
{
    struct P {
        float X, Y;
        const char* Label;
        int Shape;
        TColor Color;
        int Size;
        bool Filled;
    } points[] = {
        {0.3127f, 0.329f, "D65", 1, clWhite, 2, true},
        {0.64f, 0.33f, "R", 2, RGBColor(255, 0, 0), 3, false},
        {0.3f, 0.6f, "G", 3, RGBColor(0, 200, 0), 4, true},
        {0.15f, 0.06f, "B", 4, clBlue, 5, false},
        {0.45f, 0.41f, "Lamp", 5, RGBColor(255, 255, 0), 6, true},
        {0.2f, 0.7f, "star", 6, clWhite, 8, false},
        {0.9f, 0.95f, "off", 1, clRed, 1, true},
    };
    for (const P& p : points)
        scene.Points.Append(TCieData{p.X, p.Y, QString::fromLatin1(p.Label), std::uint8_t(p.Shape), p.Color,
                                     std::uint8_t(p.Size), p.Filled});
}

QByteArray PlotDigest(const TDigestCase& c)
{
    TScene scene = DefaultScene(c.Width, c.Height);
    scene.Observer = Cie1931();
    scene.Standard = StandardOf(c.Standard);
    scene.Options.FullColor = c.Fill == 1;
    scene.Options.GamutOnly = c.Fill == 2;
    scene.Options.LabelMode = std::uint8_t(c.Labels);
    AddPoints(scene);
    TBitmap bmp;
    CreateBitmapPlot(scene, bmp);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < bmp.Height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(bmp.ConstScanLine(y)), 3 * qsizetype(bmp.Width())));
    return hash.result().toHex();
}

} // namespace

TEST(SceneDigest, EveryPlotOfTheTableKeepsItsPixels)
{
    // Recorded with '.' in the tick labels; the C library's locale, whatever
    // the tests run in, must move no pixel.
    const TQtLocaleGuard point(QLocale::c());
    const bool print = std::getenv("LUMICOR_PRINT_DIGESTS") != nullptr;
    for (const TDigestCase& c : DigestCases) {
        const QByteArray digest = PlotDigest(c);
        if (print)
            std::printf("    {%d, %d, %d, %d, %d, \"%s\"},\n", c.Width, c.Height, c.Fill, c.Standard, c.Labels,
                        digest.constData());
        EXPECT_EQ(digest.toStdString(), c.Digest)
            << c.Width << "x" << c.Height << " fill " << c.Fill << " standard " << c.Standard << " labels " << c.Labels;
    }
}

namespace {

// Text in the plot's face at sizes and places that the plots do not use, so
// that Qt loads new letters at sub-pixel offsets.
void OtherText(int round)
{
    QImage img(400, 100, QImage::Format_BGR888);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (int size = 17 + round; size < 64; size += 11) {
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(size);
        p.setFont(f);
        p.drawText(QPoint(3, 60), QStringLiteral("0.1234567 nm wavy %1").arg(size));
    }
}

} // namespace

// A long-lived program draws on threads that drew other text before: the
// 2200 px plots, whose captions Qt fills from outlines, keep their pixels.
TEST(SceneDigest, PlotsKeepTheirPixelsAfterOtherTextOnTheSameThread)
{
    const TQtLocaleGuard point(QLocale::c());
    std::vector<const TDigestCase*> large;
    for (const TDigestCase& c : DigestCases)
        if (c.Width >= 2000)
            large.push_back(&c);
    ASSERT_FALSE(large.empty());
    // A task of Qt's pool draws the plot where it runs: all on one thread.
    std::promise<std::vector<std::string>> done;
    QThreadPool::globalInstance()->start([&] {
        try {
            std::vector<std::string> digests;
            for (int round = 0; round < 3; ++round)
                for (const TDigestCase* c : large) {
                    OtherText(round);
                    digests.push_back(PlotDigest(*c).toStdString());
                }
            done.set_value(std::move(digests));
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    const std::vector<std::string> digests = done.get_future().get();
    for (std::size_t i = 0; i < digests.size(); ++i) {
        const TDigestCase& c = *large[i % large.size()];
        EXPECT_EQ(digests[i], c.Digest) << "round " << i / large.size() << ", " << c.Width << "x" << c.Height
                                        << " fill " << c.Fill << " standard " << c.Standard;
    }
}
