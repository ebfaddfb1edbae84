/*
 * Generates a stereo take of tone bursts over hiss, and measures its levels. Both halves share the
 * same timing constants, so measure() finds the last burst and the last pause where generate() put
 * them, and needs a recording of that length.
 */
#include "Recording.h"

#include <algorithm>
#include <cmath>

namespace host::recording
{
namespace
{
constexpr int toSamples (double seconds)
{
    return static_cast<int> (seconds * sampleRate);
}

constexpr auto numBursts = 3;
constexpr auto period = toSamples (3.0);
constexpr auto burstLength = toSamples (0.6);
constexpr auto fadeLength = toSamples (0.005);
constexpr auto measuredLength = toSamples (0.25);
constexpr auto toneHz = 220.0;
constexpr auto burstDb = -12.0f;
constexpr auto hissDb = -80.0f;

float burstAt (int frame)
{
    const auto position = frame % period;
    // Rises and falls over 240 frames: 0.5 at position 120, and 1 from 240 until 240 before the
    // end. After the burst the minimum is negative, and the clamp makes it silent.
    const auto envelope = std::clamp (std::min (position, burstLength - position) / double { fadeLength }, 0.0, 1.0);
    // A sine of peak √2 has an RMS of 1, so burstDb is an RMS level.
    const auto tone = std::sqrt (2.0) * std::sin (juce::MathConstants<double>::twoPi * toneHz * position / sampleRate);
    return juce::Decibels::decibelsToGain (burstDb) * static_cast<float> (envelope * tone);
}

float levelBefore (const juce::AudioBuffer<float>& audio, int end)
{
    // Keeps the level of digital silence finite.
    constexpr auto floorDb = -200.0f;
    // Only the first channel is measured.
    return juce::Decibels::gainToDecibels (audio.getRMSLevel (0, end - measuredLength, measuredLength), floorDb);
}
} // namespace

juce::AudioBuffer<float> generate()
{
    // Uniform noise has an RMS of its peak divided by √3, so this peak gives hissDb as RMS.
    const auto hissPeak = std::sqrt (3.0f) * juce::Decibels::decibelsToGain (hissDb);
    juce::AudioBuffer<float> audio (2, numBursts * period);
    // A fixed seed makes the same take on each run.
    juce::Random random (1);

    for (auto channel = 0; channel < audio.getNumChannels(); ++channel)
        for (auto frame = 0; frame < audio.getNumSamples(); ++frame)
            audio.setSample (channel, frame, burstAt (frame) + hissPeak * (2.0f * random.nextFloat() - 1.0f));

    return audio;
}

Levels measure (const juce::AudioBuffer<float>& audio)
{
    constexpr auto lastBurst = (numBursts - 1) * period;
    // The first window ends at 288000 + 28800 - 240 = 316560, just before the fade, and the second
    // at 432000, the end of the take.
    return { levelBefore (audio, lastBurst + burstLength - fadeLength), levelBefore (audio, lastBurst + period) };
}
} // namespace host::recording
