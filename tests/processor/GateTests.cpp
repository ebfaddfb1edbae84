/*
 * Pins down the sound of the gate, first sample by sample against a plain reference and then one
 * property at a time. Most tests drive a rig with steady signals and read the gain off the last
 * output sample. A rig keeps its gate state from one call to the next, so the order of calls
 * within a test sets the scene, and a new rig means a fresh gate.
 */
#include "support/ReferenceGate.h"
#include "support/Rig.h"

#include <gtest/gtest.h>

#include <limits>

namespace test
{
namespace
{
// Threshold in dB, then attack and release in ms. With times this short, the usual quarter second
// lasts 50 release constants and leaves the gain settled.
constexpr Rig::Values fastAtMinus40 { -40.0f, 0.1f, 5.0f };
constexpr auto windowLength = 512;

/** The gain in dB that the gate has reached after a steady signal of this level and length. */
float gainAfter (Rig& rig, float levelDb, int length = oneSecond / 4)
{
    return toDecibels (rig.process (steady (levelDb, length)).getSample (0, length - 1)) - levelDb;
}

/** Bursts, silence, and noise that wanders through the knee, the hysteresis and the threshold. */
Audio programme (float thresholdDb)
{
    auto wandering = noise (thresholdDb - 3.0f, oneSecond);

    // The swing of 6 dB either way carries the noise from 9 dB below the threshold to 3 dB above
    // it, once in about 25000 frames.
    for (auto frame = 0; frame < oneSecond; ++frame)
        wandering.applyGain (frame, 1, toGain (6.0f * std::sin (static_cast<float> (frame) / 4000.0f)));

    return join ({ noise (-95.0f, 3000), tone (-3.0f, 9000), constant (0.0f, 25000), wandering, tone (-6.0f, 100),
                   noise (-90.0f, 30000) });
}
} // namespace

TEST (Gate, MatchesThePlainReferenceAtEveryRateAndBlockSize)
{
    for (const auto& values :
         { fastAtMinus40, { -68.0f, 26.0f, 200.0f }, { -80.0f, 50.0f, 5.0f }, { -10.0f, 0.1f, 500.0f } })
    {
        const auto input = programme (values[0]);

        for (const auto sampleRate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        {
            // Read back from a rig instead of taken from the list, so that the reference gets the
            // values as the parameters hold them.
            const auto [thresholdDb, attackMs, releaseMs] = Rig (values).values();
            auto expected = input;
            ReferenceGate (sampleRate).process (expected, thresholdDb, attackMs, releaseMs);

            for (const auto blockSize : { 1, 37, 512, 8192 })
                EXPECT_EQ (firstDifference (Rig (values, sampleRate).process (input, blockSize), expected), -1)
                    << thresholdDb << " dB, " << sampleRate << " Hz, blocks of " << blockSize;
        }
    }
}

TEST (Gate, WhenClosedFollowsTheKnee)
{
    // The closed gate goes from -48 dB at 7 dB below the threshold to 0 dB at 2 dB below it, which
    // is 9.6 dB per decibel. At -45 dB the level is 3 dB under the upper end: 3 * 9.6 = 28.8.
    const std::pair<float, float> levelsAndGains[] = { { -60.0f, -48.0f }, { -47.0f, -48.0f }, { -45.0f, -28.8f },
                                                       { -43.0f, -9.6f },  { -42.0f, 0.0f },   { -40.5f, 0.0f } };

    for (const auto& [levelDb, gainDb] : levelsAndGains)
    {
        Rig rig (fastAtMinus40);
        EXPECT_NEAR (gainAfter (rig, levelDb), gainDb, 0.01f) << levelDb;
    }
}

TEST (Gate, HoldsFor100MsFromTheSampleThatOpensIt)
{
    for (const auto& [sampleRate, holdLength] : { std::pair { 44100.0, 4410 }, { 48000.0, 4800 }, { 96000.0, 9600 } })
    {
        Rig rig (fastAtMinus40, sampleRate);
        gainAfter (rig, -70.0f);
        // A single full-scale sample opens the gate and starts the hold.
        rig.process (constant (1.0f, 1));

        EXPECT_NEAR (gainAfter (rig, -70.0f, holdLength), 0.0f, 0.001f) << sampleRate;
        // The very next sample must already fall. With a release of 5 ms the first step at 96 kHz
        // is 48 / 480 = 0.1 dB, clearly more than the 0.05 asked for.
        EXPECT_LT (gainAfter (rig, -70.0f, 1), -0.05f) << sampleRate;
    }
}

TEST (Gate, OpensAboveTheThresholdAndClosesTwoDecibelsBelowIt)
{
    // Between the two levels the gain is 0 dB either way. But only a gate that had closed starts a new hold.
    const auto armsHoldAfterDipTo = [] (float dipDb, float peakDb)
    {
        Rig rig (fastAtMinus40);
        // Opens the gate. The dip that follows lasts 250 ms, so the hold from this opening has run
        // out before the peak.
        gainAfter (rig, -20.0f);
        gainAfter (rig, dipDb);
        gainAfter (rig, peakDb, windowLength);
        // 50 ms is half of a hold: if the peak started one, the gain is still near 0 dB. Without
        // it, ten release constants have passed and the gain is near -48 dB.
        return gainAfter (rig, -70.0f, oneSecond / 20) > -1.0f;
    };

    EXPECT_TRUE (armsHoldAfterDipTo (-42.05f, -39.95f));
    EXPECT_FALSE (armsHoldAfterDipTo (-41.95f, -39.95f));
    EXPECT_FALSE (armsHoldAfterDipTo (-42.05f, -40.05f));
}

TEST (Gate, AttackAndReleaseAreTimeConstantsOfTheGainInDecibels)
{
    constexpr auto samplesPerMs = oneSecond / 1000;
    Rig rig ({ -40.0f, 20.0f, 100.0f });

    // A fresh gate starts at 0 dB. After one release constant 63% of the way is done, -30.3 dB;
    // after one attack constant from -48 dB, 37% is left, -17.7 dB.
    EXPECT_NEAR (gainAfter (rig, -70.0f, 100 * samplesPerMs), -48.0f * (1.0f - std::exp (-1.0f)), 0.02f);
    gainAfter (rig, -70.0f, 2 * oneSecond);
    EXPECT_NEAR (gainAfter (rig, 0.0f, 20 * samplesPerMs), -48.0f * std::exp (-1.0f), 0.02f);
}

TEST (Gate, OneLoudChannelOpensBoth)
{
    auto input = steady (-70.0f, oneSecond / 4);
    // Lifts the second channel to -20 dB, while the first stays at -70 dB and must come through
    // unchanged.
    input.applyGain (1, 0, input.getNumSamples(), toGain (50.0f));

    const auto output = Rig (fastAtMinus40).process (input);
    EXPECT_NEAR (toDecibels (output.getSample (0, output.getNumSamples() - 1)), -70.0f, 0.001f);
}

TEST (Gate, MeasuresAQuietSignalTrulyAfterALoudPassage)
{
    // In the knee 1 dB of level is 9.6 dB of gain, so the gain shows the level to within 0.01 dB.
    for (auto seed = 1; seed <= 8; ++seed)
    {
        Rig rig ({ -80.0f, 0.1f, 5.0f });
        // Rounding errors of loud samples could linger in a running level. The seed also varies
        // the length, so the passage ends at a different point each time.
        rig.process (noise (seed % 2 == 0 ? -12.0f : -4.8f, 10 * oneSecond + seed, seed));
        // 4.5 dB below the upper end of the knee at -82 dB: 4.5 * 9.6 = 43.2.
        EXPECT_NEAR (gainAfter (rig, -86.5f), -43.2f, 0.096f) << seed;
    }
}

TEST (Gate, MeasuresTrulyWithin1024SamplesOfAbsurdValues)
{
    constexpr auto timeConstant = oneSecond * 5 / 1000;

    for (const auto length : { 1, 300, 513 })
    {
        Rig rig ({ -40.0f, 5.0f, 5.0f });
        rig.process (noise (360.0f, length));

        const auto startDb = gainAfter (rig, -45.0f, 1024);
        // Where the gain stands after the 1024 samples does not matter. From there, one time
        // constant must leave 37% of its distance to -28.8 dB. Attack and release are equal, so
        // this holds in both directions.
        EXPECT_NEAR (gainAfter (rig, -45.0f, timeConstant), -28.8f + (startDb + 28.8f) * std::exp (-1.0f), 0.02f)
            << length;
    }
}

TEST (Gate, TakesASampleThatIsNotFiniteForSilence)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    for (const auto levelDb : { -20.0f, -70.0f })
    {
        // The last value is finite, but its square is too large for a float.
        for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 1.0e30f })
        {
            Rig rig (fastAtMinus40);
            const auto settledDb = gainAfter (rig, levelDb);

            const auto output = rig.process (constant (bad, 1)).getSample (0, 0);
            // The sample itself passes through as what it was. Classes are compared because NaN is
            // not equal to itself.
            EXPECT_EQ (std::fpclassify (output), std::fpclassify (bad));
            EXPECT_NEAR (gainAfter (rig, levelDb, windowLength), settledDb, 0.001f) << bad << " at " << levelDb;
        }
    }
}

TEST (Gate, RunsAt44100UntilPreparedAndStartsAfreshWhenPreparedAgain)
{
    const auto input = programme (-68.0f);
    Rig rig;
    const auto unprepared = rig.process (input);

    // Leaves the gate in the middle of things, just opened by a short tone, so that anything that
    // survives the preparation would change the second run.
    rig.process (join ({ noise (-90.0f, oneSecond), tone (-6.0f, 100) }));
    rig.processor.prepareToPlay (44100.0, 64);

    EXPECT_EQ (rig.processor.gainReductionDb[0], 0.0f);
    EXPECT_EQ (firstDifference (rig.process (input), unprepared), -1);
}

TEST (Gate, GoesOnWhereItWasAfterAResetOrARelease)
{
    const auto hiss = noise (-85.0f, 4096);
    Rig rig;
    const auto first = rig.process (hiss);
    // Unlike preparing, neither call may clear the gate, so the two halves must equal one run over
    // both.
    rig.processor.reset();
    rig.processor.releaseResources();

    EXPECT_EQ (firstDifference (join ({ first, rig.process (hiss) }), Rig().process (join ({ hiss, hiss }))), -1);
}

TEST (Gate, PublishesTheReductionOfItsTwoChannels)
{
    Rig rig (fastAtMinus40);
    gainAfter (rig, -45.0f);

    // The array has room for more channels than the gate uses; the others stay at 0.
    for (size_t channel = 0; channel < rig.processor.gainReductionDb.size(); ++channel)
        EXPECT_NEAR (rig.processor.gainReductionDb[channel], channel < 2 ? 28.8f : 0.0f, 0.01f) << channel;
}

TEST (Gate, CallsTheOutputActiveAboveMinus60DecibelsAfterTheGate)
{
    const auto isActive = [] (float thresholdDb, float levelDb)
    {
        Rig rig ({ thresholdDb, 0.1f, 5.0f });
        gainAfter (rig, levelDb);
        return rig.processor.outputActive.load();
    };

    EXPECT_TRUE (isActive (-80.0f, -59.9f));
    EXPECT_FALSE (isActive (-80.0f, -60.1f));
    // At -30 dB the input is loud enough, but the closed gate brings it down to -78 dB.
    EXPECT_FALSE (isActive (-10.0f, -30.0f));

    Rig rig (fastAtMinus40);
    gainAfter (rig, -20.0f);
    Audio empty (2, 0);
    juce::MidiBuffer midi;
    // A block without samples must clear the flag that the loud signal before it had set.
    rig.processor.processBlock (empty, midi);
    EXPECT_FALSE (rig.processor.outputActive);
}
} // namespace test
