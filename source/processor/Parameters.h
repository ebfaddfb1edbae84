#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The three parameters, as the processor, the saved state and the editor all know them. */
namespace params
{
struct Info
{
    const char* id; ///< Hosts store a hash of it with their automation, so it never changes.
    const char* name;
    const char* unit;
    float minimum;
    float maximum;
    float defaultValue;
};

inline constexpr Info threshold { "threshold", "Threshold", "dB", -80.0f, -10.0f, -68.0f };
inline constexpr Info attack { "attack", "Attack", "ms", 0.1f, 50.0f, 26.0f };
inline constexpr Info release { "release", "Release", "ms", 5.0f, 500.0f, 200.0f };

/** In the order in which hosts list them. */
inline constexpr std::array all { threshold, attack, release };

/** A value as users read it, such as "-68.0 dB", whatever the locale. */
juce::String toText (const Info& parameter, float value);

/** True if the text starts with "nan" or "inf", in any sign or case. JUCE would read a number there, and not 0. */
bool spellsNonNumber (const juce::String& text);
} // namespace params
