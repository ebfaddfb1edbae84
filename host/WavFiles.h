#pragma once

#include "HostedPlugin.h"

/** Files are written as 32-bit floating-point stereo, and replace an existing file only once they are complete. */
namespace host
{
void writeWav (const juce::File&, const juce::AudioBuffer<float>&, double sampleRate);

/** Passes a mono or stereo WAV file through the plug-in, block by block. A mono file feeds both channels. */
void processWav (HostedPlugin&, const juce::File& input, const juce::File& output);
} // namespace host
