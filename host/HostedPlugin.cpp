/*
 * Loads a VST3 module and drives it through its parameters, its state and its audio. The
 * constructor either ends with a loaded instance or throws, so the other methods use the instance
 * unchecked. prepare() must come before process(), which splits the audio into blocks and advances
 * the position that the plug-in reads through getPosition().
 */
#include "HostedPlugin.h"

#include "Failure.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace host
{
namespace
{
/** JUCE 7's host wants the DLL inside a Windows bundle, not the bundle. */
juce::File findLoadable (const juce::File& bundle)
{
    // For X.vst3 this is X.vst3/Contents/x86_64-win/X.vst3. Where no such file exists, the bundle
    // itself is used.
    const auto dll = bundle.getChildFile ("Contents/x86_64-win").getChildFile (bundle.getFileName());
    return dll.existsAsFile() ? dll : bundle;
}

float parseNumber (const juce::String& text)
{
    std::istringstream stream (text.toStdString());
    // The classic locale keeps the point as the decimal separator, whatever the user's settings.
    stream.imbue (std::locale::classic());
    auto number = 0.0f;

    // The number must reach the end of the text: "3.5" passes, while "3.5ms", "3 " and an empty
    // text are refused.
    if (! (stream >> number) || ! stream.eof())
        throw Failure (text.quoted() + " is not a number");

    return number;
}
} // namespace

HostedPlugin::HostedPlugin (const juce::File& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, findLoadable (bundle).getFullPathName());

    // The first type is taken if the module holds several. The sample rate is provisional until
    // prepare() sets the real one.
    if (! types.isEmpty())
        instance = format.createInstanceFromDescription (*types.getFirst(), 44100.0, blockSize);

    if (instance == nullptr)
        throw Failure ("cannot load " + bundle.getFullPathName() + " as a VST3 module");

    // The instance keeps this raw pointer, so the object must stay where it is. The class can be
    // neither copied nor moved.
    instance->setPlayHead (this);
}

HostedPlugin::~HostedPlugin()
{
    // Not reached if the constructor threw, so the instance exists here.
    instance->releaseResources();
}

juce::AudioProcessorParameter& HostedPlugin::getParameter (const juce::String& name)
{
    for (auto* parameter : instance->getParameters())
        if (parameter->getName (maxTextLength).equalsIgnoreCase (name))
            return *parameter;

    throw Failure ("the plug-in has no parameter " + name.quoted());
}

void HostedPlugin::setParameter (const juce::String& name, const juce::String& number)
{
    auto& parameter = getParameter (name);
    const auto value = parseNumber (number);
    // The limits are the plug-in's own texts for both ends of the normalised range, and
    // getFloatValue() ignores a unit after the number. With "-60 dB" and "0 dB", a value of 5 is
    // refused.
    const auto lowest = parameter.getText (0.0f, maxTextLength);
    const auto highest = parameter.getText (1.0f, maxTextLength);

    if (value < lowest.getFloatValue() || value > highest.getFloatValue())
        throw Failure (name + " must lie between " + lowest + " and " + highest);

    // The plug-in converts the text to its normalised value between 0 and 1, so the host needs no
    // knowledge of the scale.
    parameter.setValueNotifyingHost (parameter.getValueForText (number));
}

juce::MemoryBlock HostedPlugin::saveState()
{
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    return state;
}

void HostedPlugin::restoreState (const juce::MemoryBlock& state)
{
    instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

void HostedPlugin::prepare (double sampleRate)
{
    // The position isn't rewound here; it runs on from earlier processing.
    instance->prepareToPlay (sampleRate, blockSize);
}

void HostedPlugin::process (juce::AudioBuffer<float>& audio)
{
    juce::MidiBuffer midi;

    for (auto start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const auto length = std::min (blockSize, audio.getNumSamples() - start);
        // Refers to the caller's samples without copying them, so the audio needs two channels. A
        // length of 1300 gives blocks of 512, 512 and 276.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), numChannels, start, length);
        instance->processBlock (block, midi);
        // Advanced after the block, so that during processBlock() the plug-in sees the position of
        // its first sample.
        positionInSamples += length;
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostedPlugin::getPosition() const
{
    PositionInfo position;
    position.setIsPlaying (true);
    position.setTimeInSamples (positionInSamples);
    return position;
}
} // namespace host
