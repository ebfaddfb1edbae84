#include "Parameters.h"

#include "VELTRANEAudioProcessor.h"

#include <cmath>

juce::String params::toText (const Info& parameter, float value)
{
    return juce::String (value, 1) + " " + parameter.unit;
}

bool params::spellsNonNumber (const juce::String& text)
{
    auto word = text.getCharPointer().findEndOfWhitespace();

    if (*word == '+' || *word == '-')
        ++word;

    return word.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("nan"), 3) == 0
           || word.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("inf"), 3) == 0;
}

namespace
{
constexpr auto step = 0.1f;

float fromText (const juce::String& text)
{
    return params::spellsNonNumber (text) ? 0.0f : text.getFloatValue();
}

/** A linear range on the 0.1 grid, in which NaN stands for the default.

    Every value that a host sets is snapped on its way in, so no NaN gets to the gate, the editor or a saved project.
*/
juce::NormalisableRange<float> createRange (const params::Info& info)
{
    const juce::NormalisableRange<float> grid { info.minimum, info.maximum, step };

    const auto snap = [grid, info] (float, float, float value)
    { return grid.snapToLegalValue (std::isnan (value) ? info.defaultValue : value); };

    juce::NormalisableRange<float> range { grid.start, grid.end, nullptr, nullptr, snap };
    range.interval = grid.interval;
    return range;
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VELTRANEAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& info : params::all)
    {
        const auto toText = [info] (float value, int) { return params::toText (info, value); };
        auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction (toText);
        attributes = attributes.withValueFromStringFunction (fromText);

        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { info.id }, info.name,
                                                                 createRange (info), info.defaultValue, attributes));
    }

    return layout;
}
