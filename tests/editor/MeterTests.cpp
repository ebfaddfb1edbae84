/*
 * Reads the gain reduction meter back from its painted pixels as a string of 20 dots and compares
 * it with what the ticks or the audio should have produced. Two tests set a reduction and call the
 * timer by hand, so they control the exact number of ticks. The other two send quiet noise through
 * the processor and let the window settle, which covers the whole way from audio block to dot. The
 * fixture builds the rig first because the window is opened on it.
 */
#include "support/Matchers.h"

#include <map>

namespace test
{
namespace
{
/** Each dot from the top, as drawn: '.' unlit, '-' dim, '+' bright, '#' white with a halo, and '?' anything else. */
std::string readDots (GRMeter& meter)
{
    const std::map<juce::uint8, char> dotByAlpha { { 0x14, '.' }, { 0x9e, '-' } };
    const auto picture = paintOf (meter);
    std::string dots;

    // Dots lie 7 pixels apart, so a meter 140 pixels high gives 20 characters. The pixel at x 10
    // is on the dot itself; the one at x 7 stays transparent unless there is a halo.
    for (auto top = 0; top < picture.getHeight(); top += 7)
    {
        const auto colour = picture.getPixelAt (10, top + 2);
        const auto hasHalo = ! picture.getPixelAt (7, top + 2).isTransparent();

        if (hasHalo)
            dots += colour == juce::Colours::white ? '#' : '?';
        else if (colour == juce::Colour (0xffe6d1b5))
            dots += '+';
        else
            dots += dotByAlpha.contains (colour.getAlpha()) ? dotByAlpha.at (colour.getAlpha()) : '?';
    }

    return dots;
}

class Meter : public testing::Test
{
protected:
    // The meter keeps its level between calls, so a second call in the same test goes on from
    // where the first one ended.
    std::string dotsAfter (int numTicks, float reductionDb)
    {
        meter.setGainReduction (reductionDb);

        while (--numTicks >= 0)
            meter.timerCallback();

        return readDots (meter);
    }

    bool isLit()
    {
        window.settle();
        return readDots (meter).front() != '.';
    }

    Rig rig { { -40.0f, 1.0f, 5.0f } };
    Window window { rig };
    GRMeter& meter = window.child<GRMeter>();
};
} // namespace

TEST_F (Meter, LightsOneDotForEachDecibelInFourSteps)
{
    // The fraction decides the last dot: 10.05 adds nothing, 10.15 a dim dot, 10.45 a bright one
    // and 10.75 a full one. A negative reduction counts by its size, and 48 dB stops at the 20
    // dots there are.
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "...................." },   { 10.05f, "##########.........." }, { 10.15f, "##########-........." },
        { 10.35f, "##########-........." }, { 10.45f, "##########+........." }, { 10.65f, "##########+........." },
        { 10.75f, "###########........." }, { -3.0f, "###................." },  { 48.0f, "####################" }
    };

    for (const auto& [reductionDb, dots] : cases)
        EXPECT_EQ (dotsAfter (30, reductionDb), dots) << reductionDb << " dB";
}

TEST_F (Meter, RisesByFourFifthsAndFallsByHalfAtEachTick)
{
    // Rising from 0 to 10 gives 8, then 8 + 0.8 * 2 = 9.6, whose last dot is bright. Falling from
    // 10 gives 5, then 2.5.
    EXPECT_EQ (dotsAfter (1, 10.0f), "########............");
    EXPECT_EQ (dotsAfter (1, 10.0f), "#########+..........");
    EXPECT_EQ (dotsAfter (9, 10.0f), "##########..........");
    EXPECT_EQ (dotsAfter (1, 0.0f), "#####...............");
    EXPECT_EQ (dotsAfter (1, 0.0f), "##+.................");
}

TEST_F (Meter, ShowsTheGateOnlyWhileTheTransportPlaysOrRecords)
{
    const auto hiss = noise (-80.0f, oneSecond / 10);
    rig.process (hiss);
    EXPECT_FALSE (isLit()) << "no play head";

    Transport transport (rig.processor);

    for (const auto& [playing, recording] : { std::pair (true, false), { false, false }, { false, true } })
    {
        transport.position->setIsPlaying (playing);
        transport.position->setIsRecording (recording);
        rig.process (hiss);
        EXPECT_EQ (isLit(), playing || recording);
    }

    transport.position.reset();
    rig.process (hiss);
    // Cleared after the audio has run, so that only queries made while the window settles and
    // paints are counted.
    transport.numQueries = 0;
    EXPECT_FALSE (isLit()) << "no position";
    EXPECT_EQ (transport.numQueries, 0) << "the window asked the play head";
}

TEST_F (Meter, FallsWhenTheTransportStopsInBypassOrTheHostStopsProcessing)
{
    Transport transport (rig.processor);
    auto hiss = noise (-80.0f, oneSecond / 10);
    juce::MidiBuffer midi;
    rig.process (hiss);

    for (const auto playing : { false, true })
    {
        transport.position->setIsPlaying (playing);
        rig.processor.processBlockBypassed (hiss, midi);
        EXPECT_EQ (isLit(), playing);
    }

    // The transport is still playing here, so only the stop itself can darken the meter. The hiss
    // runs again before each stop to bring the reduction back.
    for (const auto stop : { &juce::AudioProcessor::releaseResources, &juce::AudioProcessor::reset })
    {
        rig.process (hiss);
        (rig.processor.*stop)();
        EXPECT_FALSE (isLit());
    }
}
} // namespace test
