/*
 * Wraps a processor in the calls a host makes: setting parameters, preparing, processing in
 * blocks, saving and restoring. Tests give and read values in the parameters' own units, and the
 * conversion to the host's range of 0 to 1 happens here. HostListener hooks onto the same
 * processor to count its notifications.
 */
#pragma once

#include "Signals.h"

#include <processor/VELTRANEAudioProcessor.h>

#include <array>
#include <string>

namespace test
{
/** A processor, and the things a host does with it. */
struct Rig
{
    using Values = std::array<float, 3>; ///< Threshold, attack and release.

    // Leaves the parameters at their defaults and does not call prepareToPlay.
    Rig() = default;

    // The values are in place before prepareToPlay runs, so the processor is prepared with them.
    // The 512 matches the default block size of process().
    explicit Rig (Values values, double sampleRate = oneSecond)
    {
        set ("threshold", values[0]);
        set ("attack", values[1]);
        set ("release", values[2]);
        processor.prepareToPlay (sampleRate, 512);
    }

    // The ID must exist, as the pointer is used unchecked here and in get().
    juce::RangedAudioParameter& parameter (const char* id) const { return *processor.parameters.getParameter (id); }
    float get (const char* id) const { return processor.parameters.getRawParameterValue (id)->load(); }
    Values values() const { return { get ("threshold"), get ("attack"), get ("release") }; }
    void set (const char* id, float value)
    {
        parameter (id).setValueNotifyingHost (parameter (id).convertTo0to1 (value));
    }

    // Works on its own copy, so the caller's signal stays as it was. Each block points into that
    // copy, and the processor's output lands there directly. With 1000 samples the blocks are 512
    // and 488 long; an empty signal makes no call.
    Audio process (Audio audio, int blockSize = 512)
    {
        juce::MidiBuffer midi;

        for (auto start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            Audio block (audio.getArrayOfWritePointers(), 2, start,
                         std::min (blockSize, audio.getNumSamples() - start));
            processor.processBlock (block, midi);
        }

        return audio;
    }

    std::string save()
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        return { blob.begin(), blob.end() };
    }

    void restore (const std::string& blob)
    {
        // A copy of the exact size, so that a sanitizer sees a read past its end.
        const juce::MemoryBlock copy (blob.data(), blob.size());
        processor.setStateInformation (copy.getData(), static_cast<int> (copy.getSize()));
    }

    VELTRANEAudioProcessor processor;
};

/** Counts what a host hears from a processor while this exists. */
struct HostListener final : juce::AudioProcessorListener
{
    // The listener unregisters in its destructor, so the processor must outlive it: declare it
    // after the Rig.
    explicit HostListener (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostListener() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++numChanges; }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++numGestures; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    int numChanges = 0;
    int numGestures = 0;
};
} // namespace test
