#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace host
{
/** One instance of a VST3 module, with a transport that is always playing. Throws a Failure where it can't go on. */
class HostedPlugin final : private juce::AudioPlayHead
{
public:
    static constexpr int numChannels = 2;
    static constexpr int blockSize = 512;
    static constexpr int maxTextLength = 128;

    explicit HostedPlugin (const juce::File& bundle);
    ~HostedPlugin() override;

    juce::AudioPluginInstance& getInstance() { return *instance; }

    /** The parameter with this name, in any case. */
    juce::AudioProcessorParameter& getParameter (const juce::String& name);

    /** Sets a parameter from a plain number in its own unit, which must lie in the range that the module reports. */
    void setParameter (const juce::String& name, const juce::String& number);

    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock&);

    void prepare (double sampleRate);

    /** Passes stereo audio of any length through the plug-in, in place. */
    void process (juce::AudioBuffer<float>&);

private:
    juce::Optional<PositionInfo> getPosition() const override;

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::int64 positionInSamples = 0;
};
} // namespace host
