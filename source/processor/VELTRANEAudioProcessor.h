#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** A linked stereo noise gate: one detector listens to both channels, and one gain is applied to both.

    The audio thread takes no lock and allocates nothing. All that it tells the editor goes through the atomics below,
    each a display value on its own, so relaxed order is enough.
*/
class VELTRANEAudioProcessor final : public juce::AudioProcessor
{
public:
    VELTRANEAudioProcessor();

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock, AudioProcessor::processBlockBypassed;

    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout&) const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return JucePlugin_Name; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    /** Whether the first channel was above -60 dBFS RMS after the gate, over the last block. */
    std::atomic<bool> outputActive { false };

    /** The attenuation of each input channel at the end of the last block, from 0 to 48 dB. */
    std::array<std::atomic<float>, 8> gainReductionDb {};

    /** Whether the host is playing or recording. Its play head may only be asked on the audio thread. */
    std::atomic<bool> transportRunning { false };

    juce::AudioProcessorValueTreeState parameters;

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    void publishTransport();

    /** Gates a block in place, and returns the RMS of its left channel afterwards. */
    float gate (float* left, float* right, int numSamples, float thresholdDb);

    static constexpr auto stateType = "VeltraneParameters";

    /** In samples, at every sample rate. */
    static constexpr size_t windowLength = 512;

    std::array<float, windowLength> levelWindow {}; ///< A ring of mean squares, one for each sample.
    int windowIndex = 0;                            ///< The oldest entry, which the next sample overwrites.
    double windowSum = 0.0;
    float smoothedGainDb = 0.0f;
    bool gateOpen = true;
    int holdCounter = 0; ///< Samples for which the gate stays open whatever the level.
    float attackCoeff = 0.0f;
    float releaseCoeff = 0.0f;
    double currentSampleRate = 44100.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VELTRANEAudioProcessor)
};
