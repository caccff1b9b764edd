// Each instruction set that the fill was compiled for and this processor has
// gives the pixels of the plain formulas, on large fills of every standard.

#include "cie/ColorStd.h"
#include "cie/Standards.h"
#include "draw/Diagram.h"
#include "draw/GamutFill.h"
#include "draw/GamutKernel.h"
#include "scene/Scene.h"
#include "tests/GamutTestUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <hwy/targets.h>

#include <string>

// Each instruction set, standard and fill mode must give the fast fill's pixels identical to
// ReferenceDrawGamut's.
TEST(GamutKernel, EveryInstructionSetMatchesThePlainFormulas)
{
    const std::vector<std::int64_t> targets = hwy::SupportedAndGeneratedTargets();
    ASSERT_FALSE(targets.empty());
    for (const std::int64_t target : targets) {
        // Confines dynamic dispatch to this one target, so GamutFillLanes and PaintRunVector run
        // its code.
        hwy::SetSupportedTargetsForTest(target);
        SCOPED_TRACE(hwy::TargetName(target));
        // A vector target that reported zero lanes would send every run to the exact formula, and
        // the comparison would then test nothing.
        if (target != HWY_SCALAR) { // one lane is no vector: the exact formula alone
            ASSERT_GT(GamutFillLanes(), 0);
        }
        for (const TNamedStandard& standard : NamedStandards()) {
            SCOPED_TRACE(standard.Name);
            for (const bool gamutOnly : {false, true}) {
                // Odd sizes leave a short last step in each run. 1201 * 1199 is about 1.44 million
                // pixels, above SplitPixels, so the fill uses two threads.
                TScene scene = DefaultScene(1201, 1199);
                scene.Observer = Cie1931();
                SelectStandard(scene, standard.Id);
                scene.Options.FullColor = !gamutOnly;
                scene.Options.GamutOnly = gamutOnly;
                TBitmap outline(scene.Width, scene.Height);
                // Both bitmaps start from one outline: DrawGamut finds it by LocusColor, and
                // gamut-only mode keeps the pixels outside the gamut.
                DrawBlankOutline(scene, outline);
                TBitmap fast, plain;
                CopyPixels(outline, fast);
                CopyPixels(outline, plain);
                DrawGamut(scene, fast);
                ReferenceDrawGamut(scene, plain);
                const auto diff = FirstDifference(fast, plain);
                ASSERT_FALSE(diff) << (gamutOnly ? "gamut only" : "full colour") << " at " << diff->first << ","
                                   << diff->second;
            }
        }
    }
    // Zero lets later tests use every target again, not just the last one set here.
    hwy::SetSupportedTargetsForTest(0);
}
