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

// A blob of our own has about 200 bytes and 6 tags. One beyond these bounds is ignored.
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

    // Entities can expand without end.
    if (text.contains ("<!DOCTYPE"))
        return false;

    // An unknown entity's name is parsed as a document of its own, which none of these checks has seen the end of.
    if (text.contains ("&<"))
        return false;

    // A processing instruction inside an element can be read again and again, for ever.
    if (text.trimStart().lastIndexOf ("<?") > 0)
        return false;

    // Such an attribute allocates whatever size it states.
    if (text.contains ("base64:"))
        return false;

    // Text that breaks off inside a character reference is read past its end.
    return text.trimEnd().endsWithChar ('>');
}

/** The document inside a blob, or null if the blob is of the wrong form. */
std::unique_ptr<juce::XmlElement> parse (const void* blob, int size)
{
    const auto text = unframe (static_cast<const char*> (blob), size);
    return isSafeToParse (text) ? juce::parseXML (text) : nullptr;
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
    copyXmlToBinary (*parameters.copyState().createXml(), destination);

    // What a foreign document brought along may be written in a form that a restore refuses. The values matter more.
    if (parse (destination.getData(), static_cast<int> (destination.getSize())) == nullptr)
    {
        juce::ValueTree valuesAlone (stateType);
        completeState (valuesAlone, parameters);
        copyXmlToBinary (*valuesAlone.createXml(), destination);
    }
}

void VELTRANEAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = parse (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType))
        return;

    // Of an attribute that is given twice, JUCE would keep the first up to date and save the second. This merges them.
    auto state = juce::ValueTree::fromXml (*juce::ValueTree::fromXml (*xml).createXml());
    completeState (state, parameters);
    parameters.replaceState (state);
}
