#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

/** Stereo test signals. Levels are RMS in dBFS, lengths in samples. */
namespace test
{
using Audio = juce::AudioBuffer<float>;

constexpr int oneSecond = 48000;

inline float toGain (float levelDb)
{
    return std::pow (10.0f, levelDb / 20.0f);
}

inline float toDecibels (float gain)
{
    return 20.0f * std::log10 (gain);
}

template <typename SampleAt>
Audio generate (int length, SampleAt sampleAt)
{
    Audio audio (2, length);

    for (auto channel = 0; channel < audio.getNumChannels(); ++channel)
        for (auto frame = 0; frame < length; ++frame)
            audio.setSample (channel, frame, sampleAt (frame));

    return audio;
}

inline Audio constant (float value, int length)
{
    return generate (length, [value] (int) { return value; });
}

/** A constant, whose level is the same in every window and from which the gain can be read at every sample. */
inline Audio steady (float levelDb, int length)
{
    return constant (toGain (levelDb), length);
}

inline Audio tone (float levelDb, int length)
{
    constexpr auto radiansPerSample = juce::MathConstants<double>::twoPi * 440.0 / oneSecond;
    const auto peak = std::sqrt (2.0) * toGain (levelDb);
    return generate (length,
                     [peak] (int frame) { return static_cast<float> (peak * std::sin (radiansPerSample * frame)); });
}

/** White noise, different in each channel. */
inline Audio noise (float levelDb, int length, int seed = 1)
{
    juce::Random random (seed);
    const auto peak = std::sqrt (3.0f) * toGain (levelDb);
    return generate (length, [&] (int) { return peak * (2.0f * random.nextFloat() - 1.0f); });
}

inline Audio join (std::initializer_list<Audio> pieces)
{
    Audio audio;

    for (const auto& piece : pieces)
    {
        const auto start = audio.getNumSamples();
        audio.setSize (2, start + piece.getNumSamples(), true);

        for (auto channel = 0; channel < audio.getNumChannels(); ++channel)
            audio.copyFrom (channel, start, piece, channel, 0, piece.getNumSamples());
    }

    return audio;
}

/** The first frame in which the two differ, or -1. */
inline int firstDifference (const Audio& a, const Audio& b)
{
    for (auto frame = 0; frame < a.getNumSamples(); ++frame)
        for (auto channel = 0; channel < a.getNumChannels(); ++channel)
            if (std::not_equal_to<> {}(a.getSample (channel, frame), b.getSample (channel, frame)))
                return frame;

    return -1;
}
} // namespace test
