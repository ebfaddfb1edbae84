/*
 * Draws gain reduction as a column of dots that light up from the top down. A timer moves the
 * displayed value towards the target and asks for a repaint while the two are apart. paint() turns
 * that value into a level for each dot, and the level into a colour.
 */
#include "GRMeter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto tickIntervalMs = 33;
// The reduction at which all the dots are fully lit; more changes nothing.
constexpr auto fullScaleDb = 20.0f;

// The share of the way to the target that the display covers in one tick.
constexpr auto riseSmoothing = 0.8f;
constexpr auto fallSmoothing = 0.5f;
constexpr auto settledDb = 0.01f;

// The levels from which a dot takes each colour.
constexpr auto dimLevel = 0.1f;
constexpr auto brightLevel = 0.4f;
constexpr auto fullLevel = 0.7f;

constexpr auto haloWidth = 1.0f;
constexpr auto haloAlpha = 0.3f;
} // namespace

GRMeter::GRMeter()
{
    startTimer (tickIntervalMs);
}

GRMeter::~GRMeter()
{
    stopTimer();
}

void GRMeter::setNumSegments (int newNumSegments)
{
    numSegments = newNumSegments;
    repaint();
}

float GRMeter::segmentLevel (int index) const
{
    const auto proportion = std::clamp (displayGainReduction / fullScaleDb, 0.0f, 1.0f);
    // With 8 segments, 9 dB gives 8 * 0.45 = 3.6: dots 0 to 2 get 1, dot 3 gets 0.6 and the rest
    // 0.
    return std::clamp (static_cast<float> (numSegments) * proportion - static_cast<float> (index), 0.0f, 1.0f);
}

void GRMeter::paint (juce::Graphics& g)
{
    const auto left = (static_cast<float> (getWidth()) - dotDiameter) * 0.5f;

    for (auto index = 0; index < numSegments; ++index)
    {
        const juce::Rectangle dot { left, static_cast<float> (index) * segmentSpacing, dotDiameter, dotDiameter };
        const auto level = segmentLevel (index);

        // The halo is drawn first, so that the dot lies on top of it.
        if (level >= fullLevel)
        {
            g.setColour (juce::Colours::white.withAlpha (haloAlpha));
            g.fillEllipse (dot.expanded (haloWidth));
        }

        g.setColour (colourFor (level));
        g.fillEllipse (dot);
    }
}

void GRMeter::timerCallback()
{
    // The sign is dropped, so reduction may be given as negative or positive decibels.
    const auto targetDb = std::abs (targetGainReduction);
    const auto smoothing = targetDb > displayGainReduction ? riseSmoothing : fallSmoothing;
    // From 0 towards 10 the display goes 8, 9.6, 9.92; from 10 towards 0 it goes 5, 2.5, 1.25.
    displayGainReduction += (targetDb - displayGainReduction) * smoothing;

    // Once the display has settled, the repaints stop, though the timer runs on.
    if (std::abs (displayGainReduction - targetDb) > settledDb)
        repaint();
}

juce::Colour GRMeter::colourFor (float level) const
{
    // Each threshold belongs to the colour above it: 0.4 is already bright, and 0.7 is full and
    // has the halo.
    if (level < dimLevel)
        return offColour;

    if (level < brightLevel)
        return dimColour;

    return level < fullLevel ? brightColour : fullColour;
}
