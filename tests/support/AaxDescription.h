/*
 * Gathers into one struct what an AAX host would be told about the plug-in. The member
 * initialisers run first and take what the build settings state; the constructor then creates a
 * processor, adds what only an instance can tell, and lets it go. The results are held by value,
 * so the description outlives that processor.
 */
#pragma once

#include <JuceCompat.h>

#include <memory>
#include <string>
#include <vector>

// The adapter takes a setting that is left undefined for 0.
#ifndef JucePlugin_AAXDisableAudioSuite
    #define JucePlugin_AAXDisableAudioSuite 0
#endif

namespace test
{
/** What an AAX host learns when it scans the plug-in: from a throw-away processor, and from the build's identity. */
struct AaxDescription
{
    AaxDescription()
    {
        // A processor takes its wrapper type from this setting while it is being constructed, so
        // it has to be set before the creation and put back after it, or later processors would
        // pass for AAX too.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
        const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        // mergeArray skips names already in the list, so the plug-in's own name stays first and is
        // not repeated.
        effectNames.mergeArray (processor->getAlternateDisplayNames());
        hasOwnEditor = processor->hasEditor();
        hasOwnBypass = processor->getBypassParameter() != nullptr;
        // The build flags have already set this, and the processor can only turn it on, not off.
        hasMidiNodes |= processor->acceptsMidi() || processor->producesMidi() || processor->isMidiEffect();
        hasExtraBuses = processor->getBusCount (true) > 1 || processor->getBusCount (false) > 1;

        // The cast to a reference throws std::bad_cast for a parameter that carries no ID, rather
        // than leaving a gap in the list.
        for (const auto* parameter : processor->getParameters())
            parameterIds.add (dynamic_cast<const juce::HostedAudioProcessorParameter&> (*parameter).getParameterID());

        // Tries each input set with each output set as a layout of one bus each way, and records a
        // component for the supported pairs only. The last argument of aaxTypeId picks the
        // AudioSuite ID over the native one.
        for (const auto& input : channelSets())
            for (const auto& output : channelSets())
                if (processor->checkBusesLayoutSupported ({ { input }, { output } }))
                    components.push_back ({ input, output,
                                            toText (compat::aaxTypeId (*processor, input, output, false)),
                                            toText (compat::aaxTypeId (*processor, input, output, true)) });
    }

    /** No channels, and every named set of up to 16: more than any host offers. */
    static juce::Array<juce::AudioChannelSet> channelSets()
    {
        juce::Array sets { juce::AudioChannelSet::disabled() };

        for (auto numChannels = 1; numChannels <= 16; ++numChannels)
            sets.addArray (juce::AudioChannelSet::channelSetsWithNumberOfChannels (numChannels));

        return sets;
    }

    static std::string toText (juce::int64 code)
    {
        // The highest byte comes first, so 0x41424344 becomes "ABCD". The result is always 4
        // characters long, even if some of the bytes are zero.
        const auto character = [code] (int shift) { return static_cast<char> (code >> shift); };
        return { character (24), character (16), character (8), character (0) };
    }

    struct Component
    {
        juce::AudioChannelSet input, output;
        std::string nativeTypeId, audioSuiteTypeId;
    };

    std::string identifier = JUCE_STRINGIFY (JucePlugin_AAXIdentifier);
    std::string manufacturer = JucePlugin_Manufacturer;
    std::string manufacturerId = toText (JucePlugin_AAXManufacturerCode);
    std::string productId = toText (JucePlugin_AAXProductId);
    juce::StringArray packageNames { JucePlugin_Desc, JucePlugin_Name };
    juce::StringArray effectNames { JucePlugin_Name };
    int packageVersion = JucePlugin_VersionCode;
    int category = JucePlugin_AAXCategory;
    // The build settings say what is disabled, so these three are inverted.
    bool canBypass = ! JucePlugin_AAXDisableBypass;
    bool supportsMultiMono = ! JucePlugin_AAXDisableMultiMono;
    bool supportsAudioSuite = ! JucePlugin_AAXDisableAudioSuite;
    bool hasMidiNodes =
        JucePlugin_IsSynth || JucePlugin_WantsMidiInput || JucePlugin_ProducesMidiOutput || JucePlugin_IsMidiEffect;
    // These have no initialisers; the constructor body must set each of them.
    bool hasOwnEditor, hasOwnBypass, hasExtraBuses;
    juce::StringArray parameterIds;
    std::vector<Component> components;
};
} // namespace test
