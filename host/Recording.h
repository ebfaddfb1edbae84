#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A generated take to try the gate on: bursts of tone at -12 dBFS over hiss at -80 dBFS. */
namespace host::recording
{
constexpr auto sampleRate = 48000.0;

juce::AudioBuffer<float> generate();

struct Levels
{
    float burstsDb;
    float hissDb;
};

/** The RMS levels of the recording, gated or not, late in a burst and late in a pause, when the gate has settled. */
Levels measure (const juce::AudioBuffer<float>&);
} // namespace host::recording
