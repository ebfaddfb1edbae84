/*
 * Builds the processor with its two stereo buses and its parameter tree, and creates the objects
 * that a host asks for: the plug-in and its window.
 */
#include "VELTRANEAudioProcessor.h"

#include <editor/VELTRANEAudioProcessorEditor.h>

VELTRANEAudioProcessor::VELTRANEAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo())
                          .withOutput ("Output", juce::AudioChannelSet::stereo())),
      parameters (*this, nullptr, stateType, createParameterLayout())
{
}

bool VELTRANEAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto stereo = juce::AudioChannelSet::stereo();
    // Mono is refused, and so is a disabled bus, whose channel set is empty: processBlock returns
    // early when a buffer has fewer than two channels.
    return layout.getMainInputChannelSet() == stereo && layout.getMainOutputChannelSet() == stereo;
}

juce::AudioProcessorEditor* VELTRANEAudioProcessor::createEditor()
{
    return new VELTRANEAudioProcessorEditor (*this);
}

/** How JUCE's format adapters create the processor. The caller owns the result. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VELTRANEAudioProcessor();
}
