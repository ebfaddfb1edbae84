/*
 * Checks the glow over the editor by painting it after a known number of ticks. Two tests follow
 * its level over time at a single pixel, for the opening pulse and for the breathing. The other
 * two compare whole pictures with ReferenceGlow, first in the editor's window as the pointer
 * moves, then on a lone overlay as mask, place and size change.
 */
#include "support/Matchers.h"
#include "support/ReferenceGlow.h"

namespace test
{
namespace
{
class Glow : public testing::Test
{
protected:
    /** The centred glow's level after each of the next ticks, read at its centre with the mask taken away. */
    std::vector<float> followLevel (int numTicks)
    {
        overlay.setMaskImage ({});
        // In the corner, the light that follows the pointer stays clear of the centre pixel read
        // below.
        window.restPointerAt ({ 0, 0 });
        std::vector<float> levels;

        while (--numTicks >= 0)
        {
            window.tick();
            levels.push_back (paintOf (overlay).getPixelAt (200, 200).getFloatAlpha());
        }

        return levels;
    }

    static constexpr auto oneStepOfAlpha = 1.0f / 255.0f;

    Rig rig;
    Window window { rig };
    GlowOverlay& overlay = window.child<GlowOverlay>();
};

/** Both levels reach their targets in one tick: 0.5 for the breathing glow, and 0.9 for the light. */
GlowOverlay::Settings steadySettings (juce::Point<float> maskOffset, int featherRadius)
{
    return { .maskOffsetX = maskOffset.x,
             .maskOffsetY = maskOffset.y,
             .edgeColour = juce::Colours::white,
             .midColour = juce::Colour (0xfffff5ee),
             .breathStep = 0.0f,
             .pulseStep = 0.0f,
             .riseSmoothing = 1.0f,
             .fallSmoothing = 1.0f,
             .ambientTarget = 0.9f,
             .lightRadius = 0.25f,
             .maxLevel = 0.5f,
             .minLevel = 0.5f,
             .featherRadius = featherRadius,
             .frameRateHz = 0 };
}
} // namespace

TEST_F (Glow, PulsesOnceWhenTheWindowOpens)
{
    const auto levels = followLevel (80);

    // levels[n] is read after tick n + 1. The phase grows by 0.12 a tick, so the pulse's sine
    // turns negative at tick 27 (27 * 0.12 = 3.24, beyond pi), which is levels[26]. From there
    // each tick leaves three quarters of the level.
    EXPECT_NEAR (levels[9], 0.175f, 0.01f);
    EXPECT_NEAR (levels[20], 0.38f, 0.01f);
    EXPECT_EQ (std::ranges::max (levels), levels[20]);
    EXPECT_NEAR (levels[27], levels[26] * 0.75f, 2.0f * oneStepOfAlpha);
    EXPECT_THAT (std::vector (levels.begin() + 50, levels.end()), testing::Each (0.0f));
}

TEST_F (Glow, BreathesEvery45TicksWhileTheOutputCarriesSignal)
{
    rig.process (tone (-12.0f, 4096));
    window.tick (200);
    // 50 readings span more than one cycle of 45, so they hold both extremes at whatever phase
    // they begin.
    const auto levels = followLevel (50);

    EXPECT_NEAR (std::ranges::min (levels), 0.04f, 0.01f);
    EXPECT_NEAR (std::ranges::max (levels), 0.45f, 0.01f);
    EXPECT_NEAR (levels[45], levels[0], 0.01f);

    // A silent block clears outputActive. At a loss of a quarter per tick, 0.45 * 0.75^25 is about
    // 0.0003, which rounds to an alpha of 0.
    rig.process (constant (0.0f, 512));
    EXPECT_EQ (followLevel (25).back(), 0.0f);
}

TEST_F (Glow, HasThePixelsOfThePlainVersionWhereverThePointerIs)
{
    const std::pair<juce::Point<int>, juce::Point<float>> pointers[] = {
        { { 200, 200 }, { 0.5f, 0.5f } },
        { { 57, 71 }, { 57.0f / 400.0f, 71.0f / 400.0f } },
        { { -50, 100 }, { 0.0f, 0.25f } },
        { { 3, 103 }, { 0.0f, 0.25f } }, // Too small a move to follow.
        { { 900, 900 }, { 1.0f, 1.0f } }
    };

    const auto bounds = overlay.getLocalBounds();
    const ReferenceGlow reference (bounds, embeddedPicture ("VELTRANE_glow_mask_png"), { 37, 37 }, 8);
    auto glowLevel = 0.0f, ambientLevel = 0.0f, pulsePhase = 0.0f;

    for (const auto& [pointer, light] : pointers)
    {
        window.restPointerAt (pointer);

        for (auto i = 0; i < 4; ++i)
        {
            window.tick();
            // This covers only the rising pulse, at 0.05 per tick. Five pointers of four ticks
            // make 20, and the level peaks at tick 21; with a sixth pointer the sum would also
            // need the faster fall.
            glowLevel += (std::sin (pulsePhase += 0.12f) * 0.75f - glowLevel) * 0.05f;
            ambientLevel += (0.2f - ambientLevel) * 0.05f;
        }

        const auto plain = reference.render (glowLevel, ambientLevel, light);

        // At a fractional scale JUCE's resampler rounds by where the clip begins, as in any partial repaint.
        for (const auto& [scale, tolerance] : { std::pair (1.0f, 0), { 2.0f, 0 }, { 1.25f, 1 }, { 1.5f, 1 } })
        {
            const auto expected = draw (bounds, scale, [&] (juce::Graphics& g) { g.drawImageAt (plain, 0, 0); });
            EXPECT_THAT (paintOf (overlay, scale), looksLikeWithin (expected, tolerance))
                << pointer.toString() << " at " << scale;
        }
    }
}

TEST (EdgeMask, MatchesThePlainVersionForAnyShapePlaceAndSize)
{
    auto ragged = blankImage (30, 20);
    juce::Random random (1);
    ragged.clear ({ 2, 3, 12, 14 }, juce::Colours::red);

    for (auto i = 0; i < 12; ++i)
        ragged.setPixelAt (random.nextInt (30), random.nextInt (20), juce::Colour (i % 2 == 0 ? 0x01000000u : 0u));

    // Offsets are cut towards zero, so 10.9 counts as 10 and -0.5 as 0. At -19 only the last of
    // the ragged mask's 20 rows is in view; at 45 it overhangs a width of 60 and misses one of 41
    // altogether. The last placement has no feather.
    const std::pair<juce::Point<float>, int> placements[] = {
        { { 10.9f, 12.0f }, 8 }, { { -0.5f, -19.0f }, 8 }, { { 45.0f, 25.0f }, 3 }, { { 10.0f, 10.0f }, 0 }
    };

    // From one step to the next, either the mask changes or the size does.
    const std::tuple<juce::Image, int, int> steps[] = {
        { {}, 60, 40 }, { ragged, 60, 40 }, { ragged, 41, 70 }, { blankImage (9, 9), 41, 70 }
    };

    for (const auto& [offset, featherRadius] : placements)
    {
        GlowOverlay overlay (steadySettings (offset, featherRadius));
        overlay.setBreathing (true);
        overlay.timerCallback();

        for (juce::Image current; const auto& [mask, width, height] : steps)
        {
            // The mask is set only when it differs from the previous step's, so in the third step
            // the new size alone has to bring the edge up to date.
            if (std::exchange (current, mask) != mask)
                overlay.setMaskImage (mask);

            overlay.setSize (width, height);
            const ReferenceGlow reference (overlay.getLocalBounds(), mask, offset.toInt(), featherRadius);
            EXPECT_THAT (paintOf (overlay), looksLike (reference.render (0.5f, 0.9f, { 0.5f, 0.5f })))
                << offset.toString() << " in " << width << " x " << height;
        }
    }
}
} // namespace test
