#include "Parameters.h"
#include "VELTRANEAudioProcessor.h"

#include <algorithm>
#include <string>
#include <string_view>

// The blob lives on in users' projects, so its form never changes: "VC2!", the text's length as a 32-bit little-endian
// integer, one line of XML in UTF-8, and a zero byte.

namespace
{
constexpr std::string_view magic = "VC2!";
constexpr auto headerSize = 8;

// A blob of our own has about 200 bytes and 6 tags.
constexpr size_t maxTextSize = 64 * 1024;
constexpr auto maxNumTags = 1000;

constexpr auto childType = "PARAM";
constexpr auto idProperty = "id";
constexpr auto valueProperty = "value";

/** JUCE 7's own check lets over-long encodings through, which its strings then overrun. */
bool isUtf8 (const std::string& bytes)
{
    using Utf8 = juce::CharPointer_UTF8;

    return Utf8::isValidString (bytes.c_str(), static_cast<int> (bytes.size()))
           && Utf8::getBytesRequiredFor (Utf8 (bytes.c_str())) == bytes.size();
}

/** The text inside a blob, or an empty string if the frame is wrong, or the text too long or not UTF-8. */
juce::String unframe (const char* blob, int size)
{
    if (blob == nullptr || size <= headerSize || std::string_view (blob, magic.size()) != magic)
        return {};

    const auto statedLength = static_cast<int> (juce::ByteOrder::littleEndianInt (blob + magic.size()));
    const auto* start = blob + headerSize;
    const std::string bytes (start, std::find (start, start + std::clamp (statedLength, 0, size - headerSize), '\0'));

    return bytes.size() <= maxTextSize && isUtf8 (bytes) ? juce::String (bytes) : juce::String();
}

/** JUCE's parser trusts its input, and a project file can come from anywhere. */
bool isSafeToParse (const juce::String& text)
{
    // Each level of nesting takes stack.
    if (text.retainCharacters ("<").length() > maxNumTags)
        return false;

    // Entities can expand without end, and even an unknown one's name is parsed as markup.
    if (text.contains ("<!DOCTYPE") || text.contains ("&<"))
        return false;

    // Such an attribute allocates whatever size it states.
    if (text.contains ("base64:"))
        return false;

    // Text that breaks off inside a character reference is read past its end.
    return text.trimEnd().endsWithChar ('>');
}

/** Makes the state say what a restore should do, where JUCE would do something else with it. */
void completeState (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        const auto isParameter = parameters.getParameter (child[idProperty].toString()) != nullptr;

        if (isParameter && params::spellsNonNumber (child[valueProperty]))
            child.setProperty (valueProperty, 0.0, nullptr);
    }

    // A parameter that the state lacks keeps its value; JUCE would reset it. Blobs list them by ID.
    auto sorted = params::all;
    std::ranges::sort (sorted, {}, [] (const params::Info& info) { return std::string_view (info.id); });

    for (const auto& info : sorted)
    {
        if (! state.getChildWithProperty (idProperty, info.id).isValid())
        {
            const auto value = parameters.getRawParameterValue (info.id)->load();
            state.appendChild ({ childType, { { idProperty, info.id }, { valueProperty, value } } }, nullptr);
        }
    }
}
} // namespace

void VELTRANEAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    if (const auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destination);
}

void VELTRANEAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto text = unframe (static_cast<const char*> (data), sizeInBytes);
    const auto xml = isSafeToParse (text) ? juce::parseXML (text) : nullptr;

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType))
        return;

    auto state = juce::ValueTree::fromXml (*xml);
    completeState (state, parameters);
    parameters.replaceState (state);
}
