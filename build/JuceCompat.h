#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#if JUCE_MODULE_AVAILABLE_juce_audio_formats
    #include <juce_audio_formats/juce_audio_formats.h>
#endif

#include <functional>
#include <memory>

/** All that differs between JUCE 7 and JUCE 8 in C++; Juce.cmake is its counterpart in CMake. */
namespace compat
{
/** A comparison that is meant to be exact. JUCE 8's flags warn of a bare ==, and JUCE 7 lacks its remedy. */
constexpr bool exactlyEqual (float a, float b)
{
    return std::equal_to<> {}(a, b);
}

/** The default typeface, with the metrics that JUCE had before version 8, so that text keeps its size. */
inline juce::Font legacyFont (float height)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::FontOptions (height).withMetricsKind (juce::TypefaceMetricsKind::legacy);
#else
    return juce::Font (height);
#endif
}

inline float textWidth (const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::GlyphArrangement::getStringWidth (font, text);
#else
    return font.getStringWidthFloat (text);
#endif
}

/** For the tests: the identifier by which an AAX host knows this pair of channel sets. */
inline int aaxTypeId (juce::AudioProcessor& processor,
                      const juce::AudioChannelSet& input,
                      const juce::AudioChannelSet& output,
                      bool forAudioSuite)
{
#if JUCE_MAJOR_VERSION >= 8
    return processor.getAAXClientExtensions().getPluginIDForMainBusConfig (input, output, forAudioSuite);
#else
    return processor.getAAXPluginIDForMainBusConfig (input, output, forAudioSuite);
#endif
}

#if JUCE_MODULE_AVAILABLE_juce_audio_formats
/** For the host: a writer of 32-bit floating-point stereo WAV that owns the stream, or null if the format refuses. */
inline std::unique_ptr<juce::AudioFormatWriter> createWavWriter (std::unique_ptr<juce::OutputStream> stream,
                                                                 double sampleRate)
{
    constexpr auto numChannels = 2, numBits = 32;
    juce::WavAudioFormat format;

    #if JUCE_MAJOR_VERSION >= 8
    const auto options = juce::AudioFormatWriterOptions {}.withSampleRate (sampleRate).withNumChannels (numChannels);
    return format.createWriterFor (stream, options.withBitsPerSample (numBits));
    #else
    return juce::rawToUniquePtr (format.createWriterFor (stream.release(), sampleRate, numChannels, numBits, {}, 0));
    #endif
}
#endif
} // namespace compat
