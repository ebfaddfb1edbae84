#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where things are in the window, in logical pixels. The artwork in assets/ is drawn to the same numbers. */
namespace layout
{
constexpr auto windowSize = 400;
constexpr auto faceplateMargin = 37.0f;

/** The handle and the indicators are stored at twice their size, to stay sharp on dense screens. */
constexpr auto pictureScale = 0.5f;

inline const juce::Rectangle<int> logoArea { 180, 31, 40, 65 };
inline const juce::Rectangle<int> meterArea { 272, 158, 20, 140 };
constexpr auto numMeterDots = 20;

// The two overlap, and a press in both goes to the attack knob.
inline const juce::Rectangle<float> attackKnobArea { 150.0f, 132.0f, 100.0f, 100.0f };
inline const juce::Rectangle<float> releaseKnobArea { 150.0f, 212.0f, 100.0f, 100.0f };

// The path of the handle's centre, with the highest threshold at the top.
constexpr auto thresholdTrackX = 124.0f;
constexpr auto thresholdTrackTop = 169.0f;
constexpr auto thresholdTrackBottom = 294.0f;
constexpr auto thresholdTrackLength = thresholdTrackBottom - thresholdTrackTop;

inline const juce::Rectangle<float> thresholdGrabZone { thresholdTrackX - 35.0f, thresholdTrackTop - 40.0f, 70.0f,
                                                        thresholdTrackLength + 50.0f };

constexpr auto popUpFontHeight = 12.0f;

/** The handle's centre for a proportion of the threshold's range, from 0 to 1. */
constexpr float handleYFor (float proportion)
{
    return thresholdTrackBottom - proportion * thresholdTrackLength;
}

/** The inverse of handleYFor(), for a point on the track. */
constexpr float proportionAt (float handleY)
{
    return 1.0f - (handleY - thresholdTrackTop) / thresholdTrackLength;
}

inline float limitToTrack (float y)
{
    return juce::jlimit (thresholdTrackTop, thresholdTrackBottom, y);
}

/** The area that a picture covers when it is drawn around this point. It is empty for a missing picture. */
inline juce::Rectangle<float> drawnArea (const juce::Image& picture, juce::Point<float> centre)
{
    return (picture.getBounds().toFloat() * pictureScale).withCentre (centre);
}
} // namespace layout
