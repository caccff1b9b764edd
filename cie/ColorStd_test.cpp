/*
 * Checks the colour standards, the conversion to primary amounts and screen bytes, and its error
 * cases. It then checks the gamut fill: DrawGamut must agree pixel for pixel with
 * ReferenceDrawGamut over many sizes, vector widths, standards and outline layouts. It also checks
 * which pixels the fill paints and which it leaves alone. The fixture starts every fill test from
 * a scene built on the colour-matching data file.
 */
#include "cie/ColorStd.h"
#include "draw/GamutFill.h"

#include "base/Errors.h"
#include "cie/Standards.h"
#include "draw/Diagram.h"
#include "plot/PlotLayer.h"
#include "scene/PlotOptions.h"
#include "scene/Scene.h"
#include "tests/GamutTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

struct NamedStd {
    std::string name;
    TColorStd std;
};

// Every standard of the menu, and two gamuts of a user's own: one with
// primaries beyond the locus, one whose corners run the other way round.
std::vector<NamedStd> AllStandards()
{
    std::vector<NamedStd> all;
    for (const TNamedStandard& n : NamedStandards())
        all.push_back({n.Name, *n.Primaries});
    // Its blue has a negative y, outside the spectral locus. The next gamut puts a red corner in
    // the blue slot and a blue corner in the red slot.
    all.push_back({"beyond the locus", {0.0001f, -0.077f, 0.0f, 1.0f, 0.7347f, 0.2653f, 0.32168f, 0.33767f}});
    all.push_back({"turned round", {0.64f, 0.33f, 0.17f, 0.797f, 0.131f, 0.046f, 0.3127f, 0.329f}});
    return all;
}
// Built once when the test binary starts and shared by every test below.
const std::vector<NamedStd> Standards = AllStandards();

// Uses the chromaticity as tristimulus values with X + Y + Z = 1, so a primary's own chromaticity
// gives it an amount of 1.
TColor DisplayColor(const TColorStd& s, float x, float y)
{
    float R, G, B;
    XYZtoRGB(s, x, y, float(1.0 - x - y), R, G, B);
    std::uint8_t r, g, b;
    ScreenRGB(R, G, B, r, g, b);
    return RGBColor(r, g, b);
}

} // namespace

TEST(ColorStd, ConstantsAreTheNearestFloats)
{
    EXPECT_EQ(NTSCStd.WhiteX, 0.3101f);
    EXPECT_EQ(NTSCStd.WhiteY, 0.3162f);
    EXPECT_EQ(SMPTEStd.BlueX, 0.155f);
    EXPECT_EQ(SMPTEStd.GreenY, 0.595f);
    EXPECT_EQ(EBUStd.WhiteY, 0.329f);
    EXPECT_EQ(PalSecamStd.WhiteY, 0.3291f);
    EXPECT_EQ(PalSecamStd.GreenX, 0.29f);
    EXPECT_EQ(EBUStd.GreenX, 0.30f);
}

TEST(ColorStd, EveryPrimaryGivesItsPureColour)
{
    for (const NamedStd& s : Standards) {
        SCOPED_TRACE(s.name);
        float R, G, B;
        XYZtoRGB(s.std, s.std.RedX, s.std.RedY, float(1.0 - s.std.RedX - s.std.RedY), R, G, B);
        EXPECT_NEAR(R, 1.0f, 1e-6);
        EXPECT_NEAR(G, 0.0f, 1e-6);
        EXPECT_NEAR(B, 0.0f, 1e-6);
        // Red is expected as 0x0000FF and blue as 0xFF0000, so the packed TColor holds red in its
        // lowest byte.
        EXPECT_EQ(DisplayColor(s.std, s.std.RedX, s.std.RedY), 0x0000FFu);
        EXPECT_EQ(DisplayColor(s.std, s.std.GreenX, s.std.GreenY), 0x00FF00u);
        EXPECT_EQ(DisplayColor(s.std, s.std.BlueX, s.std.BlueY), 0xFF0000u);
    }
}

TEST(ColorStd, NtscWhitePoint)
{
    float R, G, B;
    XYZtoRGB(NTSCStd, 0.3101f, 0.3162f, float(1.0 - 0.3101f - 0.3162f), R, G, B);
    EXPECT_NEAR(R, 0.286, 0.0005);
    EXPECT_NEAR(G, 0.261, 0.0005);
    EXPECT_NEAR(B, 0.452, 0.0005);
    EXPECT_NEAR(R + G + B, 1.0, 1e-6); // no white balance
    std::uint8_t r, g, b;
    ScreenRGB(R, G, B, r, g, b);
    // B is largest and gives 255. Then r = 255 * sqrt(0.286 / 0.452) = 202.8, rounded to 203, and
    // g = 255 * sqrt(0.261 / 0.452) = 193.8, rounded to 194.
    EXPECT_EQ(r, 203);
    EXPECT_EQ(g, 194);
    EXPECT_EQ(b, 255);
}

// The fill converts with the scene's own standard, not another one.
TEST(ColorStd, FillUsesTheScenesStandard)
{
    float R1, G1, B1, R2, G2, B2;
    XYZtoRGB(EBUStd, 0.3f, 0.3f, 0.4f, R1, G1, B1);
    XYZtoRGB(NTSCStd, 0.3f, 0.3f, 0.4f, R2, G2, B2);
    EXPECT_NE(R1, R2);
    for (const TColorStd* standard : {&EBUStd, &NTSCStd}) {
        TScene scene = DefaultScene(40, 30);
        scene.Standard = *standard;
        scene.Options.FullColor = true;
        TBitmap bmp(40, 30);
        for (int y = 0; y < 30; ++y)
            std::memset(bmp.ScanLine(y), 10, 3 * 40); // all outline: every pixel is painted
        DrawGamut(scene, bmp);
        // ChromaticityColor reads scene.Standard, and the two standards convert differently, so
        // one shared table of colours would fail for one of them.
        EXPECT_EQ(PixelAt(bmp, 20, 15), ChromaticityColor(scene, 20, 15));
    }
}

TEST(ColorStd, ScreenRgbCases)
{
    struct Case {
        float R, G, B;
        int r, g, b;
    };
    // Each expected byte is 255 * sqrt(clamped amount / largest unclamped amount). For (0.25,
    // 0.25, 0.5) that is sqrt(0.5), which gives 180.
    const Case cases[] = {
        {0.5f, 0.5f, 0.0f, 255, 255, 0},     {2.0f, -0.5f, -0.5f, 180, 0, 0}, // 255 * 0.5^0.5 = 180.3
        {0.25f, 0.25f, 0.5f, 180, 180, 255}, {1.0f, 0.0f, 0.0f, 255, 0, 0},
        {-0.0f, 0.5f, 0.5f, 0, 255, 255},    {0.5f, 0.25f, 0.25f, 255, 180, 180},
    };
    for (const Case& c : cases) {
        std::uint8_t r, g, b;
        ScreenRGB(c.R, c.G, c.B, r, g, b);
        EXPECT_EQ(r, c.r) << c.R << " " << c.G << " " << c.B;
        EXPECT_EQ(g, c.g) << c.R << " " << c.G << " " << c.B;
        EXPECT_EQ(b, c.b) << c.R << " " << c.G << " " << c.B;
    }
}

TEST(ColorStd, ScreenRgbRaisesInsteadOfNaN)
{
    std::uint8_t r = 1, g = 1, b = 1;
    // The largest amount is 0, so the channel quotient is 0 / 0.
    EXPECT_THROW(ScreenRGB(0.0f, 0.0f, 0.0f, r, g, b), EInvalidOp);
    // The largest amount is again 0, this time after the negatives.
    EXPECT_THROW(ScreenRGB(0.0f, -1.0f, -2.0f, r, g, b), EInvalidOp);
    ScreenRGB(-1.0f, -0.5f, -2.0f, r, g, b); // all clamped to 0 over a negative largest
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    // Primaries on one line leave no determinant.
    const TColorStd line{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f, 0.3f};
    float R, G, B;
    // A non-zero numerator over the zero determinant.
    EXPECT_THROW(XYZtoRGB(line, 0.5f, 0.2f, 0.3f, R, G, B), EZeroDivide);
    EXPECT_THROW(XYZtoRGB(line, 0.2f, 0.2f, 0.6f, R, G, B), EInvalidOp); // 0 / 0
}

TEST(ColorStd, InsideGamutAndClamp)
{
    EXPECT_TRUE(InsideGamut(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(InsideGamut(-0.0f, 0.5f, 0.5f));
    // Any negative amount, however small, lies outside.
    EXPECT_FALSE(InsideGamut(-1e-30f, 0.5f, 0.5f));
    EXPECT_FALSE(InsideGamut(0.5f, 0.5f, -1e-7f));
    EXPECT_EQ(Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Clamp(3.0f, 5.0f, 1.0f), 5.0f); // lower bound tested first
}

// ---------------------------------------------------------------- the fill

namespace {

// Outline sets neither option, Full sets FullColor, and Gamut sets GamutOnly; see UseMode.
enum Mode { Outline, Full, Gamut };
const char* ModeName(int m)
{
    return m == Full ? "full colour" : m == Gamut ? "gamut only" : "outline";
}

class GamutFill : public ::testing::Test {
protected:
    void SetUp() override { scene = StartTestScene(CmfPath); }
    // Reloads the same file after each test, so the next test starts from the same functions.
    void TearDown() override { LoadCmfFrom(CmfPath); }
    TScene scene;

    void UseMode(int mode)
    {
        scene.Options.FullColor = mode == Full;
        scene.Options.GamutOnly = mode == Gamut;
    }

    // The fast fill and the plain one on copies of the same bitmap agree pixel for pixel.
    void ExpectSameAsReference(TBitmap& start, const std::string& what)
    {
        TBitmap fast, plain;
        CopyPixels(start, fast);
        CopyPixels(start, plain);
        DrawGamut(scene, fast);
        ReferenceDrawGamut(scene, plain);
        const auto diff = FirstDifference(fast, plain);
        // Google Test evaluates the streamed message only on failure, so diff is dereferenced only
        // when it holds a difference.
        EXPECT_FALSE(diff) << what << ": first difference at " << diff->first << "," << diff->second << ": " << std::hex
                           << PixelAt(fast, diff->first, diff->second) << " instead of "
                           << PixelAt(plain, diff->first, diff->second);
    }
};

} // namespace

TEST_F(GamutFill, MatchesThePlainFormulasPixelForPixel)
{
    // One pixel, tiny odd sizes, sizes just either side of 400, and a large non-square one.
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {7, 5}, {399, 401}, {401, 399}, {400, 400}, {1001, 777}};
    for (const auto& [w, h] : sizes) {
        scene.Width = w;
        scene.Height = h;
        TBitmap outline(w, h);
        DrawBlankOutline(scene, outline);
        for (int mode : {Outline, Full, Gamut}) {
            UseMode(mode);
            ExpectSameAsReference(outline, std::to_string(w) + "x" + std::to_string(h) + " " + ModeName(mode));
        }
    }
}

TEST_F(GamutFill, EveryVectorWidthMatchesThePlainFormulas)
{
    scene.Width = 401;
    scene.Height = 399;
    TBitmap outline(401, 399);
    DrawBlankOutline(scene, outline);
    for (int lanes : {1, 4, 8}) {
        // Caps how many lanes the fill works on at once. The limit is set through a free function
        // rather than the scene.
        LimitGamutFillLanes(lanes);
        for (int mode : {Outline, Full, Gamut}) {
            UseMode(mode);
            ExpectSameAsReference(outline, std::to_string(lanes) + " lanes " + ModeName(mode));
        }
    }
    // Put back to 8 rather than left at the last value tried.
    LimitGamutFillLanes(8);
}

TEST_F(GamutFill, MatchesThePlainFormulasForEveryStandard)
{
    scene.Width = 523;
    scene.Height = 611;
    TBitmap outline(523, 611);
    DrawBlankOutline(scene, outline);
    // This includes the two user gamuts, one beyond the locus and one turned round.
    for (const NamedStd& s : Standards) {
        scene.Standard = s.std;
        for (int mode : {Outline, Full, Gamut}) {
            UseMode(mode);
            ExpectSameAsReference(outline, s.name + " " + ModeName(mode));
        }
    }
}

// Over a million pixels a size: enough for the rare pixels whose value lies next to
// a rounding boundary, which the vector ways must hand to the exact formula.
TEST_F(GamutFill, LargeFillsMatchThePlainFormulas)
{
    scene.Width = 2200;
    scene.Height = 2200;
    TBitmap outline(2200, 2200);
    DrawBlankOutline(scene, outline);
    UseMode(Full);
    for (const NamedStd& s : Standards) {
        scene.Standard = s.std;
        // Only the vector widths, in full colour, where rounding near a boundary matters.
        for (int lanes : {4, 8}) {
            LimitGamutFillLanes(lanes);
            ExpectSameAsReference(outline, s.name + " " + std::to_string(lanes) + " lanes");
        }
    }
    LimitGamutFillLanes(8);
}

// Outline pixels scattered among pixels that share one or two of its bytes,
// so that every way of finding the row's ends is tried.
TEST_F(GamutFill, MatchesThePlainFormulasOnScatteredOutline)
{
    const int w = 157, h = 93;
    scene.Width = w;
    scene.Height = h;
    TBitmap bmp(w, h);
    // A fixed seed keeps the layout the same on every run.
    std::mt19937 rng(7);
    // Each byte is 10 with chance 3/5, so only 27 of 125 pixels are whole outline pixels. Many
    // others share one or two of their bytes.
    const std::uint8_t bytes[] = {0, 10, 10, 10, 200};
    for (int y = 0; y < h; ++y) {
        std::uint8_t* line = bmp.ScanLine(y);
        const int density = y % 4; // some rows hold no outline at all
        for (int i = 0; i < 3 * w; ++i)
            line[i] = density == 0 ? (rng() % 2 ? 0 : 10) : bytes[rng() % 5];
        // These rows also get whole outline pixels at random gaps of 1 to 40.
        if (density == 3)
            for (int x = 0; x < w; x += 1 + int(rng() % 40))
                std::memset(line + 3 * x, 10, 3);
    }
    for (int mode : {Outline, Full, Gamut}) {
        UseMode(mode);
        ExpectSameAsReference(bmp, ModeName(mode));
    }
}

TEST_F(GamutFill, RowMeetingTheOutlineOnce)
{
    // Rows 2 and 3 meet the outline at one pixel each: inside the gamut, then outside.
    const int w = 50, h = 5;
    scene.Width = w;
    scene.Height = h;
    TBitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        std::memset(bmp.ScanLine(y), 0, 3 * w);
    const std::pair<int, int> single[] = {{20, 2}, {10, 3}};
    for (const auto& [x, y] : single)
        std::memset(bmp.ScanLine(y) + 3 * x, 10, 3);
    // Recomputes the pixel's chromaticity through the scene's viewport and tests it with the
    // scene's standard, as the fill would.
    const auto inGamut = [this](int x, int y) {
        const float fx = float(PixelToWorldX(SceneViewport(scene), x)),
                    fy = float(PixelToWorldY(SceneViewport(scene), y));
        float R, G, B;
        XYZtoRGB(scene.Standard, fx, fy, float(1.0 - fx - fy), R, G, B);
        return InsideGamut(R, G, B);
    };
    // These assertions guard the premise: the two chosen pixels lie on either side of the gamut
    // boundary.
    ASSERT_TRUE(inGamut(20, 2));
    ASSERT_FALSE(inGamut(10, 3));
    for (int mode : {Outline, Full, Gamut}) {
        SCOPED_TRACE(ModeName(mode));
        UseMode(mode);
        TBitmap b;
        CopyPixels(bmp, b);
        DrawGamut(scene, b);
        for (const auto& [x, y] : single) {
            // Only Full paints the lone outline pixel. Gamut paints it only when it is in gamut;
            // otherwise it keeps LocusColor.
            const bool painted = mode == Full || (mode == Gamut && inGamut(x, y));
            EXPECT_EQ(PixelAt(b, x, y), painted ? ChromaticityColor(scene, x, y) : LocusColor) << x << "," << y;
        }
        // Every other pixel must keep its 0 bytes.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if ((x != 20 || y != 2) && (x != 10 || y != 3)) {
                    ASSERT_EQ(PixelAt(b, x, y), 0u) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(GamutFill, RowsWithoutOutlineAndPixelsOutsideItStayUntouched)
{
    const int w = 40, h = 6;
    scene.Width = w;
    scene.Height = h;
    TBitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        std::memset(bmp.ScanLine(y), 77, 3 * w);
    // Row 2 runs from 5 to 30, with two-pixel outline runs at both ends.
    for (int x : {5, 6, 29, 30})
        std::memset(bmp.ScanLine(2) + 3 * x, 10, 3);
    for (int mode : {Outline, Full, Gamut}) {
        SCOPED_TRACE(ModeName(mode));
        UseMode(mode);
        TBitmap b;
        CopyPixels(bmp, b);
        DrawGamut(scene, b);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool run = y == 2 && (x == 5 || x == 6 || x == 29 || x == 30);
                // Inside means from the row's first outline pixel to its last, 5 to 30 inclusive.
                const bool inside = y == 2 && x >= 5 && x <= 30;
                const TColor got = PixelAt(b, x, y);
                if (!inside) {
                    ASSERT_EQ(got, 0x4D4D4Du) << x << "," << y;
                } else if (run || mode == Full) {
                    ASSERT_EQ(got, ChromaticityColor(scene, x, y)) << x;
                } else if (mode == Outline) {
                    ASSERT_EQ(got, 0x4D4D4Du) << x;
                }
            }
    }
}

TEST_F(GamutFill, OutlineColouredBackgroundMakesEveryRowInside)
{
    const int w = 120, h = 90;
    scene.Width = w;
    scene.Height = h;
    TBitmap bmp(w, h);
    // With the background in the outline colour, every pixel of the blank image counts as outline.
    scene.Drawing.PlotBackColor = LocusColor;
    DrawBlankOutline(scene, bmp);
    for (int mode : {Outline, Full, Gamut}) {
        UseMode(mode);
        ExpectSameAsReference(bmp, ModeName(mode));
    }
    UseMode(Full);
    // Earlier calls drew on copies; this one paints bmp itself.
    DrawGamut(scene, bmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(PixelAt(bmp, x, y), ChromaticityColor(scene, x, y)) << x << "," << y;
}

TEST_F(GamutFill, NeverWritesPastTheBitmap)
{
    TBitmap bmp(30, 20);
    for (int y = 0; y < 20; ++y)
        std::memset(bmp.ScanLine(y), 10, 90);
    // The scene is far larger than the 30 by 20 bitmap, so the fill must stop at the bitmap's own
    // rows and columns.
    scene.Width = 500;
    scene.Height = 400;
    UseMode(Full);
    DrawGamut(scene, bmp); // the sanitizer build catches any write beyond the rows
    // The bitmap's last pixel is still painted.
    EXPECT_EQ(PixelAt(bmp, 29, 19), ChromaticityColor(scene, 29, 19));
}
